#include "support/DigitGlyphFixtures.h"

#include "support/RasterFixtures.h"
#include "support/RleFixtures.h"
#include "support/TrainingFixtures.h"

#include "tools/trainer/FixedPatternSets.h"
#include "tools/trainer/PatternTrainer.h"

#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ContourPatterns.h"
#include "Shared/RecTools/ErrorPatterns.h"
#include "Shared/RecTools/RasterPatterns.h"
#include "Shared/RecTools/SegmentedRoughPatterns.h"
#include "Shared/RecTools/StructCode.h"
#include "Shared/RecTools/StructPatternsSelection.h"
#include "Shared/RecTools/VectorPatterns.h"

#include <random>

namespace Support {

CDigitLine DigitLine(unsigned seed, const std::string& digits, int size, EDigitLayout layout, int gap) {
  std::mt19937 rng(seed);
  const int margin = size / 2;
  const int pitch = layout == EDigitLayout::CombCells ? size * 3 / 2 : size + gap;
  const int width = 2 * margin + pitch * static_cast<int>(digits.size());
  const int height = 2 * size;
  DenseBitmap line(width, height);
  CDigitLine out;
  int x = margin;
  for (char d : digits) {
    const DenseBitmap glyph = DenseBitmap::FromImage(SyntheticDigit(rng, d, size), size, size);
    const int left = layout == EDigitLayout::CombCells ? x + (pitch - size) / 2 : x;
    for (int y = 0; y < size; ++y)
      for (int gx = 0; gx < size; ++gx)
        if (glyph.Get(gx, y)) line.Set(left + gx, size / 2 + y);
    out.Boxes.push_back(layout == EDigitLayout::CombCells ? Corv::CRect{x, 0, x + pitch, height}
                                                          : Corv::CRect{left, size / 2, left + size, size / 2 + size});
    x += pitch;
  }
  out.Image = line.ToImage();
  out.BaseLine = size / 2 + size;
  out.XHeight = size;
  return out;
}

CHandprintedTestSet::CHandprintedTestSet(const std::filesystem::path& folder, unsigned seed, int perDigit,
                                         int size) {
  std::mt19937 rng(seed);
  PatternTraining::TrainStatisticalPatterns(SyntheticDigitSet(rng, perDigit, size), folder);
  Serve(folder);
}

CHandprintedTestSet::CHandprintedTestSet(const std::filesystem::path& folder) { Serve(folder); }

void CHandprintedTestSet::Serve(const std::filesystem::path& folder) {
  struct CFamily {
    const char* Kind;
    const char* Extension;
    TCreatePatternsFunction Create;
  } families[] = {{"Raster", "pts", CRasterPatterns::Create},
                  {"Contour", "ptc", CContourPatterns::Create},
                  {"SegmentedContourRough", "rseg", CSegmentedRoughPatterns::Create},
                  {"Vector", "ptv", CVectorPatterns::Create},
                  {"Combine", "pto", CCombinePatterns::Create}};
  for (const CFamily& f : families) {
    const auto bytes = ReadFileBytes(folder / (std::string("Handprin.") + f.Extension));
    Handles[f.Kind] = new CFixedPatternsHandle(CreatePatternsFromBytes(bytes, f.Create, f.Extension));
  }
  PatternTraining::WriteFixedPatternSets(folder);
  // Each set is made after the sets it fetches.
  struct CCompanion {
    const char* Kind;
    const char* SetName;
    const char* File;
    TCreatePatternsFunction Create;
  } companions[] = {{PATTERNS_KIND_STRUCT_CODE, PATTERNS_SET_HANDPRINTED, "Handprin.spt", CStructCode::Create},
                    {PATTERNS_KIND_STRUCTURAL, PATTERNS_SET_HANDPRINTED, "Handprin.str", CStructPatternsSelection::Create},
                    {PATTERNS_KIND_STRUCT_CODE, PATTERNS_SET_ERASURE, "Erasure.spt", CStructCode::Create},
                    {PATTERNS_KIND_STRUCTURAL, PATTERNS_SET_ERASURE, "Erasure.str", CStructPatternsSelection::Create},
                    {PATTERNS_KIND_STRUCT_CODE, PATTERNS_SET_CHECKMARK, "Checkmark.spt", CStructCode::Create},
                    {PATTERNS_KIND_ERROR, PATTERNS_SET_HANDPRINTED, "Handprin.pte", CErrorPatterns::Create}};
  for (const CCompanion& c : companions) {
    const std::filesystem::path file = folder / c.File;
    const std::string extension = file.extension().string().substr(1);
    Corv::CPtr<CPatternsHandle> handle = new CFixedPatternsHandle(
        CreatePatternsFromBytes(ReadFileBytes(file), c.Create, extension.c_str(), nullptr, c.SetName));
    if (std::string(c.SetName) == PATTERNS_SET_HANDPRINTED) Handles[c.Kind] = handle;
    else namedSets_[std::string(c.Kind) + "/" + c.SetName] = handle;
  }
}

Corv::CPtr<CPatternsHandle> CHandprintedTestSet::GetPatternsHandle(const Corv::CString& kind,
                                                                   const Corv::CString& setName,
                                                                   const CPatternList* list) {
  const std::string set(setName.c_str());
  if (set == PATTERNS_SET_ERASURE || set == PATTERNS_SET_CHECKMARK) {
    const auto found = namedSets_.find(std::string(kind.c_str()) + "/" + set);
    if (found != namedSets_.end()) return found->second;
    if (set == PATTERNS_SET_CHECKMARK) return nullptr;
  }
  // The erasure sets read the "Handprinted" families.
  return CFixedPatternsManager::GetPatternsHandle(kind, setName, list);
}

} // namespace Support
