# The least forms of the stroke analysis that the structural recognisers
# run in: the character's analysis context and the relations calculator
# of outside quality programs.
scriptor_library(calligraph_context
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CalligraphAnalyzerContext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CalligraphRelationsCalculator.cpp
  LIBS rectools_structural)
