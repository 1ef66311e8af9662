# The contour classifier: the 74 contour features of a character (a member of
# its features holder), the nearest-pattern search generated and interpreted,
# and the contour pattern set with its file.
target_sources(rectools_character_images PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ContourFeatures.cpp)

scriptor_library(rectools_contour_classifier
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CommonPattern.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContourPatterns.cpp
  LIBS rectools_character_images rectools_jit_code rectools_patterns rectools_weight_curve rectools_recresults
       rectools_raster)

scriptor_test(contour_classifier_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ContourFeaturesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ContourPatternsTest.cpp
  LIBS rectools_contour_classifier scriptor_test_support)

scriptor_benchmark(contour_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/ContourBench.cpp
  LIBS rectools_contour_classifier scriptor_test_support)
