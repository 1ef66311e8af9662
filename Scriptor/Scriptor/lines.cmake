# Line extraction tools: the text-line record, the image reader that
# assembles streamed stripes, and the separator filter, line components and
# garbage marker that clean a line image before the page driver receives it.
scriptor_library(scriptor_line_extraction
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TextLineDescriptionExt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DASeparatorFilter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineComponents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LineGarbageMarker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GrayImageBinarizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FalseGrayFilter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RLEMorphology.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ConnectedObjects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextureRectCalculator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextureCellMerger.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextureExtractor.cpp
  LIBS fragmrec_underline rectools_connected_areas rectools_rle_images rectools_rounding
       scriptor_initializer_list scriptor_rle scriptor_inc)

# The image library is reached by name only: its interfaces, not its code.
target_include_directories(scriptor_line_extraction PRIVATE ${CMAKE_SOURCE_DIR}/platform/imagelib/include)

scriptor_test(line_extraction_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ImageReaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DASeparatorFilterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LineComponentsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/LineGarbageMarkerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/GrayImageBinarizerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/FalseGrayFilterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RLEMorphologyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ConnectedObjectsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TextureRectCalculatorTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TextureCellMergerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/TextureExtractorTest.cpp
  LIBS scriptor_line_extraction imagelib)

scriptor_benchmark(gray_input_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/GrayInputBench.cpp
  LIBS scriptor_line_extraction imagelib scriptor_test_support)
