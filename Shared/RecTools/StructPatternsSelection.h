// The "Structural" pattern kind (files "str"): the structural pattern set of
// one set name together with the other families of that name (raster,
// vector, contour, and for "Handprinted" segmented rough and combine). A
// selection read from a file owns its set; a filtered copy shares it by a
// count, so the set lives as long as any selection over it.
#pragma once

#include "Shared/RecTools/AdditionalPatternsContainer.h"
#include "Shared/RecTools/StructPatternSet.h"

#include <memory>

class CStructPatternsSelection : public CPatterns {
public:
  // The kind's create function: the container's families, then the set
  // (with its structural code), then the file. Errors as
  // CStructPatternSet::Read, naming the file.
  static CPatterns* Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                           const CPatternList* list);
  ~CStructPatternsSelection() override;

  // A selection sharing this set, with the intersection of the lists (the
  // "@All" list for none) and the container's filtered copies.
  CPatterns* CreateFiltered(const CPatternList& list) const override;
  // The structural code's graphemes.
  void GetGraphemes(CGridSet& graphemes) const override;

  // Internal error "RecTools\StructPatternsSelection" line 73 without a set.
  const CStructPatternSet& GetStructPatternSet() const;
  const CAdditionalPatternsContainer& GetAdditionalPatterns() const { return additional_; }
  const CPatternList& GetPatternList() const { return list_; }
  bool OwnsSet() const { return ownsSet_; }

  // round(q x 100); q outside 0..1 is internal error
  // "RecTools\StructPatternSet" line 141.
  Corv::i32 QualityToWeight(CQuality q) const;
  // The confidence of the curve value of a weight.
  Corv::i32 WeightToConfidence(Corv::i32 weight, TGraphemeCode code) const;

  static void Register();
  static void Unregister();

private:
  CStructPatternsSelection(const CPatternList& list);

  std::shared_ptr<const CStructPatternSet> set_;
  bool ownsSet_ = false;
  CPatternList list_;
  CAdditionalPatternsContainer additional_;
};
