// The 128 check-mark features of a stroke image: chain ends by vertex kind,
// chains by length class, and coverage.
#pragma once

#include "Shared/RecTools/VectorFeatures.h"

class CVectorFeaturesCheckmarkHolder : public CVectorFeaturesHolder {
public:
  static constexpr Corv::i32 SIZE = 128;
  CVectorFeaturesCheckmarkHolder() : CVectorFeaturesHolder(SIZE) {}
  void CalculateFeatures(const CVectorImage& image) override;
};
