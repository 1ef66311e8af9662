/*
 * Times three pieces of work on one synthetic line image: the whole line creation, the slant
 * search and the gap search. Each benchmark prepares its input before the loop, so only the calls
 * inside it are timed. The last two pass x-height 60 and baseline row 90 as plain numbers, which
 * have to match Description() for the three results to describe the same line.
 */
#include "Scriptor/Scriptor/HandprintedMonospaceLine.h"
#include "Scriptor/Scriptor/LineFactory.h"

#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"

#include <benchmark/benchmark.h>

namespace {

// A 2000 x 100 line of 20 hand-print-like characters 80 pixels high.
CRLEImage HandprintLine() {
  // The fixed seed restarts the generator at the same point on each call, so all three benchmarks
  // draw from the same sequence.
  std::mt19937 rng(27);
  std::vector<int> lefts;
  for (int i = 0; i < 20; ++i) lefts.push_back(100 * i + 10);
  return Support::HandwrittenLine(rng, 2000, 100, 80, lefts);
}

CLineDescription Description() {
  CLineDescription d;
  d.XHeight = 60;
  d.BaselineRow = 90;
  d.Width = 2000;
  d.Height = 100;
  d.Flags = LINE_DESCRIPTION_MADE;
  return d;
}

void BM_CreateLine(benchmark::State& state) {
  const CRLEImage image = HandprintLine();
  const CLineDescription d = Description();
  for (auto _ : state) {
    Corv::CPtr<CLine> line = CreateLine(image, d, 0, 0, 0);
    benchmark::DoNotOptimize(line->GetSlant());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateLine)->Unit(benchmark::kMillisecond);

void BM_FindMonospaceSlant(benchmark::State& state) {
  const CRLEImage image = HandprintLine();
  for (auto _ : state) benchmark::DoNotOptimize(CHandprintedMonospaceLine::FindMonospaceSlant(image, 60, 90));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindMonospaceSlant)->Unit(benchmark::kMillisecond);

void BM_GapSearch(benchmark::State& state) {
  const CRLEImage image = HandprintLine();
  // The baseline row comes before the x-height here, the reverse of FindMonospaceSlant.
  CGapFinder finder(image, 90, 60);
  for (auto _ : state) {
    finder.Reset(image);
    finder.FindGaps();
    benchmark::DoNotOptimize(finder.GetGapCount());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GapSearch)->Unit(benchmark::kMicrosecond);

} // namespace
