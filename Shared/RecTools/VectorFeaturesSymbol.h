// The 224 symbol features of a character's strokes: extreme points, chain
// ends, chain classes by zone, coverage and stroke length per half.
#pragma once

#include "Shared/RecTools/VectorFeatures.h"

class CVectorFeaturesSymbolHolder : public CVectorFeaturesHolder {
public:
  static constexpr Corv::i32 SIZE = 224;
  CVectorFeaturesSymbolHolder() : CVectorFeaturesHolder(SIZE) {}
  void CalculateFeatures(const CVectorImage& image) override;
};
