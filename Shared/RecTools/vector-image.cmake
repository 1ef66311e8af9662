# The vector (stroke) image: chains, vertices, normalisation and polygonal
# approximation, locks, thinning, the bare-end prolonger, the defect
# correctors and the vectoriser.
scriptor_library(rectools_vector_image
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Chain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorImage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorImageNormalization.cpp
    ${CMAKE_CURRENT_LIST_DIR}/APPROXIM.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VarBitSet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorImageLock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VectorPointsLock.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageThiner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThinnedImageTracer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BareEndProlonger.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DefectsCorrector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FeaturesDefectsCorrector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Vectorizer.cpp
  LIBS rectools_geometry rectools_contours rectools_rle_images scriptor_rle scriptor_glyphbase)

scriptor_test(rectools_vector_image_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/VectorImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VectorImageLockTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VectorImageNormalizationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ImageThinerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/VectorizerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/DefectsCorrectorTest.cpp
  LIBS rectools_vector_image)

scriptor_benchmark(rectools_vector_image_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/VectorizerBench.cpp
  LIBS rectools_vector_image scriptor_test_support)
