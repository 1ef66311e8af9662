/*
 * Loads the pattern files of a folder and asks them how well a character fits a grapheme, lower
 * being better. Family numbers select both the file and the loaded set, with FamilyCount standing
 * for the combine set. A caller loads what it needs, collects the family estimates of a code and
 * passes them on for the combined one. A family that is not loaded answers 255 instead of failing,
 * whereas combining without its set is an error.
 */
#include "tools/trainer/StatisticalSets.h"

#include "tools/trainer/TrainingCharacter.h"

#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include "corvel/Exception.h"

namespace PatternTraining {

namespace {

constexpr const char* kSetName = "Structural";

// The old set is replaced only after Create returns, so an exception from it leaves the earlier
// set in place.
template <class Set> void LoadSet(std::unique_ptr<Set>& set, const std::filesystem::path& path) {
  set.reset(static_cast<Set*>(
      Set::Create(Corv::CString(kSetName), Corv::CUnicodeString::FromUtf8(path.string()), nullptr)));
}

} // namespace

// The order must match EFamily, with the combine set last. The index is not checked and must lie
// in 0..FamilyCount.
const char* CStatisticalSets::Extension(int family) {
  static const char* const extensions[] = {"pts", "ptv", "rseg", "ptc", "pto"};
  return extensions[family];
}

std::filesystem::path CStatisticalSets::FilePath(const std::filesystem::path& folder, int family) {
  return folder / (std::string("Handprin.") + Extension(family));
}

void CStatisticalSets::Load(int family, const std::filesystem::path& folder) {
  const std::filesystem::path path = FilePath(folder, family);
  switch (family) {
  case Raster: LoadSet(raster_, path); break;
  case Vector: LoadSet(vector_, path); break;
  case Segmented: LoadSet(segmented_, path); break;
  case Contour: LoadSet(contour_, path); break;
  default: LoadSet(combine_, path); break;
  }
}

void CStatisticalSets::LoadAll(const std::filesystem::path& folder) {
  // The inclusive bound takes in the combine set.
  for (int family = 0; family <= FamilyCount; ++family) Load(family, folder);
}

Corv::u16 CStatisticalSets::Estimate(int family, CImagesAndFeaturesHolder& holder, TGraphemeCode code) const {
  // Stays 255 unless a set below supplies a value.
  Corv::u16 e = 255;
  switch (family) {
  case Raster:
    if (raster_ && raster_->HasPatterns(code)) raster_->Estimate(holder, code, e);
    break;
  case Vector:
    if (vector_ && vector_->HasRecords(code)) vector_->Estimate(holder, code, e);
    break;
  case Segmented:
    if (segmented_) {
      // This family answers through a variant, whose estimate counts only when its flag has been
      // set.
      CRecVariant v;
      v.Code = code;
      segmented_->Estimate(v, holder);
      if (v.Has(CRecVariant::RVF_Segmented)) e = v.SegmentedEstimate;
    }
    break;
  case Contour:
    if (contour_ && contour_->HasPatterns(code)) contour_->Estimate(holder.GetContourFeatures(), code, e);
    break;
  default:
    break;
  }
  return e;
}

CStatisticalSets::CEstimates CStatisticalSets::Estimates(CImagesAndFeaturesHolder& holder, TGraphemeCode code) const {
  CEstimates e{};
  for (int family = 0; family < FamilyCount; ++family) e[family] = Estimate(family, holder, code);
  return e;
}

Corv::u16 CStatisticalSets::Combined(TGraphemeCode code, const CEstimates& estimates) const {
  if (!combine_) CORV_INTERNAL_ERROR("tools/trainer/StatisticalSets", __LINE__);
  // A fresh variant per call, so no earlier combined value can be carried over.
  CRecVariant v = VariantWithEstimates(code, estimates);
  combine_->EnsureCombinedEstimate(v);
  return v.CombinedEstimate;
}

// All four flags are set unconditionally, so a 255 from an absent family enters the combination
// like a real estimate.
CRecVariant VariantWithEstimates(TGraphemeCode code, const CStatisticalSets::CEstimates& estimates) {
  CRecVariant v;
  v.Code = code;
  v.RasterEstimate = estimates[CStatisticalSets::Raster];
  v.VectorEstimate = estimates[CStatisticalSets::Vector];
  v.SegmentedEstimate = estimates[CStatisticalSets::Segmented];
  v.ContourEstimate = estimates[CStatisticalSets::Contour];
  v.Flags = CRecVariant::RVF_Raster | CRecVariant::RVF_Vector | CRecVariant::RVF_Segmented | CRecVariant::RVF_Contour;
  return v;
}

} // namespace PatternTraining
