# Geometry and gap tables of graphemes: the side-gap table with the pair gap
# of two neighbouring graphemes, and the paged array over grapheme codes.
scriptor_library(rectools_geometry_tables
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GraphemeGapAllowanceTable.cpp
  LIBS scriptor_graphemes rectools_rounding)

scriptor_test(rectools_geometry_tables_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/GraphemeGapAllowanceTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PagedArrayTest.cpp
  LIBS rectools_geometry_tables)
