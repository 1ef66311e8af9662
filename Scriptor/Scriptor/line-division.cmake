# Stroke division of a line: the division record, the connected components
# and cut points of the line's strokes, and the builder that merges them into
# the line's division.
scriptor_library(scriptor_line_division
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VectorImageDivision.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorConnectedComponentsFinder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorCutPointsFinder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorLineDivisionBuilder.cpp
  LIBS rectools_vector_image rectools_rle_images scriptor_rle scriptor_inc)

scriptor_test(line_division_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/VectorImageDivisionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VectorConnectedComponentsFinderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VectorCutPointsFinderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VectorLineDivisionBuilderTest.cpp
  LIBS scriptor_line_division scriptor_test_support)

# The divided text line: its strokes, division and words.
scriptor_library(scriptor_vector_line
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/VectorLine.cpp
  LIBS scriptor_line_division scriptor_line scriptor_context rectools_rounding linefrag_bounds)

scriptor_test(vector_line_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/VectorLineTest.cpp
  LIBS scriptor_vector_line scriptor_test_support)

scriptor_benchmark(line_division_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/LineDivisionBench.cpp
  LIBS scriptor_line_factory scriptor_test_support)
