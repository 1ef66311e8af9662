# Connected areas of run-length images and the accent finder over them.
scriptor_library(rectools_connected_areas
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ConnectedAreas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AccentFinder.cpp
  LIBS scriptor_rle)

scriptor_test(rectools_connected_areas_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ConnectedAreasTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/AccentFinderTest.cpp
  LIBS rectools_connected_areas)

scriptor_benchmark(connected_areas_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/ConnectedAreasBench.cpp
  LIBS rectools_connected_areas scriptor_test_support)
