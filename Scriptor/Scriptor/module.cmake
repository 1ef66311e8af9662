# The module's static part: instance, paths and load checks, and the
# creatable classes of the session unit.
scriptor_library(scriptor_module_static
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ModuleStatic.cpp
  LIBS scriptor_os scriptor_tarn)

scriptor_library(scriptor_session
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RecognizerSession.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecognizerInfoImpl.cpp
  LIBS scriptor_inc)

# The load of the built module through the framework.
scriptor_test(module_load_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/ModuleLoadTest.cpp
  LIBS scriptor_tarn scriptor_inc)
if(TARGET module_load_tests)
  add_dependencies(module_load_tests scriptor_module scriptor_regexp scriptor_recognizer)
  target_compile_definitions(module_load_tests PRIVATE SCRIPTOR_MODULE_DIR="${SCRIPTOR_MODULE_DIR}")
endif()
