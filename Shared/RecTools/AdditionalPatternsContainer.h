// The pattern families that stand beside the structural descriptions of one
// pattern set: raster, vector and contour always, segmented rough and combine
// for "Handprinted". The container keeps their handles alive and offers the
// few operations its users call on them; every computation is the family's.
#pragma once

#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/PatternsManager.h"
#include "Shared/RecTools/RECRESLT.h"

class CCombinePatterns;
class CContourPatterns;
class CImagesAndFeaturesHolder;
class CRasterPatterns;
class CSegmentedRoughPatterns;
class CVectorPatterns;

class CAdditionalPatternsContainer {
public:
  // An empty name and no families.
  CAdditionalPatternsContainer() = default;

  // Asks the patterns manager for "Raster", "Vector" and "Contour" of the set
  // (and "SegmentedContourRough" and "Combine" for "Handprinted"), with a
  // pattern list of the graphemes when they are not all graphemes, then
  // Initialize.
  void Create(const Corv::CString& setName, const CGridSet& graphemes);
  // The source's name, and its handles' filtered copies for the graphemes;
  // only handles that give filtered copies can serve here.
  void CreateFiltered(const CAdditionalPatternsContainer& source, const CGridSet& graphemes);
  // Takes the typed sets from the handles. Internal errors: a raster, vector
  // or contour handle missing ("Object" line 344) or of another family (line
  // 36); for "Handprinted" the same of segmented rough and combine (line 43).
  void Initialize();

  const Corv::CString& GetSetName() const { return setName_; }
  // Null when the family is absent.
  const CRasterPatterns* GetRasterPatterns() const { return raster_; }
  const CVectorPatterns* GetVectorPatterns() const { return vector_; }
  const CContourPatterns* GetContourPatterns() const { return contour_; }
  const CSegmentedRoughPatterns* GetSegmentedPatterns() const { return segmented_; }
  const CCombinePatterns* GetCombinePatterns() const { return combine_; }
  // The sets that must exist: internal errors raster line 102, vector line
  // 108, combine line 120.
  const CRasterPatterns& RequireRaster() const;
  const CVectorPatterns& RequireVector() const;
  const CCombinePatterns& RequireCombine(int line = 120) const;

  // Give the variant the family's estimate when it lacks it and the family
  // knows its grapheme (raster: codes below 3000), setting the flag.
  void EnsureRasterEstimate(CRecVariant& v, CImagesAndFeaturesHolder& holder) const;
  void EnsureVectorEstimate(CRecVariant& v, CImagesAndFeaturesHolder& holder) const;
  void EnsureContourEstimate(CRecVariant& v, CImagesAndFeaturesHolder& holder) const;
  // The segmented set must exist (internal error line 43).
  void EnsureSegmentedEstimate(CRecVariant& v, CImagesAndFeaturesHolder& holder) const;

  // QualityToConfidence (0..55) of the ensured estimate; 0 when the variant
  // still has none.
  Corv::i32 GetRasterConfidence(CImagesAndFeaturesHolder& holder, CRecVariant& v) const;
  Corv::i32 GetVectorConfidence(CImagesAndFeaturesHolder& holder, CRecVariant& v) const;
  Corv::i32 GetContourConfidence(CImagesAndFeaturesHolder& holder, CRecVariant& v) const;

  // The family's diff level of the pair, 0 where it has no diff pattern.
  Corv::i32 GetRasterDiffLevel(CImagesAndFeaturesHolder& holder, const CRecVariant& a, const CRecVariant& b) const;
  Corv::i32 GetVectorDiffLevel(CImagesAndFeaturesHolder& holder, const CRecVariant& a, const CRecVariant& b) const;

  // The combine set's best candidates (internal error line 173 without one).
  void RecognizeCombined(CImagesAndFeaturesHolder& holder, CRecVariants& out, const CGridSet& candidates) const;
  // With two variants or more: the pairwise vote, the first keeping the best
  // quality it had (internal error line 173 without a combine set).
  void VoteCombined(CImagesAndFeaturesHolder& holder, CRecVariants& variants) const;

private:
  enum { RasterFamily, VectorFamily, ContourFamily, SegmentedFamily, CombineFamily, FamilyCount };
  // The families this set asks for: three, or five for "Handprinted".
  int FamiliesOfSet() const;

  Corv::CString setName_;
  Corv::CPtr<CPatternsHandle> handles_[FamilyCount];
  const CRasterPatterns* raster_ = nullptr;
  const CVectorPatterns* vector_ = nullptr;
  const CContourPatterns* contour_ = nullptr;
  const CSegmentedRoughPatterns* segmented_ = nullptr;
  const CCombinePatterns* combine_ = nullptr;
};
