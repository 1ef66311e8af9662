# Single-character recognition over the module's registries as at load and
# the trained pattern sets; included after the module, whose libraries the
# tests and the benchmark link.
get_property(_char_module_libs GLOBAL PROPERTY SCRIPTOR_MODULE_LIBS)
set(_char_defines SCRIPTOR_STANDARD_PATTERNS="${SCRIPTOR_MODULE_DIR}/StandardPatterns"
    SCRIPTOR_DIGIT_SHEET="${CMAKE_SOURCE_DIR}/data/digits-train.pgm")

scriptor_test(char_recognizer_tests
  SOURCES ${CMAKE_SOURCE_DIR}/Scriptor/Scriptor/tests/CharRecognizerTest.cpp ${CMAKE_SOURCE_DIR}/Scriptor/Scriptor/ModuleRegistration.cpp
  LIBS ${_char_module_libs} scriptor_host_objects scriptor_trainer)
if(TARGET char_recognizer_tests)
  add_dependencies(char_recognizer_tests standard_patterns)
  target_compile_definitions(char_recognizer_tests PRIVATE ${_char_defines})
endif()

scriptor_benchmark(recognize_character_bench
  SOURCES ${CMAKE_SOURCE_DIR}/Scriptor/Scriptor/tests/RecognizeCharacterBench.cpp
          ${CMAKE_SOURCE_DIR}/Scriptor/Scriptor/ModuleRegistration.cpp
  LIBS ${_char_module_libs} scriptor_host_objects scriptor_trainer scriptor_test_support)
if(TARGET recognize_character_bench)
  add_dependencies(recognize_character_bench standard_patterns)
  target_compile_definitions(recognize_character_bench PRIVATE ${_char_defines})
endif()
