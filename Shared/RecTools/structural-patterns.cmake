# Structural pattern files: writing styles and grapheme variants, the
# structural code ("spt"), the structural pattern set ("str") with its diff
# patterns and planes, the error patterns ("pte") and the relative-quality
# clippers of the structural recogniser.
scriptor_library(rectools_grapheme_styles
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GraphemeStyles.cpp
  LIBS interpreter unsup rectools_patterns)

scriptor_library(rectools_structural
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/StructCode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StructDiffPattern.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StructDiffPatternCode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StructFirstLevelResult.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageTools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StructPatternSet.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StructPatternsSelection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ErrorPatterns.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CheckmarkRecognitionTools.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RelativeQualityClipper.cpp
  LIBS rectools_grapheme_styles structanalyzer calligraph_errors rectools_diff_features rectools_weight_curve)

scriptor_test(structural_patterns_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/GraphemeStylesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/RelativeQualityClipperTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StructCodeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StructPatternSetTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/SeparatingPlaneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StructDiffProgramTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/StructPatternsSelectionTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/ImageToolsTest.cpp
  LIBS rectools_structural scriptor_test_support)
