/*
 * Times three stages of turning a page into text lines: streaming a whole column through the line
 * extractor, splitting one line into components and rebuilding it without garbage, and filtering
 * separators from an underlined line. Inputs come from fixed seeds and are built before the timed
 * loops, so runs can be compared. The extractor used here discards the lines it would pass on,
 * which keeps recognition out of the measurement.
 */
#include "Scriptor/Scriptor/DASeparatorFilter.h"
#include "Scriptor/Scriptor/LineExtractor.h"
#include "Scriptor/Scriptor/LineGarbageMarker.h"
#include "Scriptor/Scriptor/PageParams.h"

#include "host/HostRegion.h"
#include "support/HostDoubles.h"
#include "support/PageFixtures.h"
#include "support/RleFixtures.h"

#include <benchmark/benchmark.h>

namespace {

using Support::DenseBitmap;

constexpr int kWidth = 2000;
constexpr int kLineRows = 100;
constexpr int kXHeight = 33;

// The record of a line of 100 rows from top, baseline on row 66.
CTextLineDescriptionExt LineRecord(int top) {
  CTextLineDescriptionExt record = Support::LineRecordAt(top, kXHeight, 0, kWidth);
  // Replaces the fixture's bottom so that the record spans exactly the 100 rows of its line.
  record.BottomLine = top + kLineRows;
  return record;
}

// An extractor that drops the lines it would hand on, counting those that
// were analysed (not handed on empty).
class CDroppingExtractor : public CLineExtractor {
public:
  using CLineExtractor::CLineExtractor;
  int Analysed = 0;

private:
  void HandOff(const CRLEImage& image, const CTextLineDescriptionExt&, Corv::i32, Corv::i32, bool) override {
    // A line handed on empty comes as an image 1 column wide, so a greater width means it was
    // analysed.
    if (image.GetWidth() > 1) ++Analysed;
  }
};

// A column of 12 handwritten lines, streamed as run lengths in 4 KB chunks.
void BM_StreamColumn(benchmark::State& state) {
  Support::CPageSession session;
  PageSelectParams(session.AddParams(4));
  std::mt19937 rng(3);
  const int lines = 12, height = lines * kLineRows;
  DenseBitmap page(kWidth, height);
  for (int i = 0; i < lines; ++i) {
    const DenseBitmap line = Support::LineBitmap(rng, kWidth, kLineRows);
    for (int y = 0; y < kLineRows; ++y)
      for (int x = 0; x < kWidth; ++x) page.Set(x, i * kLineRows + y, line.Get(x, y));
  }
  const CRLEImage image = page.ToImage();
  const auto* bytes = reinterpret_cast<const Corv::u8*>(image.GetRows());
  const std::size_t size = 4 * static_cast<std::size_t>(image.GetDataLength());
  Support::CTestImageSource source(kWidth, height);
  // Chunks are cut by size alone and may end inside a row; the last one takes what is left.
  for (std::size_t at = 0; at < size; at += 4096)
    source.AddChunk(IMAGE_FORMAT_RUN_LENGTHS, std::vector<Corv::u8>(bytes + at, bytes + std::min(size, at + 4096)));
  Corv::CArray<CTextLineDescriptionExt> records;
  for (int i = 0; i < lines; ++i) records.Add(LineRecord(i * kLineRows));
  for (auto _ : state) {
    // The extractor is new in each iteration, while the source is read again from the same chunks.
    CDroppingExtractor extractor(records, 0, Corv::CurrentManager());
    extractor.ExtractLines(&source, Corv::CPtr<IRecognizerBlockImage>(new ScriptorHost::CHostRegion({0, 0, kWidth, height})),
                           1);
    // A value below 12 means that some lines were handed on empty and the time covers less work.
    state.counters["analysed"] = extractor.Analysed;
  }
  state.SetItemsProcessed(state.iterations() * lines);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(size));
}
BENCHMARK(BM_StreamColumn)->Unit(benchmark::kMillisecond);

// Components, garbage marking and the rebuilt image of one 2000 x 100 line.
void BM_ComponentsMarkAndRebuild(benchmark::State& state) {
  std::mt19937 rng(5);
  const CRLEImage image = Support::LineBitmap(rng, kWidth, kLineRows).ToImage();
  const CTextLineDescriptionExt record = LineRecord(0);
  CLineComponents components;
  for (auto _ : state) {
    // Extracting anew replaces the previous components along with their garbage marks, so the
    // marker starts from the same state in each iteration.
    components.Extract(image);
    CLineGarbageMarker marker(300, 0, record, nullptr, nullptr);
    marker.SetZones();
    benchmark::DoNotOptimize(marker.Mark(components.First()));
    benchmark::DoNotOptimize(components.Rebuild().GetBody());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComponentsMarkAndRebuild)->Unit(benchmark::kMicrosecond);

// The separator filter on a 2000 x 100 line whose underline runs into an
// object below: the underline remover's wide search.
void BM_FilterUnderlinedLine(benchmark::State& state) {
  std::mt19937 rng(9);
  DenseBitmap line = Support::LineBitmap(rng, kWidth, kLineRows);
  // With an x-height of 33 the underline fills rows 64 to 67, around the baseline on row 66.
  for (int y = 2 * kXHeight - 2; y < 2 * kXHeight + 2; ++y)
    for (int x = 20; x < kWidth - 20; ++x) line.Set(x, y);
  const CRLEImage image = line.ToImage();
  CTextLineDescriptionExt record = LineRecord(0);
  // Rows 60 to 99, so the underline lies wholly inside the lower zone.
  record.LowerZone = {0, 2 * kXHeight - 6, kWidth, 3 * kXHeight};
  for (auto _ : state) {
    // The filter works on copies, so each iteration meets the underline again; making them is part
    // of the measured time.
    CRLEImage work = image;
    CTextLineDescriptionExt copy(record);
    CDASeparatorFilter(work, copy, 0).Filter();
    benchmark::DoNotOptimize(work.GetBody());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FilterUnderlinedLine)->Unit(benchmark::kMicrosecond);

} // namespace
