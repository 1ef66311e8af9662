# The rough segmented classifier: the normalised segmented outline of a
# character, its 384 segmented features and their compare code (generated
# and interpreted), members of the features holder; and the rough segmented
# pattern set with its file.
target_sources(rectools_character_images PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SegmentedContourImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SegmentedFeatures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SegmentedRoughCompareCode.cpp)

scriptor_library(rectools_segmented_classifier
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SegmentedRoughPatterns.cpp
  LIBS rectools_character_images rectools_jit_code rectools_patterns rectools_recresults rectools_raster)

scriptor_test(segmented_classifier_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/SegmentedFeaturesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SegmentedRoughPatternsTest.cpp
  LIBS rectools_segmented_classifier scriptor_test_support)

scriptor_benchmark(segmented_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/SegmentedBench.cpp
  LIBS rectools_segmented_classifier scriptor_test_support)
