# Fixed-point base-2 logarithm and power of two.
scriptor_library(toolvane_fixedlog
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/src/FixedLog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/src/FixedLogTable.cpp)

scriptor_test(toolvane_fixedlog_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/FixedLogTest.cpp
  LIBS toolvane_fixedlog)
