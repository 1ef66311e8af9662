// One 64 x 64 character against a full synthetic rough segmented set (200
// graphemes x 4 clusters): generated against interpreted compare code, with
// a fresh holder per character (contour image, outline, features, compare
// code) or a prepared one.
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/SegmentedRoughPatterns.h"

#include "support/RasterFixtures.h"
#include "support/SegmentedFixtures.h"
#include "support/VectorFixtures.h"

#include "support/BenchFixtures.h"

#include <benchmark/benchmark.h>

namespace {

using Fixture = Support::BenchmarkSet<CSegmentedRoughPatterns>;

const Fixture& TheFixture() {
  return Support::TheBenchmarkSet<CSegmentedRoughPatterns>([](std::mt19937& rng) {
    return Support::LoadSegmentedRoughPatterns(
        PatternTools::WriteSegmentedRoughPatternFile(Support::SyntheticSegmentedFile(rng, 200, 4)));
  });
}

Corv::u32 EstimateAll(const Fixture& f, const CSegmentedRoughCompareCode& code) {
  Corv::u32 total = 0;
  for (TGraphemeCode grapheme : f.Codes) {
    CRecVariant alternative(grapheme, 0);
    f.Set->Estimate(alternative, code);
    total += alternative.SegmentedEstimate;
  }
  return total;
}

// args: generated (1) or interpreted (0), fresh holder per character (1).
void BM_SegmentedCharacter(benchmark::State& state) {
  const Fixture& f = TheFixture();
  const bool generate = state.range(0) != 0;
  const bool fresh = state.range(1) != 0;
  Corv::CPtr<CVectorImage> vector(new CVectorImage());
  CImagesAndFeaturesHolder prepared(f.Character.get(), vector.get(), 3072, false);
  const CSegmentedRoughCompareCode preparedCode(prepared.GetSegmentedFeatures(), generate);
  for (auto _ : state) {
    if (fresh) {
      CImagesAndFeaturesHolder holder(f.Character.get(), vector.get(), 3072, false);
      const CSegmentedRoughCompareCode code(holder.GetSegmentedFeatures(), generate);
      benchmark::DoNotOptimize(EstimateAll(f, code));
    } else {
      benchmark::DoNotOptimize(EstimateAll(f, preparedCode));
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("characters");
}
BENCHMARK(BM_SegmentedCharacter)->ArgNames({"generated", "fresh"})->ArgsProduct({{1, 0}, {0, 1}});

} // namespace
