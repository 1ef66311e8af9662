# Priority-ordered initialisation steps of the module and the sessions.
scriptor_library(scriptor_initializer_list
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/InitializerList.cpp
  LIBS scriptor_os toolvane_exceptions)

scriptor_test(initializer_list_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/InitializerListTest.cpp
  LIBS scriptor_initializer_list)
