/*
 * Times four steps in preparing a character: cutting and measuring its image, scaling it to a
 * standard size, computing symbol features, and obtaining the reduced contour image through a
 * holder. The input pictures are drawn before the timed loops, and a value from each result goes
 * to DoNotOptimize so that the work is not dropped.
 */
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/STIMAGE.h"
#include "Shared/RecTools/VectorFeaturesSymbol.h"
#include "Shared/RecTools/Vectorizer.h"

#include "support/VectorFixtures.h"

#include <benchmark/benchmark.h>

namespace {

using Support::DenseBitmap;

// A 64 x 64 box: an "A" of three pen strokes in rows 10 .. 63 and a 2 x 2
// dot of the line above in rows 1 .. 2.
CRLEImage CharacterWithStrayDot() {
  DenseBitmap box(64, 64);
  Support::DrawStroke(box, 3, 61, 32, 12, 2.5);
  Support::DrawStroke(box, 32, 12, 61, 61, 2.5);
  Support::DrawStroke(box, 16, 44, 48, 44, 2.0);
  for (int y = 1; y <= 2; ++y)
    for (int x = 30; x <= 31; ++x) box.Set(x, y);
  return box.ToImage();
}

// The box has a page offset, but its size of 64 x 64 equals that of the bitmap drawn above.
const Corv::CRect kBox{100, 200, 164, 264};

void BM_ImageWithMetrics(benchmark::State& state) {
  const CRLEImage image = CharacterWithStrayDot();
  // The 2 x 2 dot has 4 black pixels. Checking that exactly these are removed makes sure the loop
  // times an image that needs the cut.
  if (CImageWithMetrics(image, kBox, 58, 40, 0x7FFFFFFF, -1).GetRemovedBlack() != 4) {
    state.SkipWithError("the stray dot is not cut");
    return;
  }
  for (auto _ : state) {
    CImageWithMetrics m(image, kBox, 58, 40, 0x7FFFFFFF, -1);
    benchmark::DoNotOptimize(m.GetUpperMetric());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ImageWithMetrics);

void BM_StandardImage(benchmark::State& state) {
  const CImageWithMetrics m(CharacterWithStrayDot(), kBox, 58, 40, 0x7FFFFFFF, -1);
  // The benchmark argument becomes the third parameter, so 0 and 7 are timed as separate runs.
  const CNormalizationParameters p{32, 32, static_cast<Corv::u32>(state.range(0))};
  for (auto _ : state) {
    CRLEImage standard = CreateStandardImage(m, p);
    benchmark::DoNotOptimize(standard.GetBody());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StandardImage)->Arg(0)->Arg(7);

void BM_SymbolFeatures(benchmark::State& state) {
  std::mt19937 rng(11);
  const CRLEImage image = Support::HandwrittenCharacter(rng, 64).ToImage();
  Corv::CPtr<CVectorImage> vector(new CVectorImage);
  {
    // Vectorizing fills the vector image once, before the loop, and the block destroys the
    // vectorizer before timing starts.
    CVectorizer vectorizer(image, 64, vector.get(), true);
    vectorizer.Vectorize();
  }
  CVectorFeaturesSymbolHolder holder;
  for (auto _ : state) {
    holder.CalculateFeatures(*vector);
    benchmark::DoNotOptimize(holder.GetFeatures()[0]);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SymbolFeatures);

void BM_HalfSizePair(benchmark::State& state) {
  DenseBitmap bitmap(100, 40);
  Support::DrawStroke(bitmap, 3, 36, 20, 3, 2.5);
  Support::DrawStroke(bitmap, 20, 3, 50, 36, 2.5);
  Support::DrawStroke(bitmap, 50, 36, 96, 4, 2.5);
  Support::DrawStroke(bitmap, 10, 20, 80, 20, 2.0);
  CImageWithMetrics m(bitmap.ToImage(), {0, 0, 100, 40}, 36, 30, 0x7FFFFFFF, -1);
  Corv::CPtr<CVectorImage> vector(new CVectorImage);
  for (auto _ : state) {
    // Constructed anew in each iteration, so no result kept by an earlier holder can shorten the
    // next turn.
    CImagesAndFeaturesHolder holder(&m, vector.get(), 3072, false);
    benchmark::DoNotOptimize(holder.GetReducedContourImage().GetTotalArea());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HalfSizePair);

} // namespace
