# The structural recognisers of one character: one description run, the
# first-level recogniser with its cache, the struct diff sorter and the
# stack manager the runs are measured on.
scriptor_library(rectools_struct_recognition
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StructRecognitionStackManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StructRecognizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirstLevelStructRecognizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StructDiffSorter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StructCharRecognizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AccentRecognizer.cpp
  LIBS calligraph_context rectools_structural rectools_grapheme_tables rectools_geometry_tables rectools_connected_areas rectools_vector_image)

scriptor_test(struct_recognition_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/StructRecognizerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StructDiffSorterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StructCharRecognizerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/AccentRecognizerTest.cpp
  LIBS rectools_struct_recognition scriptor_test_support)

scriptor_benchmark(struct_char_recognizer_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/StructCharRecognizerBench.cpp
  LIBS rectools_struct_recognition scriptor_test_support)
