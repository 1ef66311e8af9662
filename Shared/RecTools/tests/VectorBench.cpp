// One 64 x 64 character against a full synthetic vector set (200 graphemes x
// 4 records): the estimates of every grapheme with a fresh holder per
// character (vectorisation, correction, features) or a prepared one. The
// distance has one form, two running sums over the active features.
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/VectorPatterns.h"

#include "support/RasterFixtures.h"
#include "support/VectorFixtures.h"
#include "support/VectorPatternFixtures.h"

#include "support/BenchFixtures.h"

#include <benchmark/benchmark.h>

namespace {

using Fixture = Support::BenchmarkSet<CVectorPatterns>;

const Fixture& TheFixture() {
  return Support::TheBenchmarkSet<CVectorPatterns>([](std::mt19937& rng) {
    return Support::LoadVectorPatterns(PatternTools::WriteVectorPatternFile(Support::SyntheticVectorFile(rng, 200, 4)));
  });
}

Corv::u32 EstimateAll(const Fixture& f, CImagesAndFeaturesHolder& holder) {
  Corv::u32 total = 0;
  for (TGraphemeCode code : f.Codes) {
    Corv::u16 estimate = 0;
    total += f.Set->Estimate(holder, code, estimate) + estimate;
  }
  return total;
}

// args: fresh holder per character (1).
void BM_VectorCharacter(benchmark::State& state) {
  const Fixture& f = TheFixture();
  const bool fresh = state.range(0) != 0;
  CImagesAndFeaturesHolder prepared(f.Character.get(), Corv::CRect{0, 0, 64, 64});
  EstimateAll(f, prepared);
  for (auto _ : state) {
    if (fresh) {
      CImagesAndFeaturesHolder holder(f.Character.get(), Corv::CRect{0, 0, 64, 64});
      benchmark::DoNotOptimize(EstimateAll(f, holder));
    } else {
      benchmark::DoNotOptimize(EstimateAll(f, prepared));
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("characters");
}
BENCHMARK(BM_VectorCharacter)->ArgNames({"fresh"})->Arg(0)->Arg(1);

} // namespace
