# Structured exceptions as framework exceptions, and the text tools.
scriptor_library(toolvane_exceptions
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/SehException.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/texttools.cpp
  LIBS scriptor_os)

scriptor_test(toolvane_exceptions_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/SehExceptionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TextToolsTest.cpp
  LIBS toolvane_exceptions)
