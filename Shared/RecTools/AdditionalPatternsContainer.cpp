/*
 * Loads the pattern families of one set and serves estimates, confidences and comparisons from
 * them. Create and CreateFiltered fill the handles and then call Initialize, which checks each
 * needed family and keeps a plain typed pointer into its handle's set, so the pointers are good
 * only while the handles are held. Estimates are stored in the variant itself under a flag, and
 * the confidence getters ensure the estimate before they read it. Used before a set is loaded, the
 * operations end in an internal error, while the plain getters give null.
 */
#include "Shared/RecTools/AdditionalPatternsContainer.h"

#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/ContourPatterns.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/RasterPatterns.h"
#include "Shared/RecTools/SegmentedRoughPatterns.h"
#include "Shared/RecTools/VectorPatterns.h"

#include "corvel/Exception.h"


using Corv::i32;

namespace {

constexpr const char* kSource = "RecTools\\AdditionalPatternsContainer";

// The order must match the family enum, since Create uses one index for both the name and the
// handle. The three families common to all sets come first because FamiliesOfSet cuts the list
// after them.
const char* const kKinds[] = {PATTERNS_KIND_RASTER, PATTERNS_KIND_VECTOR, PATTERNS_KIND_CONTOUR,
                              PATTERNS_KIND_SEGMENTED_CONTOUR_ROUGH, PATTERNS_KIND_COMBINE};

// The handle's set as family T: a missing handle is "Object" line 344, a set
// of another family the given line.
template <class T> const T* Typed(const Corv::CPtr<CPatternsHandle>& handle, int line) {
  if (!handle) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 344);
  const T* typed = dynamic_cast<const T*>(&handle->GetPatterns());
  if (typed == nullptr) CORV_INTERNAL_ERROR(kSource, line);
  return typed;
}

} // namespace

int CAdditionalPatternsContainer::FamiliesOfSet() const {
  // SegmentedFamily serves as a count here: raster, vector and contour have the values 0 to 2, so
  // its value 3 is the number of families before it.
  return setName_ == Corv::CString(PATTERNS_SET_HANDPRINTED) ? FamilyCount : SegmentedFamily;
}

void CAdditionalPatternsContainer::Create(const Corv::CString& setName, const CGridSet& graphemes) {
  setName_ = setName;
  CGridSet missing = SharedGraphemeSets().AllGraphemes;
  missing -= graphemes;
  const CPatternList list(graphemes);
  // When no grapheme is missing, a null list is passed in place of a full one.
  const CPatternList* admitted = missing.IsEmpty() ? nullptr : &list;
  CPatternsManager* manager = GetPatternsManager();
  // Without a manager the handles are set empty, and Initialize then raises its error for the
  // missing raster handle.
  for (int k = 0; k < FamiliesOfSet(); ++k)
    handles_[k] = manager != nullptr ? manager->GetPatternsHandle(Corv::CString(kKinds[k]), setName_, admitted)
                                     : Corv::CPtr<CPatternsHandle>();
  Initialize();
}

void CAdditionalPatternsContainer::CreateFiltered(const CAdditionalPatternsContainer& source,
                                                  const CGridSet& graphemes) {
  setName_ = source.setName_;
  const CPatternList list(graphemes);
  // Runs over all five slots, as an empty handle in the source just stays empty; the copied name
  // makes Initialize demand the same families as in the source.
  for (int k = 0; k < FamilyCount; ++k)
    handles_[k] = source.handles_[k] ? source.handles_[k]->CreateFiltered(list) : Corv::CPtr<CPatternsHandle>();
  Initialize();
}

void CAdditionalPatternsContainer::Initialize() {
  raster_ = Typed<CRasterPatterns>(handles_[RasterFamily], 36);
  vector_ = Typed<CVectorPatterns>(handles_[VectorFamily], 36);
  contour_ = Typed<CContourPatterns>(handles_[ContourFamily], 36);
  // Cleared because the container can be filled again: going from "Handprinted" to a set of three
  // families would otherwise leave both pointers on the former set.
  segmented_ = nullptr;
  combine_ = nullptr;
  if (FamiliesOfSet() == FamilyCount) {
    segmented_ = Typed<CSegmentedRoughPatterns>(handles_[SegmentedFamily], 43);
    combine_ = Typed<CCombinePatterns>(handles_[CombineFamily], 43);
  }
}

const CRasterPatterns& CAdditionalPatternsContainer::RequireRaster() const {
  if (raster_ == nullptr) CORV_INTERNAL_ERROR(kSource, 102);
  return *raster_;
}

const CVectorPatterns& CAdditionalPatternsContainer::RequireVector() const {
  if (vector_ == nullptr) CORV_INTERNAL_ERROR(kSource, 108);
  return *vector_;
}

const CCombinePatterns& CAdditionalPatternsContainer::RequireCombine(int line) const {
  if (combine_ == nullptr) CORV_INTERNAL_ERROR(kSource, line);
  return *combine_;
}

void CAdditionalPatternsContainer::EnsureRasterEstimate(CRecVariant& v, CImagesAndFeaturesHolder& holder) const {
  const CRasterPatterns& raster = RequireRaster();
  // A variant that already carries the estimate is not computed again. One whose grapheme has no
  // patterns is left unchanged with the flag clear, which GetRasterConfidence turns into 0.
  if (v.Has(CRecVariant::RVF_Raster) || !raster.HasPatterns(v.Code)) return;
  v.SetRasterVariant(raster.Estimate(holder, v.Code, v.RasterEstimate));
  v.Flags |= CRecVariant::RVF_Raster;
}

void CAdditionalPatternsContainer::EnsureVectorEstimate(CRecVariant& v, CImagesAndFeaturesHolder& holder) const {
  const CVectorPatterns& vector = RequireVector();
  // The code is checked for validity before it is used to look up records.
  if (v.Has(CRecVariant::RVF_Vector) || !IsValidGrapheme(v.Code) || !vector.HasRecords(v.Code)) return;
  v.VectorVariant = vector.Estimate(holder, v.Code, v.VectorEstimate);
  v.Flags |= CRecVariant::RVF_Vector;
}

void CAdditionalPatternsContainer::EnsureContourEstimate(CRecVariant& v, CImagesAndFeaturesHolder& holder) const {
  // Only the presence of the set is checked here; whether the variant still needs an estimate is
  // left to the family.
  if (contour_ == nullptr) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 344);
  contour_->EnsureEstimate(v, holder);
}

void CAdditionalPatternsContainer::EnsureSegmentedEstimate(CRecVariant& v, CImagesAndFeaturesHolder& holder) const {
  if (segmented_ == nullptr) CORV_INTERNAL_ERROR(kSource, 43);
  segmented_->Estimate(v, holder);
}

i32 CAdditionalPatternsContainer::GetRasterConfidence(CImagesAndFeaturesHolder& holder, CRecVariant& v) const {
  EnsureRasterEstimate(v, holder);
  // The flag and not the estimate's value tells whether there is an estimate. The variant is
  // changed by this call, so a second one finds the estimate in place.
  return CarriedEstimateConfidence(v.Has(CRecVariant::RVF_Raster), v.RasterEstimate);
}

i32 CAdditionalPatternsContainer::GetVectorConfidence(CImagesAndFeaturesHolder& holder, CRecVariant& v) const {
  EnsureVectorEstimate(v, holder);
  return CarriedEstimateConfidence(v.Has(CRecVariant::RVF_Vector), v.VectorEstimate);
}

i32 CAdditionalPatternsContainer::GetContourConfidence(CImagesAndFeaturesHolder& holder, CRecVariant& v) const {
  EnsureContourEstimate(v, holder);
  return CarriedEstimateConfidence(v.Has(CRecVariant::RVF_Contour), v.ContourEstimate);
}

i32 CAdditionalPatternsContainer::GetRasterDiffLevel(CImagesAndFeaturesHolder& holder, const CRecVariant& a,
                                                     const CRecVariant& b) const {
  return RequireRaster().GetDiffLevel(a, b, holder);
}

i32 CAdditionalPatternsContainer::GetVectorDiffLevel(CImagesAndFeaturesHolder& holder, const CRecVariant& a,
                                                     const CRecVariant& b) const {
  const i32 level = RequireVector().CompareAlternatives(a, b, holder);
  // A pair without a diff pattern thus looks to callers the same as a pair whose level is 0.
  return level == VECTOR_NO_LEVEL ? 0 : level;
}

void CAdditionalPatternsContainer::RecognizeCombined(CImagesAndFeaturesHolder& holder, CRecVariants& out,
                                                     const CGridSet& candidates) const {
  RequireCombine(173).Recognize(holder, out, candidates);
}

void CAdditionalPatternsContainer::VoteCombined(CImagesAndFeaturesHolder& holder, CRecVariants& variants) const {
  RequireCombine(173).ReorderByVotes(variants, holder);
}
