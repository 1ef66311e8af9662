# The line classes the factory makes (free hand-printed and comb lines, on
# the divided vector line) and the line factory with its slant search.
scriptor_library(scriptor_line_factory
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HandprintedLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HandprintedMonospaceLine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineFactory.cpp
  LIBS scriptor_vector_line linefrag_bounds rectools_character_images rectools_rounding scriptor_line)

scriptor_test(line_factory_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/HandprintedLineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/HandprintedMonospaceLineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LineFactoryTest.cpp
  LIBS scriptor_line_factory scriptor_test_support)

scriptor_benchmark(line_factory_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/LineFactoryBench.cpp
  LIBS scriptor_line_factory scriptor_test_support)
