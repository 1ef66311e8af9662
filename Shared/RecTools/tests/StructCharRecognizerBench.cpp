// One 64 x 64 character read as the single-character recognition reads it:
// the structural character recogniser under the recognition stack manager
// (budgets on, reset without dump after each character) over full synthetic
// sets of 200 graphemes (four patterns per family), a combine set and a
// structural code of writing styles only; and the pattern stage alone.
#include "Shared/RecTools/StructCharRecognizer.h"

#include "tools/patterns/CombinePatternWriter.h"
#include "tools/patterns/StructCodeWriter.h"
#include "tools/patterns/StructPatternWriter.h"

#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/RecTools/HandprintedGeometryInfo.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/StructPatternsSelection.h"
#include "Shared/RecTools/StructRecognitionStackManager.h"
#include "Shared/RecTools/SUBSTIT.h"

#include "support/AnalyzerDoubles.h"
#include "support/CombineFixtures.h"
#include "support/RasterFixtures.h"
#include "support/StructDiffFixtures.h"
#include "support/VectorFixtures.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Selection and Character are declared after Scope and Manager, so they are destroyed while those
// two still exist.
struct Fixture {
  Support::CAnalyzerDoublesScope Scope;
  Support::CFixedPatternsManager Manager;
  std::unique_ptr<CStructPatternsSelection> Selection;
  CGridSet Allowed;
  std::unique_ptr<CImageWithMetrics> Character;
};

// Builds the fixture on the first call and hands the same one to both benchmarks, so the costly
// synthetic sets are made once and stay outside the timed loops.
Fixture& TheFixture() {
  static Fixture f;
  if (!f.Selection) {
    InitConfidenceTables();
    RegisterSubstitutionTables();
    RegisterAccentTables();
    BuildHandprintedGeometryMap();
    f.Manager.AddSyntheticFamilies(64, 200, 4);
    // The fixed seed gives each run the same combine file and the same character, which keeps
    // timings comparable.
    std::mt19937 rng(65);
    const std::vector<TGraphemeCode> codes = Support::ValidGraphemeCodes(200);
    for (TGraphemeCode code : codes) f.Allowed.Include(code);
    const PatternTools::CCombinePatternFile combine = Support::RandomCombineFile(codes, rng);
    f.Manager.Handles["Combine"] = new Support::CFixedPatternsHandle(Support::CreatePatternsFromBytes(
        PatternTools::WriteCombinePatternFile(combine), CCombinePatterns::Create, "pto"));
    PatternTools::CStructCodeFile spt;
    spt.WritingStyles = {{Languages::GetId("English"), u"Print"}};
    f.Manager.Handles[PATTERNS_KIND_STRUCT_CODE] = new Support::CFixedPatternsHandle(
        Support::CreatePatternsFromBytes(PatternTools::WriteStructCodeFile(spt), CStructCode::Create, "spt"));
    // Created after the combine and struct code handles are in the manager, because the call
    // passes neither of them in. Its own pattern file is empty.
    f.Selection.reset(static_cast<CStructPatternsSelection*>(Support::CreatePatternsFromBytes(
        PatternTools::WriteStructPatternFile(PatternTools::CStructPatternFile()), CStructPatternsSelection::Create,
        "str", nullptr, PATTERNS_SET_HANDPRINTED)));
    f.Character = Support::HandwrittenCharacterWithMetrics(rng, 64);
  }
  return f;
}

// One iteration builds the holder, the variants and the recogniser anew, so their construction is
// part of the measured time. The template argument picks the full recognition or the pattern stage
// alone.
template <bool Structural> void RunCharacters(benchmark::State& state) {
  Fixture& f = TheFixture();
  Corv::CStackManager& stack = StructRecognitionStackManager();
  const CGridSet none;
  for (auto _ : state) {
    {
      // The inner block ends the lives of the recogniser, the variants and the holder, and then
      // switches the manager back. Only after that may the stack be reset, or their destructors
      // would run on memory already dropped.
      Corv::CMemoryManagerSwitcher switcher(&stack);
      CImagesAndFeaturesHolder holder(f.Character.get(), Corv::CRect{0, 0, 64, 64});
      CRecVariants variants;
      CStructCharRecognizer recognizer(0, *f.Selection, nullptr, f.Allowed, none, none, holder, variants, 0, false);
      // Has to be set before recognition starts; it turns on the memory budgets, which need the
      // stack manager to be current.
      recognizer.Options().UseStackAllocator = true;
      if (Structural)
        recognizer.Recognize(false);
      else
        recognizer.RecognizeByPatterns();
      // Uses the result, so that the compiler cannot drop the work that leads to it.
      benchmark::DoNotOptimize(variants.GetSize());
    }
    // Empties the stack for the next character; without it the memory in use would grow and the
    // budgets shrink from one iteration to the next.
    stack.ResetWithoutDump();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_StructCharRecognize(benchmark::State& state) { RunCharacters<true>(state); }
void BM_StructCharRecognizeByPatterns(benchmark::State& state) { RunCharacters<false>(state); }

BENCHMARK(BM_StructCharRecognize)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StructCharRecognizeByPatterns)->Unit(benchmark::kMicrosecond);

} // namespace
