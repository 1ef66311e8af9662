# Contour image, contourizer, segmentation, contour to raster, the
# raster-to-contour map and the white-bubble filter.
scriptor_library(rectools_contours
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ContourImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Contourizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContourSegmentator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContourToRLEImageConvertor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RasterToContourMap.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhiteBubbleFilter.cpp
  LIBS rectools_geometry scriptor_rle)

scriptor_test(rectools_contours_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ContourImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ContourServicesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/WhiteBubbleFilterTest.cpp
  LIBS rectools_contours)

scriptor_benchmark(rectools_contours_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/ContourizerBench.cpp
  LIBS rectools_contours scriptor_test_support)
