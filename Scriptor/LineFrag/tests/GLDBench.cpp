// The line-division graph on a fragment-like lattice: every cut point reads
// the stretches to the next three cut points, one in four readings is
// rejected; the walk evaluates every vertex once, then the graph is pruned.
#include "Scriptor/LineFrag/GLD.h"

#include <benchmark/benchmark.h>

namespace {

using Corv::i32;

class CLatticeArc : public CGLDArc {
public:
  explicit CLatticeArc(i32 score) : score_(score) {}
  bool IsWorseThan(const CGLDArc& other) const override {
    return score_ < static_cast<const CLatticeArc&>(other).score_;
  }
  CGLDArc* Clone() const override { return new CLatticeArc(*this); }
  i32 Score() const { return score_; }

private:
  i32 score_;
};

class CLatticeVertex : public CGLDVertex {
public:
  CLatticeVertex(i32 position, i32 last) : position_(position), last_(last) {}

  void GenerateArcs() override {
    if (position_ == last_) {
      MakeFinal();
      return;
    }
    CGLDVertex* next = GetNext();
    for (i32 step = 1; step <= 3 && position_ + step <= last_; ++step) {
      // The vertices ahead are made in position order as they are first reached.
      if (next == nullptr || static_cast<CLatticeVertex*>(next)->position_ != position_ + step) {
        auto* v = new CLatticeVertex(position_ + step, last_);
        GetGraph()->InsertBefore(v, next);
        v->Prepare();
        next = v;
      }
      LinkArc(new CLatticeArc((position_ * 7 + step * 13) % 17), next);
      next = next->GetNext();
    }
  }
  bool EvaluateArc(CGLDArc& arc) override { return static_cast<CLatticeArc&>(arc).Score() % 4 != 0; }
  void UpdatePathConfidence(CGLDArc& arc) override {
    best_ = std::max(best_, static_cast<CLatticeArc&>(arc).Score() + static_cast<CLatticeVertex*>(arc.To())->best_);
  }
  i32 Best() const { return best_; }

private:
  i32 position_;
  i32 last_;
  i32 best_ = 0;
};

void BM_LatticeEvaluateAndPrune(benchmark::State& state) {
  const i32 cuts = static_cast<i32>(state.range(0));
  for (auto _ : state) {
    CGLD graph;
    auto* start = new CLatticeVertex(0, cuts - 1);
    graph.Start(start);
    benchmark::DoNotOptimize(start->Best());
    graph.Prune();
    benchmark::DoNotOptimize(graph.GetCount());
  }
  state.SetItemsProcessed(state.iterations() * cuts);
}
BENCHMARK(BM_LatticeEvaluateAndPrune)->Arg(40)->Arg(400);

} // namespace
