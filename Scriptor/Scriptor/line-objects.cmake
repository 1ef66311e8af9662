# Line objects: the line base object, the page statistics the lines hand on,
# the baseline adjustment, the space threshold finder and the grid period
# finders. The line classes and the factory are in line-factory.cmake.
scriptor_library(scriptor_line
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Line.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PageStatistics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaselineAdjuster.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpaceThresholdFinder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GridPeriodFinder.cpp
  LIBS rectools_gaps rectools_vector_image rectools_rle_images rectools_rounding scriptor_rle scriptor_inc)

scriptor_test(line_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/LineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BaselineAdjusterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SpaceThresholdFinderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/GridPeriodFinderTest.cpp
  LIBS scriptor_line)
