# The page driver: text-line records, page layout, text columns, line
# extraction and preparation, the main text recogniser's page side and the
# page loop with progress and stop.
scriptor_library(scriptor_page
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LineDescription.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PageParams.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PageLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextColumn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineExtractor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainTextRecognizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TerminateSignal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PageRecognizer.cpp
  LIBS scriptor_line_factory scriptor_line scriptor_recognition_session scriptor_line_extraction rectools_vector_image scriptor_context
       scriptor_rle rectools_geometry scriptor_inc)
target_link_libraries(scriptor_session PUBLIC scriptor_page)

scriptor_test(page_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/TextLineDescriptionExtTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LineDescriptionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PageLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TextColumnTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/PageRecognizerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LineExtractorTest.cpp
  LIBS scriptor_session scriptor_host imagelib)

scriptor_benchmark(line_extraction_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/LineExtractionBench.cpp
  LIBS scriptor_session scriptor_host scriptor_test_support)
