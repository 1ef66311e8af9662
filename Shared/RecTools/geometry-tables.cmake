# Geometry and gap tables of graphemes: the side-gap table with the pair gap
# of two neighbouring graphemes, the paged array over grapheme codes, and the
# geometry penalties of a character image against a grapheme.
scriptor_library(rectools_geometry_tables
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GraphemeGapAllowanceTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HandprintedGeometryInfo.cpp
  LIBS scriptor_graphemes rectools_rounding rectools_grapheme_tables rectools_character_images
       rectools_recresults)

scriptor_test(rectools_geometry_tables_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/GraphemeGapAllowanceTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PagedArrayTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/HandprintedGeometryInfoTest.cpp
  LIBS rectools_geometry_tables)
