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

// a's code must be below b's (internal error "RecTools\CombineDiffPattern"
// line 56); the holder's stroke width must be known. A feature whose divisor
// (stroke width in 1/16 pixel, line height) is 0 or less is 0.
TCombineDiffFeatures CalculateCombineDiffFeatures(CImagesAndFeaturesHolder& holder, const CRecVariant& a,
                                                  const CRecVariant& b, Corv::i32 rasterLevel, Corv::i32 vectorLevel);
