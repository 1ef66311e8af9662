# The global operation table: the generated rows of the operations that belong
# to no type, the hidden default providers, their registration, the
# id-indexed table of their handlers and the handler units that fill it.
scriptor_library(calligraph_global_operations
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GlobalOperationHandlers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GlobalOperationTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConversionOperations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConstructorOperations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FunctionOperations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrintingOperations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ArithmeticOperations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FuzzyOperations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ComparisonOperations.cpp
  LIBS calligraph_runtime structanalyzer rectools_grapheme_styles)

scriptor_test(global_operation_table_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/GlobalOperationTableTest.cpp
  LIBS calligraph_global_operations)

scriptor_test(global_operations_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/GlobalOperationsFixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ConversionOperationsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ConstructorOperationsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/FunctionOperationsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PrintingOperationsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ArithmeticOperationsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/FuzzyOperationsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ComparisonOperationsTest.cpp
  LIBS scriptor_test_support calligraph_global_operations structanalyzer)

scriptor_benchmark(global_operations_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/GlobalOperationsBench.cpp
  LIBS calligraph_global_operations scriptor_test_support)
