# Geometry values and integer vector tools.
scriptor_library(rectools_geometry
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VectorGeometry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VecTools.cpp)

scriptor_test(rectools_geometry_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/VectorGeometryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VecToolsTest.cpp
  LIBS rectools_geometry)

scriptor_benchmark(rectools_geometry_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/VecToolsBench.cpp
  LIBS rectools_geometry)
