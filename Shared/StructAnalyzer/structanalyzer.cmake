# The generic structural analyzer: elements, element classes and instances,
# hypotheses and generators, the compound generator's search tree, the
# top-quality list and the analyzer context; with them the units that bind
# the interpreter to the analyzer (kept beside the interpreter): the element
# classes and hypotheses programs read, collections and the calculator.
scriptor_library(structanalyzer
  SOURCES
    ${CMAKE_SOURCE_DIR}/Shared/Interpreter/HypothesesCollection.cpp
    ${CMAKE_SOURCE_DIR}/Shared/Interpreter/InterpreterElementClass.cpp
    ${CMAKE_SOURCE_DIR}/Shared/Interpreter/InterpreterHypotheses.cpp
    ${CMAKE_SOURCE_DIR}/Shared/Interpreter/InterpreterListElementClass.cpp
    ${CMAKE_SOURCE_DIR}/Shared/Interpreter/InterpreterRelationsCalculator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnalyzerContext.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompoundGenerator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompoundHypothesis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Element.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ElementClass.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ElementInstance.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Hypothesis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HypothesisDebugInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HypothesisGenerator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportElementClass.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportGenerator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImportHypothesis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListElementClass.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrGenerator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OrHypothesis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SearchTreeNode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StructAnalyzerRegistration.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StructDescription.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubHypothesisList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TopQualityList.cpp
  LIBS interpreter unsup)

scriptor_test(structanalyzer_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/AnalyzerContextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CompoundGeneratorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DescriptionRobustnessTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ElementTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/HypothesisGeneratorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TopQualityListTest.cpp
  LIBS structanalyzer)

# The units that bind the interpreter to the analyzer, tested beside both.
scriptor_test(interpreter_binding_tests
  SOURCES
    ${CMAKE_SOURCE_DIR}/Shared/Interpreter/tests/TestEnvironment.cpp
    ${CMAKE_SOURCE_DIR}/Shared/Interpreter/tests/HypothesesCollectionTest.cpp
    ${CMAKE_SOURCE_DIR}/Shared/Interpreter/tests/InterpreterListElementClassTest.cpp
    ${CMAKE_SOURCE_DIR}/Shared/Interpreter/tests/InterpreterRelationsCalculatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/OrImportTest.cpp
  LIBS scriptor_test_support structanalyzer)

scriptor_benchmark(analyzer_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/AnalyzerBench.cpp
  LIBS scriptor_test_support structanalyzer)

scriptor_benchmark(relations_calculator_bench
  SOURCES ${CMAKE_SOURCE_DIR}/Shared/Interpreter/tests/RelationsCalculatorBench.cpp
  LIBS scriptor_test_support structanalyzer)
