# The combine classifier: the combine pattern set with its file, mixing the
# estimates of the other four families and voting between alternatives.
scriptor_library(rectools_combine_classifier
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CombinePatterns.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CombineDiffPattern.cpp
  LIBS rectools_patterns rectools_recresults rectools_raster rectools_vector_classifier rectools_contour_classifier
       rectools_segmented_classifier toolvane_fixedlog)

scriptor_test(combine_classifier_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/CombinePatternsTest.cpp
  LIBS rectools_combine_classifier scriptor_test_support)

scriptor_benchmark(combine_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/CombineBench.cpp
  LIBS rectools_combine_classifier scriptor_test_support)
