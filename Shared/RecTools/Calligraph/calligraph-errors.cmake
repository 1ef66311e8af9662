# The stroke analysis' run-time error with its pattern-id pair, and the
# relations log.
scriptor_library(calligraph_errors
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CalligraphInterpreterError.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RelationsLog.cpp
  LIBS interpreter rectools_patterns)
