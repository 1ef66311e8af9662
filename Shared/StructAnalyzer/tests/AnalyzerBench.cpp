// Search speed: a five-element sequence whose leaves yield 30 scripted
// hypotheses each, with max children 4 (complete hypotheses per second), and
// the top-quality list at 8 to 64 live entries (adds and pops per second).
#include "Shared/StructAnalyzer/TopQualityList.h"
#include "support/AnalyzerDoubles.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

using namespace Support;

Corv::CPtr<CElement> FiveElementSequence() {
  std::vector<Corv::CPtr<CElement>> leaves;
  for (int e = 0; e < 5; ++e) {
    std::vector<double> script;
    // Each script falls in steps of 1/64 and starts lower for later leaves: the first runs from
    // 1.0 to 0.546875, the fifth from 0.9375 to 0.484375.
    for (int i = 0; i < 30; ++i) script.push_back(1.0 - (i + e) / 64.0);
    Corv::CPtr<CElement> leaf = MakeLeaf(u"leaf", script, 0.95);
    static_cast<CFixedCalculator&>(leaf->RequireRelationsCalculator()).OnSetup = [](CHypothesisGenerator* g) {
      g->SetMaxChildrenCount(4);
    };
    leaves.push_back(leaf);
  }
  return MakeSequence(u"root", leaves);
}

void BM_SequenceSearch(benchmark::State& run) {
  Corv::CPtr<CElement> root = FiveElementSequence();
  std::int64_t complete = 0;
  for (auto _ : run) {
    // Context, instance and generator are made anew in every round, so each round repeats the
    // whole search; only the element tree is shared.
    CTestAnalyzerContext context;
    std::unique_ptr<CElementInstance> instance(root->CreateInstance(&context, false));
    std::unique_ptr<CHypothesisGenerator> generator(instance->CreateGenerator());
    complete += static_cast<std::int64_t>(DrainGenerator(*generator).size());
    generator.reset();
  }
  // Counts the hypotheses drained, not the rounds, so the rate is per complete hypothesis.
  run.SetItemsProcessed(complete);
}
BENCHMARK(BM_SequenceSearch);

void BM_TopQualityList(benchmark::State& run) {
  const int live = static_cast<int>(run.range(0));
  // The fixed seed gives each run the same draws.
  std::mt19937 random(3);
  std::uniform_real_distribution<double> quality(0.01, 1.0);
  std::vector<double> draws(4096);
  for (double& q : draws) q = quality(random);
  // Only the addresses are used; 64 slots cover the largest argument registered below.
  static int objects[64];
  CTopQualityList list(WORST_QUALITY);
  void* evicted = nullptr;
  for (int i = 0; i < live; ++i) list.Add(&objects[i], evicted, false, draws[i], draws[i + 64]);
  std::size_t next = 0;
  for (auto _ : run) {
    void* object = list.PopBest();
    // One pop and one add keep the number of live entries constant, as no draw is low enough to be
    // refused. The mask wraps the index within the 4096 draws.
    list.Add(object, evicted, false, draws[next & 4095], draws[(next + 1) & 4095]);
    next += 2;
    // Keeps the compiler from dropping the call whose result is otherwise unused.
    benchmark::DoNotOptimize(list.GetBestQuality());
  }
  run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_TopQualityList)->Arg(8)->Arg(16)->Arg(32)->Arg(64);

} // namespace
