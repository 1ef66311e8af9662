# Grapheme codes and names, grapheme sets and strings, the check-mark grapheme
# table and the shared Unicode constants.
scriptor_library(scriptor_graphemes
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Graphemes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/COMMGRID.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GridSet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GridStr.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UnicodeConstants.cpp
  LIBS scriptor_glyphbase scriptor_initializer_list)

scriptor_test(grapheme_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/GraphemesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/GridSetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/GridStrTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/UnicodeConstantsTest.cpp
  LIBS scriptor_graphemes)
