# Typed values, type interpreters and the byte-code interpreter core.
scriptor_library(interpreter
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CompiledExpression.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContourPixel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DynamicTypeDescription.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FastPointerArray.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FuzzyValues.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Interpreter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InterpreterError.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Literals.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PredefinedFunctions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TypeDescription.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UserFunctionDescription.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VariablesStack.cpp
  LIBS rectools_geometry rectools_contours unsup scriptor_glyphbase toolvane_fixedlog)

scriptor_test(interpreter_load_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/TestEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/InterpreterLoadTest.cpp
  LIBS interpreter)

scriptor_test(interpreter_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/TestEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ProgramTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ContourPixelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DynamicTypeDescriptionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/FuzzyValuesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/InterpreterRobustnessTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LiteralTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ObjectInstructionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TypeDescriptionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TypifiedObjectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/UserFunctionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VariablesStackTest.cpp
  LIBS interpreter)

scriptor_benchmark(interpreter_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/InterpreterBench.cpp
  LIBS interpreter scriptor_test_support)
