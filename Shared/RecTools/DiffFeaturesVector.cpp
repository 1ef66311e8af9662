// The pairwise features object.
//
//   construction  structural hypotheses, estimate completion, default features
//   features      AddFeature and the other encodings, AddUndefinedFeature
//   pair terms    PairRecord, DiffRasterWeights, DiffVectorWeights,
//                 DiffContourWeights, DiffStructWeights
//   diff levels   RasterRecognizerDiffLevel, VectorRecognizerDiffLevel and
//                 their Can... tests
#include "Shared/RecTools/DiffFeaturesVector.h"

#include "Shared/RecTools/AdditionalPatternsContainer.h"
#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/DefaultDiffPatternFeatures.h"
#include "Shared/RecTools/RasterPatterns.h"
#include "Shared/RecTools/StructuralHypothesisAccessor.h"
#include "Shared/RecTools/VectorPatterns.h"
#include "Toolvane/FixedLog.h"
#include "Toolvane/Int32Arithmetic.h"

#include "corvel/Exception.h"

using Corv::i32;

namespace {

constexpr const char* kSource = "RecTools\\DiffFeaturesVector";

} // namespace

// Keeps the addresses of both alternatives, the holder and the container, so all four must outlive
// this object.
CDiffFeatures::CDiffFeatures(CRecVariant& first, CRecVariant& second, CImagesAndFeaturesHolder& holder,
                             const CAdditionalPatternsContainer& container, IDiffFeaturesDelegate* delegate,
                             bool hasPatternData)
    : first_(&first), second_(&second), holder_(&holder), container_(&container), delegate_(delegate),
      hasPatternData_(hasPatternData) {
  firstHypothesis_ = GetStructuralHypothesis(first).Hypothesis;
  secondHypothesis_ = GetStructuralHypothesis(second).Hypothesis;
  if (hasPatternData_) {
    for (CRecVariant* v : {first_, second_}) container.EnsureRasterEstimate(*v, holder);
    for (CRecVariant* v : {first_, second_}) container.EnsureVectorEstimate(*v, holder);
    for (CRecVariant* v : {first_, second_}) container.EnsureContourEstimate(*v, holder);
    for (CRecVariant* v : {first_, second_}) container.EnsureSegmentedEstimate(*v, holder);
    // The combine set is asked for only after the four family estimates, so when it is missing the
    // error comes with those estimates already completed.
    const CCombinePatterns& combine = container.RequireCombine();
    for (CRecVariant* v : {first_, second_}) combine.EnsureCombinedEstimate(*v);
  }
  if (delegate_ == nullptr) {
    // This does not depend on hasPatternData_: without a delegate the container needs its raster
    // and vector sets in either case.
    const CDefaultDiffPatternFeatures defaults(first, second, holder, container);
    // The factor brings whole numbers to the 10-bit fixed point of the other features: 4 is stored
    // as 4096. A 16-bit value times 1024 fits in 32 bits.
    for (i32 k = 0; k < DEFAULT_DIFF_FEATURE_COUNT; ++k) Append(defaults[k] * 1024);
  }
}

bool CDiffFeatures::AddFixedNumberFeature(CFixedNumber value) {
  // The shift is done unsigned, so high bits drop out without signed overflow. 1.5 has the raw
  // value 1536 and gives 393216; from 8192.0 up the result no longer fits and wraps.
  return Append(static_cast<i32>(static_cast<Corv::u32>(value.Raw()) << 8));
}

bool CDiffFeatures::AddAngleFeature(CFixedNumber angle) {
  // The product is formed in 64 bits because raw x 256 can exceed 32 bits before the division
  // brings it down. 45 degrees is raw 46080 and gives 131072, that is 128.0.
  return Append(static_cast<i32>(static_cast<Corv::i64>(angle.Raw()) * 256 / 90));
}

bool CDiffFeatures::AddLogFeature(double x) {
  // An x smaller in magnitude than 1/1024 truncates to 0 before the logarithm is taken.
  return Append(FixedLog2(Toolvane::TruncateToInt32(x * 1024.0)));
}

const CCombineDiffPattern& CDiffFeatures::PairRecord() const {
  if (!hasPatternData_) CORV_INTERNAL_ERROR(kSource, 73);
  const CCombinePatterns& combine = container_->RequireCombine();
  const TGraphemeCode a = first_->Code;
  const TGraphemeCode b = second_->Code;
  // Equal codes are refused too, and with a not negative and below b, both are known to be
  // non-negative. The test comes before the choice of record, so a wrong order fails even for a
  // pair that would get the default record.
  if (a >= b || a < 0) CORV_INTERNAL_ERROR("RecTools\\CombinePatterns", 133);
  // A pair has its own record only if both codes are valid and both have a pattern in the set; one
  // missing side is enough to fall back to the default pair.
  if (IsValidGrapheme(a) && IsValidGrapheme(b) && combine.HasPattern(a) && combine.HasPattern(b))
    return combine.GetPair(a, b);
  return combine.GetDefaultPair();
}

// The member pointers choose which estimate and which term are used, so one body serves the
// raster, vector and contour families. The early return comes before PairRecord, so the order of
// the codes is checked only when both alternatives carry the estimate. The sign is turned round: a
// term value of 12 is returned as -12.
i32 CDiffFeatures::PairTermValue(Corv::u16 flag, Corv::u16 CRecVariant::*estimate,
                                 CCombineEstimateTerm CCombineDiffPattern::*term) const {
  if (!hasPatternData_ || !first_->Has(flag) || !second_->Has(flag)) return 0;
  return -(PairRecord().*term).Value(first_->*estimate, second_->*estimate);
}

i32 CDiffFeatures::DiffRasterWeights() {
  if (delegate_ != nullptr) return delegate_->DiffRasterWeights();
  return PairTermValue(CRecVariant::RVF_Raster, &CRecVariant::RasterEstimate, &CCombineDiffPattern::RasterTerm);
}

i32 CDiffFeatures::DiffVectorWeights() {
  if (delegate_ != nullptr) return delegate_->DiffVectorWeights();
  return PairTermValue(CRecVariant::RVF_Vector, &CRecVariant::VectorEstimate, &CCombineDiffPattern::VectorTerm);
}

CFixedNumber CDiffFeatures::DiffContourWeights() {
  if (delegate_ != nullptr) return delegate_->DiffContourWeights();
  const i32 value =
      PairTermValue(CRecVariant::RVF_Contour, &CRecVariant::ContourEstimate, &CCombineDiffPattern::ContourTerm);
  // A term value of 3 becomes 3072, which is 3.0 in fixed point; going through unsigned keeps the
  // shift defined for negative values.
  return static_cast<i32>(static_cast<Corv::u32>(value) << 10);
}

CFixedNumber CDiffFeatures::DiffStructWeights() {
  if (delegate_ != nullptr) return delegate_->DiffStructWeights();
  // The accessor is asked again because the constructor keeps only the hypothesis pointers, not
  // the qualities. A positive difference favours the first alternative: qualities 0.8 and 0.2 give
  // about 2.
  return GetStructuralHypothesis(*first_).Quality.Log2() - GetStructuralHypothesis(*second_).Quality.Log2();
}

i32 CDiffFeatures::RasterRecognizerDiffLevel() {
  if (delegate_ != nullptr) return delegate_->RasterRecognizerDiffLevel();
  // The delegate is asked before this test, so it can answer even for an object built without
  // pattern data.
  if (!hasPatternData_) CORV_INTERNAL_ERROR(kSource, 94);
  for (CRecVariant* v : {first_, second_}) container_->EnsureRasterEstimate(*v, *holder_);
  return container_->GetRasterDiffLevel(*holder_, *first_, *second_);
}

i32 CDiffFeatures::VectorRecognizerDiffLevel() {
  if (delegate_ != nullptr) return delegate_->VectorRecognizerDiffLevel();
  if (!hasPatternData_) CORV_INTERNAL_ERROR(kSource, 109);
  for (CRecVariant* v : {first_, second_}) container_->EnsureVectorEstimate(*v, *holder_);
  return container_->GetVectorDiffLevel(*holder_, *first_, *second_);
}

// Missing pattern data gives false here but an internal error in RasterRecognizerDiffLevel, so a
// caller can test with this first. No estimate is completed by the call itself.
bool CDiffFeatures::CanCalculateRasterRecognizerDiffLevel() {
  if (delegate_ != nullptr) return delegate_->CanCalculateRasterRecognizerDiffLevel();
  if (!hasPatternData_) return false;
  return container_->RequireRaster().CanCompareAlternatives(*first_, *second_, *holder_);
}

bool CDiffFeatures::CanCalculateVectorRecognizerDiffLevel() {
  if (delegate_ != nullptr) return delegate_->CanCalculateVectorRecognizerDiffLevel();
  // RequireVector is reached only with pattern data, as in the raster test.
  if (!hasPatternData_) return false;
  return container_->RequireVector().CanCompareAlternatives(*first_, *second_, *holder_);
}
