# Grapheme tables: weight-normalisation curves of the classifiers.
scriptor_library(rectools_weight_curve
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WeightNormalizationCurve.cpp)

scriptor_test(rectools_grapheme_tables_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/WeightNormalizationCurveTest.cpp
  LIBS rectools_weight_curve)
