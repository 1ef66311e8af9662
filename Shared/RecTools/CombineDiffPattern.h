// The sixteen pair features of two alternatives of one character that the
// combine set's pair records weigh: the confidences of both alternatives'
// four estimates, the raster and vector diff levels, and the shape of the
// character against its stroke width and line height.
#pragma once

#include "Shared/RecTools/RECRESLT.h"

#include "corvel/Types.h"

#include <array>

class CImagesAndFeaturesHolder;

using TCombineDiffFeatures = std::array<Corv::i32, 16>;
// The eight features every pair feature list ends with: the raster and vector
// diff levels scaled to 255, 85 log2(h / w), w and h against the stroke
// width in 1/16 pixel, and w, h and the baseline's height above the image's
// bottom against the line height. The holder's stroke width must be known;
// a feature whose divisor is 0 or less is 0.
using TPairShapeFeatures = std::array<Corv::i32, 8>;

// QualityToConfidence255 of the estimate (at most 255), that of 255 when the
// variant lacks the flag.
Corv::i32 PairEstimateConfidence(const CRecVariant& v, Corv::u16 flag, Corv::u16 estimate);
TPairShapeFeatures CalculatePairShapeFeatures(CImagesAndFeaturesHolder& holder, Corv::i32 rasterLevel,
                                              Corv::i32 vectorLevel);

// a's code must be below b's (internal error "RecTools\CombineDiffPattern"
// line 56); the holder's stroke width must be known. A feature whose divisor
// (stroke width in 1/16 pixel, line height) is 0 or less is 0.
TCombineDiffFeatures CalculateCombineDiffFeatures(CImagesAndFeaturesHolder& holder, const CRecVariant& a,
                                                  const CRecVariant& b, Corv::i32 rasterLevel, Corv::i32 vectorLevel);
