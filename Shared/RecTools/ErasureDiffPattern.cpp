#include "Shared/RecTools/ErasureDiffPattern.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <bit>

namespace {

constexpr const char* kSource = "RecTools\\ErasureDiffPattern";

// Half away from zero, then truncated to i32 range.
Corv::i32 RoundHalfAway(double v) {
  const double r = v > 0 ? v + 0.5 : v - 0.5;
  return static_cast<Corv::i32>(std::clamp(r, -2147483648.0, 2147483647.0));
}

} // namespace

CErasureDiffPatternFeatures::CErasureDiffPatternFeatures(const Corv::i32 (&values)[ERASURE_FEATURE_COUNT],
                                                         bool fullCoverage) {
  std::copy(values, values + ERASURE_FEATURE_COUNT, values_);
  const Corv::i32 weight = values_[StructuralWeight];
  const bool structural = weight != UndefinedFeature;
  certain_ = (!structural || weight < 50) && values_[Fullness] > 768;
  excluded_ = structural && weight >= 91 && fullCoverage;
}

Corv::i32 CErasureDiffPatternFeatures::GetDecisionMode() const {
  if (certain_) {
    if (excluded_) CORV_INTERNAL_ERROR(kSource, 61);
    return FirstWins;
  }
  return excluded_ ? SecondWins : ComputeLevel;
}

Corv::i32 CErasureDiffPattern::GetDiffLevel(const CDiffPatternFeatures& features) const {
  constexpr Corv::i32 weight = CErasureDiffPatternFeatures::StructuralWeight;
  if (features.GetFeatureCount() > weight && features.IsFeatureDefined(weight) &&
      features.GetFeature(weight) > static_cast<double>(threshold_) + 5)
    return -GetFixedLevel();
  return CDiffPatternWithNeutralValues::GetDiffLevel(features);
}

void CErasureDiffPattern::SetFeatureCount(Corv::i32 n) {
  if (n != ERASURE_FEATURE_COUNT) CORV_INTERNAL_ERROR(kSource, 59);
}

void CErasureDiffPattern::SetWeight(Corv::i32 i, double weight) { weights_[i] = RoundHalfAway(weight); }
void CErasureDiffPattern::SetNeutralValue(Corv::i32 i, double value) { neutral_[i] = RoundHalfAway(value); }
void CErasureDiffPattern::SetBias(double bias) { bias_ = RoundHalfAway(bias); }

void CErasureDiffPattern::Serialize(Corv::CArchive& archive) {
  if (!archive.IsLoading() && !archive.IsStoring()) CORV_INTERNAL_ERROR(kSource, 124);
  for (Corv::i32& w : weights_) archive.Serialize(w);
  for (Corv::i32& v : neutral_) archive.Serialize(v);
  archive.Serialize(bias_);
  archive.Serialize(threshold_);
}

Corv::u32 CErasureDiffPattern::CalculateChecksum() const {
  Corv::u32 h = 0;
  const auto mix = [&](Corv::i32 x) { h = std::rotl(h, 5) ^ static_cast<Corv::u32>(x); };
  for (int i = 0; i < ERASURE_FEATURE_COUNT; ++i) {
    mix(neutral_[i]);
    mix(weights_[i]);
  }
  mix(bias_);
  mix(threshold_);
  return h;
}

bool CErasureDiffPattern::operator==(const CErasureDiffPattern& other) const {
  return std::equal(weights_, weights_ + ERASURE_FEATURE_COUNT, other.weights_) &&
         std::equal(neutral_, neutral_ + ERASURE_FEATURE_COUNT, other.neutral_) && bias_ == other.bias_ &&
         threshold_ == other.threshold_;
}
