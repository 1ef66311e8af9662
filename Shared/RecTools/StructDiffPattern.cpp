// Struct diff patterns and separating planes.
//
//   planes     reading with the stored-value checks; the decision over the
//              feature values (fixed decisions, the weighted sum, the
//              confidence and the scaled, saturated result)
//   patterns   CreatePlanes over the compatible variant pairs; FindPlane,
//              GetPlane
#include "Shared/RecTools/StructDiffPattern.h"

#include "Shared/RecTools/Calligraph/CalligraphInterpreterError.h"
#include "Shared/RecTools/Calligraph/RelationsLog.h"
#include "Shared/RecTools/DiffFeaturesVector.h"
#include "Shared/RecTools/PatternsManager.h"
#include "Shared/RecTools/StructCode.h"

#include "corvel/Exception.h"

#include <cmath>

using Corv::i32;

namespace {

constexpr const char* kSource = "RecTools\\StructDiffPattern";

// The description language's texts (Windows-1251 in the system's tables).
constexpr char16_t kFeatureCountMismatch[] = u"Разное число признаков";
constexpr char16_t kUndefinedFeature[] = u"Неопределенный признак без нейтрального значения";

// The limits are tested before the cast because converting an out-of-range double to i32 is
// undefined behaviour.
i32 Saturate(double v) {
  if (v >= PLANE_LIMIT) return PLANE_LIMIT;
  if (v <= -PLANE_LIMIT) return -PLANE_LIMIT;
  return static_cast<i32>(v);
}

// The error is thrown as a pointer to a heap object, so a handler must catch the pointer type.
[[noreturn]] void RaisePlaneError(const CSeparatingPlane& plane, const char16_t* message) {
  auto* error = new CCalligraphInterpreterError(Corv::CUnicodeString(message));
  const CStructDiffPatternCode& code = plane.GetOwner()->GetCode();
  error->FirstId = code.FirstId;
  error->SecondId = code.SecondId;
  throw error;
}

} // namespace

void CSeparatingPlane::Serialize(Corv::CArchive& archive) {
  if (archive.IsStoring()) {
    archive.WriteValue<i32>(weights_.GetSize());
    for (int k = 0; k < weights_.GetSize(); ++k) archive.WriteValue<i32>(weights_[k]);
    // A count of -1 records that there are no neutral values at all, which the reader keeps apart
    // from an empty list.
    archive.WriteValue<i32>(neutral_.IsNull() ? -1 : neutral_.GetCount());
    for (int k = 0; k < neutral_.GetCount(); ++k) archive.WriteValue<double>(neutral_[k]);
    for (i32 v : {Bias, Scale, NegativeNormalizer, PositiveNormalizer}) archive.WriteValue<i32>(v);
    return;
  }
  const i32 n = archive.ReadValue<i32>();
  if (n < 0) RaisePatternsBadArchive(archive);
  // Tested before SetSize, so a damaged count is refused before it can size an allocation.
  if (!ArchiveHolds(archive, n, sizeof(i32))) RaisePatternsFileCorrupted(archive);
  weights_.SetSize(n);
  for (i32 k = 0; k < n; ++k) weights_[k] = archive.ReadValue<i32>();
  const i32 m = archive.ReadValue<i32>();
  // Every weight has its neutral value, or none has.
  if (m != -1 && m != n) RaisePatternsFileCorrupted(archive);
  // Clears values left from an earlier load. With m == -1 the vector stays null, which is what
  // DecideValues tests.
  neutral_ = CFloatVector();
  if (m >= 0) {
    neutral_.SetSize(m);
    double* values = neutral_.GetBuffer();
    for (i32 k = 0; k < m; ++k) {
      values[k] = archive.ReadValue<double>();
      // A NaN or an infinity would otherwise spread through the weighted sum into both the result
      // and the confidence.
      if (!std::isfinite(values[k])) RaisePatternsFileCorrupted(archive);
    }
  }
  Bias = archive.ReadValue<i32>();
  Scale = archive.ReadValue<i32>();
  NegativeNormalizer = archive.ReadValue<i32>();
  PositiveNormalizer = archive.ReadValue<i32>();
  // The result divides by the scale; a confidence is never negative.
  if (Scale == 0 || NegativeNormalizer > 0 || PositiveNormalizer < 0) RaisePatternsFileCorrupted(archive);
}

i32 CSeparatingPlane::Decide(CDiffFeatures& features, CFixedNumber& confidence, CImageTools& tools,
                              Corv::CUnicodeString* logText) const {
  if (logText != nullptr && IsRelationsLogOn()) ClearRelationsLog();
  const CGraphemeStylesHolder& styles = owner_->GetStructCode().GetStyles();
  // These are local copies because the program receives pointers to modifiable style infos, and
  // the set's shared styles must not change.
  CGraphemeStyleInfo firstStyle = styles.GetStyle(firstKey_).StyleInfo;
  CGraphemeStyleInfo secondStyle = styles.GetStyle(secondKey_).StyleInfo;
  owner_->GetCode().CalculateFeatures(features, tools, firstStyle, secondStyle);
  if (logText != nullptr) *logText += GetRelationsLogText();
  const CDiffDecision::CFeatureArray& values = features.GetFeatures();
  return DecideValues(features.GetDecision(), values.Data(), values.GetSize(), confidence);
}

// Computes s = Bias + sum of weight * value / 1024, then derives confidence and result from s.
// Example: Bias 10, weights 3, -2, 0, 0 and values 2048, 1024, 0, 0 give s = 10 + 6 - 2 = 14. A
// PositiveNormalizer of 2048 gives confidence 14 / 2 * 1024 = 7168. With Scale 512, t = 4 / 2 * 14
// = 28 and the result is 28 * 256 / 512 = 14.
i32 CSeparatingPlane::DecideValues(i32 decision, const i32* values, i32 count, CFixedNumber& confidence) const {
  // A decision fixed by the program bypasses the weights, so the number of values does not matter
  // here.
  if (decision == 1 || decision == 2) {
    confidence = PLANE_FULL_CONFIDENCE;
    return decision == 1 ? PLANE_FIXED_RESULT : -PLANE_FIXED_RESULT;
  }
  if (decision != 0) CORV_INTERNAL_ERROR(kSource, 109);
  // Tested before the count comparison, so a program that wrote nothing gives an undecided answer
  // rather than a mismatch error. It also guarantees n > 0 for the division by the square root
  // below.
  if (count == 0) {
    confidence = PLANE_FULL_CONFIDENCE;
    return PLANE_UNDECIDED;
  }
  const i32 n = weights_.GetSize();
  if (count != n) RaisePlaneError(*this, kFeatureCountMismatch);
  // Serialize enforces this too, but Weights() and NeutralValues() let a plane be filled without
  // it.
  if (!neutral_.IsNull() && neutral_.GetCount() != n) CORV_INTERNAL_ERROR(kSource, 124);
  double s = Bias;
  for (i32 i = 0; i < n; ++i) {
    if (values[i] == UNDEFINED_FEATURE_VALUE) {
      // Callers drop a diff that cannot be computed, as for a count mismatch.
      if (neutral_.IsNull()) RaisePlaneError(*this, kUndefinedFeature);
      // Neutral values are already in whole units and are not divided by 1024: a neutral 0.5
      // counts as much as a feature value of 512.
      s += weights_[i] * neutral_[i];
    } else {
      // The cast makes the product a double, so a large weight and value cannot overflow i32.
      s += weights_[i] * static_cast<double>(values[i]) / 1024.0;
    }
  }
  // The normaliser has the sign of s, which keeps the quotient from going negative: s = -6 with
  // -2048 gives -6 / -2 * 1024 = 3072.
  const i32 normalizer = s >= 0 ? PositiveNormalizer : NegativeNormalizer;
  if (normalizer == 0) {
    confidence = PLANE_FULL_CONFIDENCE;
  } else {
    confidence = Saturate(std::trunc(s / (normalizer / 1024.0) * 1024.0));
    if (confidence < 0) CORV_INTERNAL_ERROR(kSource, 147);
  }
  // Dividing by the square root of n damps the growth of the sum with the number of features: the
  // factor is 2 for n = 4 and 1 for n = 16.
  const double t = 4.0 / std::sqrt(static_cast<double>(n)) * s;
  const double r = t * 256.0 / Scale;
  // With a positive Scale this rounds away from zero, so a weak preference keeps its sign: 0.2
  // becomes 1 and -0.2 becomes -1. Only s == 0 gives 0.
  return Saturate(t >= 0 ? std::ceil(r) : std::floor(r));
}

CStructDiffPattern::CStructDiffPattern(const CStructCode& structCode, const CStructDiffPatternCode& code,
                                       i32 planesPerPair)
    : structCode_(structCode), code_(code), planesPerPair_(planesPerPair) {}

void CStructDiffPattern::CreatePlanes() { CreatePlanesWithin(SIZE_MAX); }

// The limit is turned into whole pairs, so a pair never gets only some of its levels: maxPlanes 5
// with two planes per pair allows 2 pairs, or 4 planes. planesPerPair_ must not be 0. Existing
// planes are destroyed first, which invalidates pointers from GetPlane.
bool CStructDiffPattern::CreatePlanesWithin(std::size_t maxPlanes) {
  planes_.clear();
  std::vector<CPatternIdPair> pairs;
  const bool complete = structCode_.GetStyles().CollectCompatiblePairs(code_.FirstId.Code, code_.SecondId.Code, pairs,
                                                                       maxPlanes / static_cast<std::size_t>(planesPerPair_));
  for (const CPatternIdPair& pair : pairs)
    for (i32 level = 0; level < planesPerPair_; ++level)
      planes_.push_back(std::make_unique<CSeparatingPlane>(this, pair.first, pair.second, level));
  return complete;
}

// The stream holds neither keys nor a plane count, so records match planes purely by position.
// CreatePlanes must have run first, with the same compatible pairs as when the records were
// written.
void CStructDiffPattern::Serialize(Corv::CArchive& archive) {
  for (auto& plane : planes_) plane->Serialize(archive);
}

// A linear search that returns the pair's first plane, which is level 0.
i32 CStructDiffPattern::FindPlane(const CPatternId& first, const CPatternId& second) const {
  if (!IsValidPatternId(first.Code, static_cast<Corv::i16>(first.Variant)) ||
      !IsValidPatternId(second.Code, static_cast<Corv::i16>(second.Variant)))
    CORV_INTERNAL_ERROR(kSource, 203);
  for (std::size_t k = 0; k < planes_.size(); ++k)
    if (planes_[k]->GetFirstKey() == first && planes_[k]->GetSecondKey() == second) return static_cast<i32>(k);
  return -1;
}

CSeparatingPlane* CStructDiffPattern::GetPlane(const CPatternId& first, const CPatternId& second, i32 level) const {
  if (level < 0 || level >= planesPerPair_) CORV_INTERNAL_ERROR(kSource, 215);
  const i32 at = FindPlane(first, second);
  // Adding the level works because a pair's planes are stored next to each other in level order.
  // With two levels, the second pair starts at 2 and its level 1 is at 3.
  return at < 0 ? nullptr : planes_[static_cast<std::size_t>(at + level)].get();
}
