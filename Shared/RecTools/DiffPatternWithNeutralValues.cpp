/*
 * Turns a feature source into a signed level. GetDiffLevel reads the source's mode and either
 * returns the fixed level with its sign or passes the sum from CalculateScore through
 * ScoreToLevel. Weights, neutral values, bias and scale come from the derived pattern through
 * virtual getters.
 */
#include "Shared/RecTools/DiffPatternWithNeutralValues.h"

#include "corvel/Exception.h"

#include <cmath>


namespace {
constexpr const char* kSource = "RecTools\\DiffPatternWithNeutralValues";
} // namespace

CDiffPatternWithNeutralValues& CMultipleSingleDiffPatternWithNeutralValues::GetPattern(Corv::i32 i) const {
  if (i != 0) CORV_INTERNAL_ERROR(kSource, 65);
  return owner_;
}

Corv::i32 CDiffPatternWithNeutralValues::GetDiffLevel(const CDiffPatternFeatures& features) const {
  switch (features.GetDecisionMode()) {
  case CDiffPatternFeatures::ComputeLevel:
    return ScoreToLevel(CalculateScore(features));
  case CDiffPatternFeatures::FirstWins:
    return GetFixedLevel();
  case CDiffPatternFeatures::SecondWins:
    return -GetFixedLevel();
  default:
    CORV_INTERNAL_ERROR(kSource, 65);
  }
}

void CDiffPatternWithNeutralValues::ReportCountMismatch() const {
  CORV_INTERNAL_ERROR(kSource, 84);
}

double CDiffPatternWithNeutralValues::CalculateScore(const CDiffPatternFeatures& features) const {
  const Corv::i32 n = features.GetFeatureCount();
  if (n == 0) return 2147483647.0;
  if (n != GetFeatureCount()) {
    // The report is virtual, so an override may return; the error after it still stops the
    // calculation.
    ReportCountMismatch();
    CORV_INTERNAL_ERROR(kSource, 29);
  }
  double score = GetBias();
  for (Corv::i32 i = 0; i < n; ++i) {
    const double v = features.IsFeatureDefined(i) ? features.GetFeature(i) : GetNeutralValue(i);
    score = v * GetWeight(i) + score;
  }
  return score;
}

Corv::i32 CDiffPatternWithNeutralValues::ScoreToLevel(double score) const {
  const double x = GetScale() * score / GetDivisor();
  // With scale 100 and divisor 200 a score of -7 gives -3.5 and level -4, so a small score keeps
  // its sign instead of becoming 0. A NaN, as from 0 / 0, passes through floor and ends at the
  // maximum, because the next comparison is negated.
  const double level = x >= 0.0 ? std::ceil(x) : std::floor(x);
  // The score of a source without features (2^31 - 1) may scale past i32.
  if (!(level < 2147483647.0)) return 2147483647;
  if (level < -2147483648.0) return -2147483647 - 1;
  return static_cast<Corv::i32>(level);
}
