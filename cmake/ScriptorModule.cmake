# The module Scriptor.dll: one shared object built from every library of the
# module (scriptor_library appends to SCRIPTOR_MODULE_LIBS). Nothing relies on
# static constructors: the registration table in ModuleRegistration.cpp names
# each unit's Register function, and the linker takes the objects it needs.

# Link options shared by the module and its siblings: only the export of the
# version script is visible, and the module's own symbols (its allocation
# operators above all) bind inside it.
function(scriptor_module_link_options target)
  set(_map ${CMAKE_SOURCE_DIR}/cmake/ModuleExports.map)
  target_link_options(${target} PRIVATE -Wl,--version-script=${_map} -Wl,-Bsymbolic)
  if(NOT SCRIPTOR_SANITIZE)
    target_link_options(${target} PRIVATE -Wl,-z,defs)
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX ".dll"
    LIBRARY_OUTPUT_DIRECTORY ${SCRIPTOR_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LINK_DEPENDS ${_map})
endfunction()

get_property(_scriptor_module_libs GLOBAL PROPERTY SCRIPTOR_MODULE_LIBS)
add_library(scriptor_module SHARED
  ${CMAKE_SOURCE_DIR}/Scriptor/Scriptor/ModuleMain.cpp
  ${CMAKE_SOURCE_DIR}/Scriptor/Scriptor/ModuleRegistration.cpp
  ${CMAKE_SOURCE_DIR}/Scriptor/Scriptor/ModuleAllocation.cpp)
target_include_directories(scriptor_module PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(scriptor_module PRIVATE scriptor_options ${_scriptor_module_libs} corvel ${CMAKE_DL_LIBS})
set_target_properties(scriptor_module PROPERTIES OUTPUT_NAME Scriptor)
scriptor_module_link_options(scriptor_module)

# The sibling moduless that the module loads from its own folder.
foreach(_sibling scriptor_regexp scriptor_recognizer scriptor_morphology_engine)
  if(TARGET ${_sibling})
    scriptor_module_link_options(${_sibling})
  endif()
endforeach()
