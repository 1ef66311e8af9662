# Character images: the image with metrics (and the strip between two bounds
# taken as one), size normalisation to standard images, the per-character
# features holder and the vector features.
scriptor_library(rectools_character_images
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/METRIMAG.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RLEBoundMetrics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/STIMAGE.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImagesAndFeaturesHolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorFeatures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorFeaturesSymbol.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorFeaturesCheckmark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorFeaturesCalculator.cpp
  LIBS rectools_vector_image rectools_contours rectools_rle_images scriptor_rle)

scriptor_test(rectools_character_images_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/ImageWithMetricsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ImagesAndFeaturesHolderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StandardImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VectorFeaturesTest.cpp
  LIBS rectools_character_images)

scriptor_benchmark(character_images_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/CharacterImagesBench.cpp
  LIBS rectools_character_images scriptor_test_support)
