// The statistical sets of a folder as their loaders read them ("Handprin.pts",
// ".ptv", ".rseg", ".ptc" and ".pto"), and what each family and the combine
// set make of one character: the trainer scores its candidates with it, the
// accuracy program and tests read digits with it.
#pragma once

#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ContourPatterns.h"
#include "Shared/RecTools/RasterPatterns.h"
#include "Shared/RecTools/SegmentedRoughPatterns.h"
#include "Shared/RecTools/VectorPatterns.h"

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

namespace PatternTraining {

class CStatisticalSets {
public:
  enum EFamily { Raster, Vector, Segmented, Contour, FamilyCount };
  // The families' estimates in the order above.
  using CEstimates = std::array<Corv::u16, FamilyCount>;

  // "pts", "ptv", "rseg", "ptc"; "pto" for FamilyCount (the combine set).
  static const char* Extension(int family);
  static std::filesystem::path FilePath(const std::filesystem::path& folder, int family);

  // Reads the family's file (FamilyCount: the combine set) of the folder,
  // replacing the set read before; the loader's errors pass.
  void Load(int family, const std::filesystem::path& folder);
  void LoadAll(const std::filesystem::path& folder);

  // The family's estimate of the grapheme, 255 without the set or patterns.
  Corv::u16 Estimate(int family, CImagesAndFeaturesHolder& holder, TGraphemeCode code) const;
  CEstimates Estimates(CImagesAndFeaturesHolder& holder, TGraphemeCode code) const;
  // The combine set's estimate of the estimates (the set must be read).
  Corv::u16 Combined(TGraphemeCode code, const CEstimates& estimates) const;

private:
  std::unique_ptr<CRasterPatterns> raster_;
  std::unique_ptr<CVectorPatterns> vector_;
  std::unique_ptr<CSegmentedRoughPatterns> segmented_;
  std::unique_ptr<CContourPatterns> contour_;
  std::unique_ptr<CCombinePatterns> combine_;
};

// An alternative of the code carrying the four estimates with their flags.
CRecVariant VariantWithEstimates(TGraphemeCode code, const CStatisticalSets::CEstimates& estimates);

// The rank (0 best) of the own grapheme's score among the scores of every
// code, ties counting against it; codes.size() when the own code is absent.
template <class Score>
std::size_t RankOf(TGraphemeCode own, const std::vector<TGraphemeCode>& codes, Score&& score) {
  std::size_t at = codes.size();
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == own) at = i;
  if (at == codes.size()) return at;
  const auto mine = score(at);
  std::size_t rank = 0;
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (i != at && score(i) <= mine) ++rank;
  return rank;
}

} // namespace PatternTraining
