/*
 * Measures how long it takes to build contours from a character-sized and a line-sized image drawn
 * from fixed seeds.
 */
#include "Shared/RecTools/ContourImage.h"

#include "support/RleFixtures.h"

#include <benchmark/benchmark.h>

namespace {

void Contourize(benchmark::State& state, const CRLEImage& image) {
  for (auto _ : state) {
    // Building and destroying the contours both fall inside the timed loop.
    CContourImage contours(image, true);
    benchmark::DoNotOptimize(contours.GetTotalArea());
  }
}

void BM_ContourizeCharacter(benchmark::State& state) {
  std::mt19937 rng(3);
  // A 64 x 64 character-like image: one line blob picture cut to a square.
  CRLEImage image = Support::LineBitmap(rng, 64, 64).ToImage();
  Contourize(state, image);
}
BENCHMARK(BM_ContourizeCharacter);

void BM_ContourizeLine(benchmark::State& state) {
  std::mt19937 rng(4);
  CRLEImage image = Support::LineBitmap(rng, 2000, 100).ToImage();
  Contourize(state, image);
  // Counts pixels as items, 200,000 for each iteration.
  state.SetItemsProcessed(state.iterations() * 2000 * 100);
}
BENCHMARK(BM_ContourizeLine);

} // namespace
