# Grapheme tables: substitution tables, the accent tables of graphemes and
# letters, the translation tables between graphemes and Unicode text, and the
# weight-normalisation curves of the classifiers, and the record and
# difference-pattern tables of the vector patterns.
scriptor_library(rectools_weight_curve
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WeightNormalizationCurve.cpp)

scriptor_library(rectools_grapheme_tables
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SUBSTIT.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GridAccentTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LetterAccentTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TranslationTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TranslationTables.cpp
  LIBS scriptor_graphemes unsup)

scriptor_library(rectools_vector_patterns
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/VectorDiffPattern.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorPattern.cpp
  LIBS rectools_patterns)

scriptor_test(rectools_grapheme_tables_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/WeightNormalizationCurveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SubstitutionTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/AccentTablesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TranslationTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VectorDiffPatternTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VectorPatternTest.cpp
  LIBS rectools_weight_curve rectools_grapheme_tables rectools_vector_patterns)
