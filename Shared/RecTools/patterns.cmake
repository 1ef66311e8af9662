# Pattern ids and lists, pattern sets, the kind registry and the abstract
# patterns manager.
scriptor_library(rectools_patterns
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PatternId.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PATLIST.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PatternsManager.cpp
  LIBS scriptor_graphemes)

scriptor_test(patterns_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/PatternListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PatternsManagerTest.cpp
  LIBS rectools_patterns)
