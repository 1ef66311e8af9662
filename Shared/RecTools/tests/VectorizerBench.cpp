/*
 * Measures how long it takes to trace a run-length image into a vector image, for one character
 * and for a whole text line. Fixed random seeds keep the input the same from run to run.
 */
#include "Shared/RecTools/Vectorizer.h"

#include "support/VectorFixtures.h"

#include <benchmark/benchmark.h>

namespace {

void Vectorize(benchmark::State& state, const CRLEImage& image, int lineHeight) {
  for (auto _ : state) {
    // Target and vectorizer are built inside the timed loop, so their setup and destruction count
    // too.
    Corv::CPtr<CVectorImage> target(new CVectorImage);
    CVectorizer vectorizer(image, lineHeight, target.get(), true);
    vectorizer.Vectorize();
    benchmark::DoNotOptimize(target->GetStoredPointCount());
  }
}

void BM_VectorizeCharacter(benchmark::State& state) {
  std::mt19937 rng(7);
  const CRLEImage image = Support::HandwrittenCharacter(rng, 64).ToImage();
  Vectorize(state, image, 64);
}
BENCHMARK(BM_VectorizeCharacter);

void BM_VectorizeLine(benchmark::State& state) {
  std::mt19937 rng(11);
  const CRLEImage image = Support::LineBitmap(rng, 2000, 100).ToImage();
  Vectorize(state, image, 100);
}
BENCHMARK(BM_VectorizeLine)->Unit(benchmark::kMillisecond);

} // namespace
