# Diff patterns with neutral values: linear decisions between two readings.
scriptor_library(rectools_diff_patterns
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DiffPatternWithNeutralValues.cpp
  LIBS corvel)

scriptor_test(diff_patterns_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/DiffPatternWithNeutralValuesTest.cpp
  LIBS rectools_diff_patterns scriptor_test_support)
