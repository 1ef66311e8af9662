/*
 * Times connected-area extraction on a line and on a character, and the accent search on a
 * character. Generators have constant seeds and images are built before the timed loop, so each
 * pass works on the same input.
 */
#include "Shared/RecTools/AccentFinder.h"
#include "Shared/RecTools/ConnectedAreas.h"

#include "support/RleFixtures.h"

#include <benchmark/benchmark.h>

namespace {

void ExtractAreas(benchmark::State& state, const CRLEImage& image) {
  for (auto _ : state) {
    // A fresh tree and extractor keep areas from piling up across passes; building and destroying
    // them is part of the measured time.
    Corv::CTree<CConnectedArea> root;
    CConnectedAreasExtractor extractor(root, image.GetWidth());
    extractor.Extract(image);
    benchmark::DoNotOptimize(extractor.GetCount());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ConnectedAreasLine(benchmark::State& state) {
  std::mt19937 rng(11);
  ExtractAreas(state, Support::LineBitmap(rng, 2000, 100).ToImage());
}
BENCHMARK(BM_ConnectedAreasLine);

void BM_ConnectedAreasCharacter(benchmark::State& state) {
  std::mt19937 rng(7);
  ExtractAreas(state, Support::AccentedCharacter(rng, 64).ToImage());
}
BENCHMARK(BM_ConnectedAreasCharacter);

void BM_AccentFinderFind(benchmark::State& state) {
  std::mt19937 rng(5);
  const CRLEImage image = Support::AccentedCharacter(rng, 64).ToImage();
  for (auto _ : state) {
    CAccentFinder finder(image, 4 * 1024);
    benchmark::DoNotOptimize(finder.Find());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AccentFinderFind);

} // namespace
