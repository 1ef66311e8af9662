// One 64 x 64 character against a full synthetic raster set (200 graphemes
// x 4 variants) on grids of 16 x 16 and 32 x 32: generated against
// interpreted compare code, with the compare data built per character or
// reused; and allocation/release pairs of code memory.
#include "Shared/RecTools/JitCodeMemoryManager.h"
#include "Shared/RecTools/RasterCompareData.h"
#include "Shared/RecTools/RasterPatterns.h"

#include "support/RasterFixtures.h"
#include "support/RleFixtures.h"

#include <benchmark/benchmark.h>

namespace {

struct Fixture {
  std::unique_ptr<CRasterPatterns> Set;
  std::vector<TGraphemeCode> Codes;
  CRLEImage Character; // 64 x 64
  CRLEImage Grid;      // the character on the set's grid
};

// The character scaled to the grid one axis at a time.
CRLEImage ToGrid(CRLEImage image, const CRasterGeometry& g) {
  image.ScaleWidth(g.Width);
  image = image.Transpose();
  image.ScaleWidth(g.Height);
  return image.Transpose();
}

const Fixture& FixtureFor(int size) {
  static Fixture fixtures[2];
  Fixture& f = fixtures[size == 32];
  if (!f.Set) {
    std::mt19937 rng(static_cast<unsigned>(size));
    CRasterGeometry g{size, size, 0, 0x11111111u};
    f.Set = Support::LoadRasterPatterns(PatternTools::WriteRasterPatternFile(Support::SyntheticRasterFile(rng, 200, 4, g)));
    f.Codes = Support::ValidGraphemeCodes(200);
    f.Character = Support::LineBitmap(rng, 64, 64).ToImage();
    f.Grid = ToGrid(f.Character, g);
  }
  return f;
}

const CRasterMetrics kMetrics = CalculateMetricPercentages(48, 40, 30, 36);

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
  CRasterCompareData reused(f.Grid, f.Set->GetGeometry(), kMetrics, generate);
  for (auto _ : state) {
    if (build) {
      CRasterCompareData data(ToGrid(f.Character, f.Set->GetGeometry()), f.Set->GetGeometry(), kMetrics, generate);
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
