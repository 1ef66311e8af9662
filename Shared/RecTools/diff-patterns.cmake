# Diff patterns with neutral values: linear decisions between two readings.
scriptor_library(rectools_diff_patterns
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DiffPatternWithNeutralValues.cpp
  LIBS corvel)

scriptor_test(diff_patterns_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/DiffPatternWithNeutralValuesTest.cpp
  LIBS rectools_diff_patterns scriptor_test_support)

# The erasure diff pattern of the error pattern set.
target_sources(rectools_diff_patterns PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ErasureDiffPattern.cpp)
target_sources(diff_patterns_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tests/ErasureDiffPatternTest.cpp)
