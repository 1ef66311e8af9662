# The recognition session: the session and its heaps, the parameters pool
# and the recogniser's patterns manager. The creatable holder
# (RecognizerSession.cpp, in the module's scriptor_session library) uses them.
scriptor_library(scriptor_recognition_session
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HandPrintedRecognizerSession.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecognizerParamsPool.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecognizerPatternsManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PatternsLanguage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CharRecognizer.cpp
  LIBS scriptor_context rectools_patterns rectools_structural rectools_struct_recognition rectools_stack_switcher unsup scriptor_initializer_list scriptor_module_static
       scriptor_glyphbase scriptor_os toolvane_exceptions scriptor_inc)
target_link_libraries(scriptor_session PUBLIC scriptor_recognition_session)

# The holder's source is compiled in directly, so that the tests need none
# of the other units of scriptor_session.
scriptor_test(recognition_session_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RecognizerSession.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RecognizerParamsPoolTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RecognizerPatternsManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RecognizerSessionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StructuralPatternChainsTest.cpp
  LIBS scriptor_recognition_session)
