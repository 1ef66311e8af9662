# The raster classifier: executable memory for generated code, the raster
# compare pass (generated and interpreted), weight-normalisation tables, raster
# patterns with their diff patterns and file, and the raster and vector
# feature data of a character.
scriptor_library(rectools_jit_code
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/JitCodeMemoryManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RasterCompareCode.cpp
  LIBS scriptor_os scriptor_rle)

scriptor_test(raster_compare_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/JitCodeMemoryManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RasterCompareCodeTest.cpp
  LIBS rectools_jit_code)

# The raster and vector feature data of a character are members of its
# features holder: they build into the holder's library.
target_sources(rectools_character_images PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RasterCompareData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VectorFeaturesData.cpp)
target_link_libraries(rectools_character_images PUBLIC rectools_jit_code)

scriptor_library(rectools_raster
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WeightNormalizationTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RasterDiffPatterns.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RasterPatterns.cpp
  LIBS rectools_character_images rectools_patterns rectools_weight_curve rectools_recresults)

scriptor_test(raster_patterns_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/WeightNormalizationTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RasterPatternsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RasterEstimateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/CharacterFeatureDataTest.cpp
  LIBS rectools_raster)

scriptor_benchmark(raster_bench
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/RasterBench.cpp
  LIBS rectools_raster scriptor_test_support)
