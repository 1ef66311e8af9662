// One 64 x 64 character against a full synthetic raster set (200 graphemes
// x 4 variants) on grids of 16 x 16 and 32 x 32: generated against
// interpreted compare code, with the compare data (standard image, compare
// code, byte grid, metrics) built per character or reused; and
// allocation/release pairs of code memory.
#include "Shared/RecTools/JitCodeMemoryManager.h"
#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/RasterCompareData.h"
#include "Shared/RecTools/RasterPatterns.h"

#include "support/RasterFixtures.h"
#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"

#include <benchmark/benchmark.h>

namespace {

struct Fixture {
  std::unique_ptr<CRasterPatterns> Set;
  std::vector<TGraphemeCode> Codes;
  std::unique_ptr<CImageWithMetrics> Character; // 64 x 64
};

const Fixture& FixtureFor(int size) {
  static Fixture fixtures[2];
  Fixture& f = fixtures[size == 32];
  if (!f.Set) {
    std::mt19937 rng(static_cast<unsigned>(size));
    CRasterGeometry g{size, size, 0, 0x11111111u};
    f.Set = Support::LoadRasterPatterns(PatternTools::WriteRasterPatternFile(Support::SyntheticRasterFile(rng, 200, 4, g)));
    f.Codes = Support::ValidGraphemeCodes(200);
    f.Character = Support::HandwrittenCharacterWithMetrics(rng, 64);
  }
  return f;
}

Corv::u32 EstimateAll(const Fixture& f, const CRasterCompareData& data) {
  Corv::u32 total = 0;
  for (TGraphemeCode code : f.Codes) {
    Corv::u16 estimate = 0;
    total += f.Set->Estimate(data, code, estimate) + estimate;
  }
  return total;
}

// args: grid size, generated (1) or interpreted (0), compare data built per character (1).
void BM_RasterCharacter(benchmark::State& state) {
  const Fixture& f = FixtureFor(static_cast<int>(state.range(0)));
  const bool generate = state.range(1) != 0;
  const bool build = state.range(2) != 0;
  const CRasterGeometry& g = f.Set->GetGeometry();
  CRasterCompareData reused(*f.Character, g, generate);
  for (auto _ : state) {
    if (build) {
      // What the holder builds per character, in the form asked for.
      CRasterCompareData data(*f.Character, g, generate);
      benchmark::DoNotOptimize(EstimateAll(f, data));
    } else {
      benchmark::DoNotOptimize(EstimateAll(f, reused));
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel("characters");
}
BENCHMARK(BM_RasterCharacter)
    ->ArgNames({"grid", "generated", "build"})
    ->ArgsProduct({{16, 32}, {1, 0}, {0, 1}});

void BM_JitCodeAllocRelease(benchmark::State& state) {
  const Corv::i32 size = CRasterCompareCode::ReservedCodeSize(CRasterGeometry{32, 32, 0, 0});
  for (auto _ : state) {
    CJitCode code = AllocJitCode(size);
    benchmark::DoNotOptimize(code.Run);
    ReleaseJitCode(code.Run);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JitCodeAllocRelease);

} // namespace
