# Support units: language-id sets, object blobs, polymorphic serialisation and
# the name table of the description language.
scriptor_library(unsup
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LanguageIdSet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NameTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectAsBlob.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PolymorphicSerializableObject.cpp
  LIBS scriptor_glyphbase)

scriptor_test(unsup_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/LanguageIdSetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/NameTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ObjectAsBlobTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PolymorphicSerializableObjectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PolymorphicRobustnessTest.cpp
  LIBS unsup)
