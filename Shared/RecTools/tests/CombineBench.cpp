// One 64 x 64 character over 200 candidates with full synthetic sets of the
// four families (200 graphemes each) and a combine set of 200 records (19,900
// pairs): Recognize then the vote, a fresh holder per character; and the vote
// alone over 15 variants of a prepared holder.
#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include "support/CombineFixtures.h"
#include "support/RasterFixtures.h"
#include "support/StructDiffFixtures.h"
#include "support/VectorFixtures.h"
#include "tools/patterns/CombinePatternWriter.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

struct Fixture {
  Support::CFixedPatternsManager Manager;
  std::unique_ptr<CCombinePatterns> Set;
  CGridSet Candidates;
  std::unique_ptr<CImageWithMetrics> Character;
};

Fixture& TheFixture() {
  static Fixture f;
  if (!f.Set) {
    InitConfidenceTables();
    f.Manager.AddSyntheticFamilies(64, 200, 4);
    std::mt19937 rng(65);
    const std::vector<TGraphemeCode> codes = Support::ValidGraphemeCodes(200);
    for (TGraphemeCode code : codes) f.Candidates.Include(code);
    const PatternTools::CCombinePatternFile file = Support::RandomCombineFile(codes, rng);
    f.Set.reset(static_cast<CCombinePatterns*>(Support::CreatePatternsFromBytes(
        PatternTools::WriteCombinePatternFile(file), CCombinePatterns::Create, "pto")));
    f.Character = Support::HandwrittenCharacterWithMetrics(rng, 64);
  }
  return f;
}

void BM_CombineCharacter(benchmark::State& state) {
  Fixture& f = TheFixture();
  for (auto _ : state) {
    CImagesAndFeaturesHolder holder(f.Character.get(), Corv::CRect{0, 0, 64, 64});
    CRecVariants out;
    f.Set->Recognize(holder, out, f.Candidates);
    f.Set->ReorderByVotes(out, holder);
    benchmark::DoNotOptimize(out[0].Code);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CombineCharacter);

void BM_CombineVote(benchmark::State& state) {
  Fixture& f = TheFixture();
  CImagesAndFeaturesHolder holder(f.Character.get(), Corv::CRect{0, 0, 64, 64});
  CRecVariants recognized;
  f.Set->Recognize(holder, recognized, f.Candidates);
  f.Set->ReorderByVotes(recognized, holder); // builds what the pairs share
  for (auto _ : state) {
    CRecVariants out = recognized;
    f.Set->ReorderByVotes(out, holder);
    benchmark::DoNotOptimize(out[0].Code);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CombineVote);

} // namespace
