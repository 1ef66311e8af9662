# Gaps of a text line: the white-corridor gap finder, the measures of gap
# lists and the pen width of a line.
scriptor_library(rectools_gaps
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GapFinder.cpp
  LIBS scriptor_rle)

scriptor_test(rectools_gaps_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/GapFinderTest.cpp
  LIBS rectools_gaps)
