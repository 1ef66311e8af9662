# Grapheme tables: substitution tables, the accent tables of graphemes and
# letters, and the weight-normalisation curves of the classifiers.
scriptor_library(rectools_weight_curve
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WeightNormalizationCurve.cpp)

scriptor_library(rectools_grapheme_tables
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SUBSTIT.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GridAccentTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LetterAccentTable.cpp
  LIBS scriptor_graphemes)

scriptor_test(rectools_grapheme_tables_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/WeightNormalizationCurveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SubstitutionTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/AccentTablesTest.cpp
  LIBS rectools_weight_curve rectools_grapheme_tables)
