# Recognition results, confidence tables and float vectors.
scriptor_library(rectools_recresults
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ConfidenceTables.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FloatVector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RECRESLT.cpp
  LIBS scriptor_initializer_list)

scriptor_test(rectools_recresults_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ConfidenceTablesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/FloatVectorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RecResultTest.cpp
  LIBS rectools_recresults)
