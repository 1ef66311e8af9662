/*
 * Times vector length, vector direction and angle normalisation over a fixed batch of random
 * vectors. Each benchmark iteration runs through the whole batch, so the item count is iterations
 * times batch size.
 */
#include "Shared/RecTools/VecTools.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

std::vector<CImageVector> RandomVectors(int range) {
  // The constant seed gives every run the same vectors, which keeps timings comparable.
  std::mt19937 rng(1);
  std::uniform_int_distribution<int> d(-range, range);
  std::vector<CImageVector> v(4096);
  for (auto& e : v) e = {d(rng), d(rng)};
  return v;
}

void BM_VectorLength(benchmark::State& state) {
  auto v = RandomVectors(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const auto& e : v) benchmark::DoNotOptimize(VectorLength(e.x, e.y));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}
// Coordinates up to 60 fit the 64 x 64 table directly; those up to 2000 mostly need scaling down
// first, so both paths are timed.
BENCHMARK(BM_VectorLength)->Arg(60)->Arg(2000);

void BM_VectorDirection(benchmark::State& state) {
  auto v = RandomVectors(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const auto& e : v) benchmark::DoNotOptimize(VectorDirection(e.x, e.y));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}
BENCHMARK(BM_VectorDirection)->Arg(60)->Arg(2000);

void BM_NormalizeAngle(benchmark::State& state) {
  auto v = RandomVectors(2000);
  for (auto _ : state)
    for (const auto& e : v) benchmark::DoNotOptimize(VecTools::NormalizeAngle(e.x));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}
BENCHMARK(BM_NormalizeAngle);

} // namespace
