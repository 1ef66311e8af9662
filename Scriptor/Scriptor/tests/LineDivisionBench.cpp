#include "Scriptor/Scriptor/HandprintedLine.h"

#include "Scriptor/LineFrag/GRAPHBND.h"
#include "Scriptor/LineFrag/VectorBound.h"

#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"
#include "support/VectorLineFixtures.h"

#include <benchmark/benchmark.h>

namespace {

// A 2000 x 100 line of 20 hand-print-like characters in words of 7, 7 and 6.
CRLEImage ThreeWordLine() {
  std::mt19937 rng(28);
  std::vector<int> lefts;
  for (int i = 0; i < 20; ++i) lefts.push_back(10 + 85 * i + 60 * (i / 7));
  return Support::HandwrittenLine(rng, 2000, 100, 80, lefts);
}

CLineDescription Description() {
  CLineDescription d = Support::VectorLineDescription(60, 90);
  d.Width = 2000;
  d.Height = 100;
  return d;
}

// The free line of the image.
Corv::CPtr<CVectorLine> BenchLine(const CRLEImage& image, const CLineDescription& d) {
  return Corv::CPtr<CVectorLine>(new CHandprintedLine(image, d, 0, 0, 0));
}

// The division and words of one line; the vectorising constructor is not timed.
void BM_VectorLinePrepare(benchmark::State& state) {
  const CRLEImage image = ThreeWordLine();
  const CLineDescription d = Description();
  Corv::i32 words = 0, parts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Corv::CPtr<CVectorLine> line = BenchLine(image, d);
    state.ResumeTiming();
    benchmark::DoNotOptimize(line->Prepare());
    state.PauseTiming();
    words = line->GetWords().GetSize();
    parts = line->GetDivision().GetPartCount();
    line = nullptr;
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["words"] = words;
  state.counters["parts"] = parts;
}
BENCHMARK(BM_VectorLinePrepare)->Unit(benchmark::kMillisecond);

// The bounds of one prepared line: the image of every word, then the bound
// of every cut from a bound in the first gap. Items are words plus cuts.
void BM_VectorLineBounds(benchmark::State& state) {
  const CRLEImage image = ThreeWordLine();
  Corv::CPtr<CVectorLine> line = BenchLine(image, Description());
  if (!line->Prepare()) {
    state.SkipWithError("the line was dropped");
    return;
  }
  const Corv::i32 words = line->GetWords().GetSize();
  const Corv::i32 cuts = line->GetDivision().GetPartCount() + 1;
  Corv::i32 placed = 0;
  for (auto _ : state) {
    CGraphBound right(*line);
    for (Corv::i32 w = 0; w < words; ++w) {
      CImagePoint origin;
      benchmark::DoNotOptimize(line->CalculateBounds(w, origin, right));
    }
    placed = 0;
    for (Corv::i32 k = 0; k < cuts; ++k) {
      CGraphBound bound(*line);
      placed += CVectorBound(*line, k).Calculate(bound, image.GetWidth()) ? 1 : 0;
    }
  }
  state.SetItemsProcessed(state.iterations() * (words + cuts));
  state.counters["words"] = words;
  state.counters["cuts"] = cuts;
  state.counters["placed"] = placed;
}
BENCHMARK(BM_VectorLineBounds)->Unit(benchmark::kMicrosecond);

} // namespace
