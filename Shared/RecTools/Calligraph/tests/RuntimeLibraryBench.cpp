// The hot routines of the run-time library over 10,000 random points and
// segments of a 64 x 64 character.
#include "Shared/RecTools/Calligraph/LanguageCompilation.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int COUNT = 10000;

struct CSample {
  CImagePoint point;
  CImageSegment segment;  // never point-like
};

// Built once, on the first call, and shared by the benchmarks, so filling the samples adds nothing
// to later runs. The fixed seed gives each run of the program the same points, which keeps timings
// comparable.
const std::vector<CSample>& Samples() {
  static const std::vector<CSample> samples = [] {
    std::mt19937 rng(19);
    // Both bounds are included, so coordinates run from 0 to 63.
    std::uniform_int_distribution<int> c(0, 63);
    std::vector<CSample> v(COUNT);
    for (CSample& s : v) {
      s.point = {c(rng), c(rng)};
      // Draws again until the two ends differ, which keeps the promise made at the field.
      do s.segment = {{c(rng), c(rng)}, {c(rng), c(rng)}};
      while (s.segment.source == s.segment.dest);
    }
    return v;
  }();
  return samples;
}

// One pass of the state loop covers all samples, so the item count is passes times 10,000 and the
// reported rate is per call of f. DoNotOptimize keeps the compiler from dropping a call whose
// result goes unused.
template <class F> void Run(benchmark::State& state, F&& f) {
  const auto& samples = Samples();
  for (auto _ : state)
    for (const CSample& s : samples) benchmark::DoNotOptimize(f(s));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(samples.size()));
}

void BM_FuzzyThresholdDistance(benchmark::State& state) {
  // The boundary is built before Run, so only the comparison and the pixel conversion are timed.
  const auto t = MakeFuzzyBoundary<CFuzzyDistanceBoundary>(10 * 1024, 40 * 1024, 0.3);
  Run(state, [&](const CSample& s) { return double(PixelsToDistance(s.point.x) < t); });
}
BENCHMARK(BM_FuzzyThresholdDistance);

void BM_FuzzyThresholdInteger(benchmark::State& state) {
  const auto t = MakeFuzzyBoundary<CFuzzyCoordXBoundary>(10, 40, 0.3);
  Run(state, [&](const CSample& s) { return double(s.point.x > t); });
}
BENCHMARK(BM_FuzzyThresholdInteger);

void BM_FuzzyRangeDistance(benchmark::State& state) {
  const auto r = MakeFuzzyRange<CFuzzyDistanceRange>(5 * 1024, 20 * 1024, 30 * 1024, 50 * 1024, 0.5, 0.25);
  Run(state, [&](const CSample& s) { return double(PixelsToDistance(s.point.y) == r); });
}
BENCHMARK(BM_FuzzyRangeDistance);

void BM_CompareDirectionRange(benchmark::State& state) {
  const CFuzzyDirectionRange r = MakeFuzzyRange<CFuzzyDirectionRange>(-60, -30, 30, 60, 0.5, 0.5);
  // Direction() is called inside the lambda, so its cost is part of the measured time.
  Run(state, [&](const CSample& s) { return double(CompareDirectionRange(s.segment.Direction(), r)); });
}
BENCHMARK(BM_CompareDirectionRange);

void BM_DistanceFromPointToSegment(benchmark::State& state) {
  Run(state, [](const CSample& s) { return DistanceFromPointToSegment(s.point, s.segment); });
}
BENCHMARK(BM_DistanceFromPointToSegment);

void BM_DistanceBetweenPoints(benchmark::State& state) {
  Run(state, [](const CSample& s) { return DistanceBetweenPoints(s.point, s.segment.source); });
}
BENCHMARK(BM_DistanceBetweenPoints);

void BM_DistanceBetweenSegments(benchmark::State& state) {
  Run(state, [](const CSample& s) {
    // The second segment ends at the first one's source, so the two share a point. It can be
    // point-like when the random point falls on that source.
    return DistanceBetweenSegments(s.segment, {s.point, s.segment.source});
  });
}
BENCHMARK(BM_DistanceBetweenSegments);

void BM_ProjectionPointToSegment(benchmark::State& state) {
  Run(state, [](const CSample& s) { return ProjectionPointToSegment(s.point, s.segment).Raw(); });
}
BENCHMARK(BM_ProjectionPointToSegment);

} // namespace
