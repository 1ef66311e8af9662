# The process-wide holder of the outside morphology engine.
scriptor_library(scriptor_morphology_holder
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WordaneMorphologyHolder.cpp
  LIBS scriptor_morphology scriptor_initializer_list unsup scriptor_glyphbase)

scriptor_test(morphology_holder_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/WordaneMorphologyHolderTest.cpp
  LIBS scriptor_morphology_holder)
