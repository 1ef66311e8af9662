# The global operation table: the generated rows of the operations that belong
# to no type, the hidden default providers, their registration and the
# id-indexed table of their handlers.
scriptor_library(calligraph_global_operations
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GlobalOperationHandlers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlobalOperationTable.cpp
  LIBS calligraph_runtime)

scriptor_test(global_operation_table_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/GlobalOperationTableTest.cpp
  LIBS calligraph_global_operations)
