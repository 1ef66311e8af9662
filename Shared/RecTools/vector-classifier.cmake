# The vector classifier: the vector pattern set with its records, diff
# patterns and file, scored against the vector features of the holder.
scriptor_library(rectools_vector_classifier
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/VectorPatterns.cpp
  LIBS rectools_vector_patterns rectools_character_images rectools_patterns rectools_recresults rectools_raster)

scriptor_test(vector_classifier_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/VectorPatternsTest.cpp
  LIBS rectools_vector_classifier scriptor_test_support)

scriptor_benchmark(vector_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/VectorBench.cpp
  LIBS rectools_vector_classifier scriptor_test_support)
