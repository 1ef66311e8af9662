# Diff patterns with neutral values: linear decisions between two readings.
scriptor_library(rectools_diff_patterns
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/DiffPatternWithNeutralValues.cpp
  LIBS corvel)

scriptor_test(diff_patterns_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/DiffPatternWithNeutralValuesTest.cpp
  LIBS rectools_diff_patterns scriptor_test_support)

# The pairwise diff features of two alternatives and what they read: the
# additional patterns container of a pattern set, the default diff features,
# the accessor of structural hypotheses, the delegate and image-tools
# interfaces; and the erasure diff pattern with its features.
scriptor_library(rectools_diff_features
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AdditionalPatternsContainer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DefaultDiffPatternFeatures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DiffFeaturesVector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ErasureDiffPattern.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StructuralHypothesisAccessor.cpp
  LIBS rectools_diff_patterns rectools_combine_classifier interpreter)

scriptor_test(diff_features_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/AdditionalPatternsContainerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DiffFeaturesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ErasureDiffPatternTest.cpp
  LIBS rectools_diff_features scriptor_test_support)
