// A patterns manager double that hands out sets made in the test by kind,
// for combine sets to fetch their four other families from.
#pragma once

#include "Shared/RecTools/PatternsManager.h"

#include <map>
#include <memory>
#include <string>

namespace Support {

class CFixedPatternsHandle : public CPatternsHandle {
public:
  explicit CFixedPatternsHandle(CPatterns* patterns, bool givesFilteredCopies = false)
      : GivesFilteredCopies(givesFilteredCopies), patterns_(patterns) {}
  CPatterns& GetPatterns() override { return *patterns_; }
  // A handle of the set's filtered copy when GivesFilteredCopies, else none.
  Corv::CPtr<CPatternsHandle> CreateFiltered(const CPatternList& list) override {
    if (!GivesFilteredCopies) return nullptr;
    return new CFixedPatternsHandle(patterns_->CreateFiltered(list), true);
  }
  void Reserved4(void*) override {}
  void Reserved5(void*) override {}

  bool GivesFilteredCopies;

private:
  std::unique_ptr<CPatterns> patterns_;
};

class CFixedPatternsManager : public CPatternsManager {
public:
  // Kind name -> handle; other kinds get none.
  std::map<std::string, Corv::CPtr<CPatternsHandle>> Handles;
  Corv::CPtr<CPatternsHandle> GetPatternsHandle(const Corv::CString& kind, const Corv::CString&,
                                                const CPatternList*) override {
    const auto found = Handles.find(std::string(kind.c_str()));
    return found == Handles.end() ? nullptr : found->second;
  }
  // The writing styles the manager gives; none unless a test sets them.
  const CWritingStyleList* Styles = nullptr;
  const CWritingStyleList* GetWritingStyles() override { return Styles; }
  // Synthetic raster, vector, contour and segmented sets of the first
  // graphemes valid codes, variants patterns each.
  void AddSyntheticFamilies(unsigned seed, int graphemes, int variants);
};

} // namespace Support
