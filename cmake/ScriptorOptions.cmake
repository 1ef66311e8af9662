# Warnings, sanitizers and the helpers every folder uses.

add_library(scriptor_options INTERFACE)
target_compile_options(scriptor_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
  -Wno-missing-field-initializers
  # Hardware faults inside guarded calls unwind as exceptions.
  -fnon-call-exceptions -fasynchronous-unwind-tables)
if(SCRIPTOR_WERROR)
  target_compile_options(scriptor_options INTERFACE -Werror)
endif()

if(SCRIPTOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Sanitizers must leave the fault signals to the framework's own handler.
set(SCRIPTOR_TEST_ENV
  "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:allow_user_segv_handler=1:detect_leaks=1"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# scriptor_test(NAME SOURCES... [LIBS ...]): one GoogleTest program under CTest.
function(scriptor_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT SCRIPTOR_TESTS)
    return()
  endif()
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE scriptor_options scriptor_test_support ${T_LIBS} GTest::gtest_main)
  include(GoogleTest)
  gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "${SCRIPTOR_TEST_ENV}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# scriptor_benchmark(NAME SOURCES... [LIBS ...]): one Google Benchmark program.
function(scriptor_benchmark name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT SCRIPTOR_BENCHMARKS)
    return()
  endif()
  add_executable(${name} ${B_SOURCES} ${B_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE scriptor_options ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# scriptor_library(NAME SOURCES... [LIBS ...]): one static library of the
# module. It is linked into the module and into the tests of its folder.
function(scriptor_library name)
  cmake_parse_arguments(L "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${L_SOURCES} ${L_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC corvel ${L_LIBS} PRIVATE scriptor_options)
  set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set_property(GLOBAL APPEND PROPERTY SCRIPTOR_MODULE_LIBS ${name})
endfunction()

# Folders shared by several units (Shared/RecTools, Shared/Interpreter) keep
# one CMake fragment per unit: every *.cmake file beside the folder's
# CMakeLists.txt is included.
macro(scriptor_include_fragments)
  file(GLOB _fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake)
  list(SORT _fragments)
  foreach(_fragment IN LISTS _fragments)
    include(${_fragment})
  endforeach()
endmacro()

# scriptor_sibling(NAME OUTPUT [CLASSES LIB]): a sibling module on the shared
# entry (platform/sibling), named OUTPUT.dll; with CLASSES, LIB defines the
# entry's hooks that register and unregister the module's classes.
function(scriptor_sibling name output)
  cmake_parse_arguments(S "" "CLASSES" "" ${ARGN})
  add_library(${name} SHARED ${CMAKE_SOURCE_DIR}/platform/sibling/ModuleEntry.cpp)
  target_link_libraries(${name} PRIVATE scriptor_options corvel scriptor_os ${S_CLASSES})
  if(S_CLASSES)
    target_compile_definitions(${name} PRIVATE SIBLING_CLASSES)
  endif()
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${output})
endfunction()
