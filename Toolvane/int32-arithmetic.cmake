# 32-bit arithmetic defined for every input (header only).
scriptor_test(toolvane_int32_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/Int32ArithmeticTest.cpp)
