# The scope object that runs scratch work in a stack manager.
scriptor_library(rectools_stack_switcher
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/StackManagerSwitcher.cpp)

scriptor_test(rectools_stack_switcher_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/StackManagerSwitcherTest.cpp
  LIBS rectools_stack_switcher)
