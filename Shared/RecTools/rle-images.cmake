# Image representations over the run-length image: cut bounds and their
# copy-on-write handle, bit raster,
# histogram, and gray and colour bodies.
scriptor_library(rectools_rle_images
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Bound.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RLEBound.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RasterImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Histo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GrayImage.cpp
  LIBS scriptor_rle)
# The image library is reached by name only: its interfaces, not its code.
target_include_directories(rectools_rle_images PRIVATE ${CMAKE_SOURCE_DIR}/platform/imagelib/include)

scriptor_test(rectools_rle_images_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/BoundTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RasterImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/HistoTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/GrayImageTest.cpp
  LIBS rectools_rle_images imagelib)
