#include "support/DigitGlyphFixtures.h"

#include "support/RasterFixtures.h"
#include "support/RleFixtures.h"
#include "support/TrainingFixtures.h"

#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ContourPatterns.h"
#include "Shared/RecTools/RasterPatterns.h"
#include "Shared/RecTools/SegmentedRoughPatterns.h"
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
}

} // namespace Support
