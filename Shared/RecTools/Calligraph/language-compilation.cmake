# The run-time library of compiled descriptions and the frame of the
# built-in operations' handlers that shares it.
scriptor_library(calligraph_runtime
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LanguageCompilation.cpp
  LIBS interpreter rectools_geometry)

scriptor_test(calligraph_runtime_tests
  SOURCES
    ${CMAKE_SOURCE_DIR}/Shared/Interpreter/tests/TestEnvironment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LanguageCompilationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/BuiltInHandlerTest.cpp
  LIBS calligraph_runtime)

scriptor_benchmark(runtime_library_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/RuntimeLibraryBench.cpp
  LIBS calligraph_runtime)
