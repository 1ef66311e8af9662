// Speed of the hot run-length paths on a realistic line image (2000 x 100).
#include "Image/Libraries/Rle/RLEImage.h"
#include "Image/Libraries/Rle/RLERowOperations.h"

#include "support/RleFixtures.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// The image is built once, on the first call, and then shared by every benchmark here, so none may
// change it. The fixed seed gives the generator the same sequence in each run of the program.
const CRLEImage& LineImage() {
  static const CRLEImage image = [] {
    std::mt19937 rng(42);
    return Support::LineBitmap(rng, 2000, 100).ToImage();
  }();
  return image;
}

void BM_Transpose(benchmark::State& state) {
  const CRLEImage& image = LineImage();
  for (auto _ : state) benchmark::DoNotOptimize(image.Transpose());
}
BENCHMARK(BM_Transpose);

void BM_ReduceTwice(benchmark::State& state) {
  const CRLEImage& image = LineImage();
  for (auto _ : state) benchmark::DoNotOptimize(image.ReduceTwice());
}
BENCHMARK(BM_ReduceTwice);

void BM_DoubleSize(benchmark::State& state) {
  const CRLEImage& image = LineImage();
  for (auto _ : state) benchmark::DoNotOptimize(image.DoubleSize());
}
BENCHMARK(BM_DoubleSize);

// In-place operations work on a fresh copy each time (the copy is included).
void BM_ScaleWidth(benchmark::State& state) {
  for (auto _ : state) {
    // The new handle only shares the body. The static handle still holds its own reference, so
    // ScaleWidth finds a count above 1 and duplicates the body, and each pass starts again from
    // the full width.
    CRLEImage image = LineImage();
    image.ScaleWidth(1400);
    benchmark::DoNotOptimize(image.GetBody());
  }
}
BENCHMARK(BM_ScaleWidth);

void BM_Slant(benchmark::State& state) {
  for (auto _ : state) {
    CRLEImage image = LineImage();
    Corv::i32 offset;
    // Row y moves right by about y / 5: row 99 gives -99 / 5 = -19.8, rounded to a shift of -20.
    image.Slant(-1, 5, offset);
    benchmark::DoNotOptimize(image.GetBody());
  }
}
BENCHMARK(BM_Slant);

void BM_ExtractRect(benchmark::State& state) {
  const CRLEImage& image = LineImage();
  // Ten rows are skipped before cropping, and the result is 1000 columns by 80 rows.
  for (auto _ : state) benchmark::DoNotOptimize(image.ExtractRect(Corv::CRect{500, 10, 1500, 90}));
}
BENCHMARK(BM_ExtractRect);

void BM_Invert(benchmark::State& state) {
  const CRLEImage& image = LineImage();
  for (auto _ : state) benchmark::DoNotOptimize(image.Invert());
}
BENCHMARK(BM_Invert);

// Row operations over all rows into a separate buffer.
template <class Op> void RowBenchmark(benchmark::State& state, Op op) {
  const CRLEImage& image = LineImage();
  // Sized for the hungriest operation, the union of neighbouring rows. A row takes part in at most
  // two pairs, and a pair writes at most the sum of both lengths less one, so twice the data
  // length is enough.
  std::vector<CRLERun> out(static_cast<std::size_t>(2 * image.GetDataLength() + image.GetHeight()));
  for (auto _ : state) {
    benchmark::DoNotOptimize(op(image.GetRows(), out.data(), image.GetHeight()));
    // Makes the compiler treat the buffer's contents as read, so the stores cannot be dropped.
    benchmark::ClobberMemory();
  }
}

void BM_CropRows(benchmark::State& state) {
  // The offset -300 puts source column 300 at column 0.
  RowBenchmark(state, [](const CRLERun* s, CRLERun* d, int h) { return CropRLERows(s, 300, 1700, d, -300, h); });
}
BENCHMARK(BM_CropRows);

void BM_ShiftRows(benchmark::State& state) {
  RowBenchmark(state, [](const CRLERun* s, CRLERun* d, int h) { return ShiftRLERows(s, d, 7, h); });
}
BENCHMARK(BM_ShiftRows);

void BM_UniteRowPairs(benchmark::State& state) {
  RowBenchmark(state, [](const CRLERun* s, CRLERun* d, int h) {
    // 100 rows give 99 pairs; stopping at y + 1 < h keeps the second row inside the image. The
    // time includes walking the rows to find the next pair.
    for (int y = 0; y + 1 < h; ++y, s = SkipRLERows(s, 1)) d = UniteRLERows(s, SkipRLERows(s, 1), d);
    return d;
  });
}
BENCHMARK(BM_UniteRowPairs);

void BM_IntersectRowPairs(benchmark::State& state) {
  RowBenchmark(state, [](const CRLERun* s, CRLERun* d, int h) {
    for (int y = 0; y + 1 < h; ++y, s = SkipRLERows(s, 1)) d = IntersectRLERows(s, SkipRLERows(s, 1), d);
    return d;
  });
}
BENCHMARK(BM_IntersectRowPairs);

void BM_FillShortGaps(benchmark::State& state) {
  RowBenchmark(state, [](const CRLERun* s, CRLERun* d, int h) { return FillShortRLEGaps(s, d, 3, h); });
}
BENCHMARK(BM_FillShortGaps);

void BM_CountColumnRuns(benchmark::State& state) {
  const CRLEImage& image = LineImage();
  std::vector<Corv::i32> counts(static_cast<std::size_t>(image.GetWidth()) + 1);
  for (auto _ : state) {
    CountRLEColumnRuns(image.GetRows(), counts.data(), image.GetWidth(), image.GetHeight());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_CountColumnRuns);

void BM_RowProfiles(benchmark::State& state) {
  const CRLEImage& image = LineImage();
  std::vector<CRLERowProfile> profiles(static_cast<std::size_t>(image.GetHeight()));
  for (auto _ : state)
    benchmark::DoNotOptimize(
        CalculateRLERowProfiles(image.GetRows(), profiles.data(), image.GetWidth(), image.GetHeight()));
}
BENCHMARK(BM_RowProfiles);

} // namespace
