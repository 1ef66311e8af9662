// One 64 x 64 character against a full synthetic contour set (200 graphemes
// x 4 variants): generated against interpreted nearest search, with a fresh
// holder per character (reduced images, contour features, routine) or a
// prepared one.
#include "Shared/RecTools/ContourPatterns.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include "support/ContourPatternFixtures.h"
#include "support/RasterFixtures.h"
#include "support/VectorFixtures.h"

#include "support/BenchFixtures.h"

#include <benchmark/benchmark.h>

namespace {

using Fixture = Support::BenchmarkSet<CContourPatterns>;

const Fixture& TheFixture() {
  return Support::TheBenchmarkSet<CContourPatterns>([](std::mt19937& rng) {
    return Support::LoadContourPatterns(PatternTools::WriteContourPatternFile(Support::SyntheticContourFile(rng, 200, 4)));
  });
}

Corv::u32 EstimateAll(const Fixture& f, CContourFeatures& features, bool generate) {
  Corv::u32 total = 0;
  for (TGraphemeCode code : f.Codes) {
    Corv::u16 estimate = 0;
    total += f.Set->Estimate(features, code, estimate, generate) + estimate;
  }
  return total;
}

// args: generated (1) or interpreted (0), fresh holder per character (1).
void BM_ContourCharacter(benchmark::State& state) {
  const Fixture& f = TheFixture();
  const bool generate = state.range(0) != 0;
  const bool fresh = state.range(1) != 0;
  Corv::CPtr<CVectorImage> vector(new CVectorImage());
  CImagesAndFeaturesHolder prepared(f.Character.get(), vector.get(), 3072, false);
  EstimateAll(f, prepared.GetContourFeatures(), generate);
  for (auto _ : state) {
    if (fresh) {
      CImagesAndFeaturesHolder holder(f.Character.get(), vector.get(), 3072, false);
      benchmark::DoNotOptimize(EstimateAll(f, holder.GetContourFeatures(), generate));
    } else {
      benchmark::DoNotOptimize(EstimateAll(f, prepared.GetContourFeatures(), generate));
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("characters");
}
BENCHMARK(BM_ContourCharacter)->ArgNames({"generated", "fresh"})->ArgsProduct({{1, 0}, {0, 1}});

} // namespace
