# Rounding of quotients and rationals, shared by the whole module.
scriptor_library(rectools_rounding
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RoundingHelpers.cpp)

scriptor_test(rectools_rounding_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/RoundingHelpersTest.cpp
  LIBS rectools_rounding)
