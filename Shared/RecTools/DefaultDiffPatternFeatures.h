// The eighteen features of an ordered pair of alternatives of one character
// that the default pairwise diff patterns weigh: the confidences of both
// alternatives' four estimates, their structural weights, the raster and
// vector diff levels, and the shape of the character.
#pragma once

#include "Shared/RecTools/DiffPatternWithNeutralValues.h"
#include "Shared/RecTools/RECRESLT.h"

#include <array>

class CAdditionalPatternsContainer;
class CImagesAndFeaturesHolder;

inline constexpr Corv::i32 DEFAULT_DIFF_FEATURE_COUNT = 18;

class CDefaultDiffPatternFeatures : public CDiffPatternFeatures {
public:
  // Computes the features once. The holder's stroke width must be known
  // (internal error "RecTools\ImagesAndFeaturesHolder" line 151); the
  // container must hold raster and vector sets.
  CDefaultDiffPatternFeatures(const CRecVariant& a, const CRecVariant& b, CImagesAndFeaturesHolder& holder,
                              const CAdditionalPatternsContainer& container);

  Corv::i32 GetFeatureCount() const override { return DEFAULT_DIFF_FEATURE_COUNT; }
  double GetFeature(Corv::i32 i) const override { return features_[static_cast<std::size_t>(i)]; }
  Corv::i32 GetDecisionMode() const override { return ComputeLevel; }
  bool IsFeatureDefined(Corv::i32) const override { return true; }

  Corv::i16 operator[](Corv::i32 i) const { return features_[static_cast<std::size_t>(i)]; }

private:
  std::array<Corv::i16, DEFAULT_DIFF_FEATURE_COUNT> features_{};
};
