/*
 * Decides between two outcomes for one alternative from measures of its image, its estimates and
 * its structural result. The feature object gathers the values once and derives two flags from
 * them, which GetDecisionMode turns into a fixed win for either side or a computed level. The
 * pattern first applies its own threshold to the structural weight and otherwise leaves the
 * decision to the base class. Its parameters are held as 32-bit integers, so the setters round.
 */
#include "Shared/RecTools/ErasureDiffPattern.h"

#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/ContourImage.h"
#include "Shared/RecTools/ImageToolsMeasures.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/StructuralHypothesisAccessor.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <bit>

namespace {

constexpr const char* kSource = "RecTools\\ErasureDiffPattern";

// Half away from zero, then truncated to i32 range.
Corv::i32 RoundHalfAway(double v) {
  // 2.5 becomes 3 and -2.5 becomes -3, since the cast drops the fraction. The clamp is needed
  // because converting a double outside the i32 range is undefined.
  const double r = v > 0 ? v + 0.5 : v - 0.5;
  return static_cast<Corv::i32>(std::clamp(r, -2147483648.0, 2147483647.0));
}

} // namespace

CErasureDiffPatternFeatures::CErasureDiffPatternFeatures(const Corv::i32 (&values)[ERASURE_FEATURE_COUNT],
                                                         bool fullCoverage) {
  std::copy(values, values + ERASURE_FEATURE_COUNT, values_);
  SetFlags(fullCoverage);
}

void CErasureDiffPatternFeatures::SetFlags(bool fullCoverage) {
  const Corv::i32 weight = values_[StructuralWeight];
  const bool structural = weight != UndefinedFeature;
  certain_ = (!structural || weight < 50) && values_[Fullness] > 768;
  excluded_ = structural && weight >= 91 && fullCoverage;
}

CErasureDiffPatternFeatures::CErasureDiffPatternFeatures(const CRecVariant& v, IImageToolsMeasures& tools) {
  CImagesAndFeaturesHolder& holder = tools.GetImagesHolder();
  values_[Fullness] = tools.ImageFullness().Raw();
  values_[RasterConfidence] = CarriedEstimateConfidence(v.Has(CRecVariant::RVF_Raster), v.RasterEstimate);
  values_[VectorConfidence] = CarriedEstimateConfidence(v.Has(CRecVariant::RVF_Vector), v.VectorEstimate);
  values_[ContourConfidence] = CarriedEstimateConfidence(v.Has(CRecVariant::RVF_Contour), v.ContourEstimate);
  values_[StrokeCount] = holder.GetVectorImage().GetChainCount();
  const IImageToolsMeasures::CBiggestContour biggest = tools.GetBiggestContourInRasterFrame();
  // A contour reported as found but null is an error, whereas no contour found just leaves the
  // hole count undefined.
  if (biggest.Found && biggest.Contour == nullptr) ThrowInterpreterError(u"неопределенный контур");
  values_[BiggestContourHoles] = biggest.Found ? biggest.Contour->GetChildCount() : UndefinedFeature;
  const CStructuralHypothesis structural = GetStructuralHypothesis(v);
  // These three values stand when there is no hypothesis; the block below replaces them all.
  values_[StructuralWeight] = UndefinedFeature;
  values_[HasStructuralResult] = 0;
  values_[RemainingBlackLength] = UndefinedFeature;
  bool fullCoverage = false;
  if (structural.Hypothesis != nullptr) {
    const CHypothesis& hypothesis = *structural.Hypothesis;
    // Two and a half stroke widths, multiplied before dividing: a width of 4 gives 10.
    const TDistance d = 5 * holder.GetStrokeWidthFromLine() / 2;
    values_[StructuralWeight] = v.StructWeight;
    values_[HasStructuralResult] = 1;
    values_[RemainingBlackLength] = tools.RemainingBlackTotalLength(hypothesis, d, d, d);
    // The locked length is measured only for weights of at least 91, as excluded_ cannot be set
    // below that. Coverage is full only if the two lengths are exactly equal.
    fullCoverage =
        v.StructWeight >= 91 && tools.LockedLength(hypothesis) == holder.GetVectorImage().TotalLength();
  }
  SetFlags(fullCoverage);
}

Corv::i32 CErasureDiffPatternFeatures::GetDecisionMode() const {
  if (certain_) {
    // SetFlags cannot set both flags, so this guards against a later change to its limits.
    if (excluded_) CORV_INTERNAL_ERROR(kSource, 61);
    return FirstWins;
  }
  return excluded_ ? SecondWins : ComputeLevel;
}

Corv::i32 CErasureDiffPattern::GetDiffLevel(const CDiffPatternFeatures& features) const {
  constexpr Corv::i32 weight = CErasureDiffPatternFeatures::StructuralWeight;
  // This comes before the source's mode is looked at, so a high structural weight overrides even
  // FirstWins. With a threshold of 60, a weight of 65 goes on to the base class and 66 returns
  // minus the fixed level. The count is tested first so that the index is valid for a shorter
  // source.
  if (features.GetFeatureCount() > weight && features.IsFeatureDefined(weight) &&
      features.GetFeature(weight) > static_cast<double>(threshold_) + 5)
    return -GetFixedLevel();
  return CDiffPatternWithNeutralValues::GetDiffLevel(features);
}

void CErasureDiffPattern::SetFeatureCount(Corv::i32 n) {
  // The arrays have a fixed size, so the only count accepted is the one they already have.
  if (n != ERASURE_FEATURE_COUNT) CORV_INTERNAL_ERROR(kSource, 59);
}

void CErasureDiffPattern::SetWeight(Corv::i32 i, double weight) { weights_[i] = RoundHalfAway(weight); }
void CErasureDiffPattern::SetNeutralValue(Corv::i32 i, double value) { neutral_[i] = RoundHalfAway(value); }
void CErasureDiffPattern::SetBias(double bias) { bias_ = RoundHalfAway(bias); }

void CErasureDiffPattern::Serialize(Corv::CArchive& archive) {
  if (!archive.IsLoading() && !archive.IsStoring()) CORV_INTERNAL_ERROR(kSource, 124);
  // The same calls load and store, so their order is the stored layout: all weights, all neutral
  // values, bias, threshold. Changing it would make existing data load into the wrong fields.
  for (Corv::i32& w : weights_) archive.Serialize(w);
  for (Corv::i32& v : neutral_) archive.Serialize(v);
  archive.Serialize(bias_);
  archive.Serialize(threshold_);
}

Corv::u32 CErasureDiffPattern::CalculateChecksum() const {
  Corv::u32 h = 0;
  // The rotation makes the result depend on order: from 0, mixing 1 gives 1, and mixing 2 then
  // gives 32 ^ 2 = 34. Neutral value and weight alternate here, unlike in Serialize.
  const auto mix = [&](Corv::i32 x) { h = std::rotl(h, 5) ^ static_cast<Corv::u32>(x); };
  for (int i = 0; i < ERASURE_FEATURE_COUNT; ++i) {
    mix(neutral_[i]);
    mix(weights_[i]);
  }
  mix(bias_);
  mix(threshold_);
  return h;
}

// Compares the same four members that Serialize and CalculateChecksum cover; a new parameter has
// to be added in all three places.
bool CErasureDiffPattern::operator==(const CErasureDiffPattern& other) const {
  return std::equal(weights_, weights_ + ERASURE_FEATURE_COUNT, other.weights_) &&
         std::equal(neutral_, neutral_ + ERASURE_FEATURE_COUNT, other.neutral_) && bias_ == other.bias_ &&
         threshold_ == other.threshold_;
}
