# Line extraction tools: the image reader that assembles streamed stripes,
# and the separator filter, line components and garbage marker that clean
# a line image before the page driver receives it.
scriptor_library(scriptor_line_extraction
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ImageReader.cpp
  LIBS rectools_rle_images scriptor_rle scriptor_inc)

scriptor_test(line_extraction_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ImageReaderTest.cpp
  LIBS scriptor_line_extraction)
