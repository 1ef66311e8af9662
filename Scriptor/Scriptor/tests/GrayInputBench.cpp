// Gray input on an A4 form at 300 dpi (2480 x 3508): hand-print on a dotted
// tint, binarised stripe by stripe (30 stripes of 2480 x 110) and, for
// comparison, the whole page through the image library's adaptive method.
#include "Scriptor/Scriptor/GrayImageBinarizer.h"
#include "Scriptor/Scriptor/TextureExtractor.h"

#include "imagelib/Binarization.h"
#include "support/GrayFixtures.h"
#include "support/LineFixtures.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using Corv::i32;
using Corv::i64;

constexpr i32 kWidth = 2480;
constexpr i32 kHeight = 3508;
// Thirty stripes of 110 rows make 3300 rows, so 208 of the page's 3508 rows have no stripe of
// their own.
constexpr i32 kStripes = 30;
constexpr i32 kStripeRows = 110;
constexpr i32 kXHeight = 36;

// Scope guard for the image library. The benchmarks that use it declare it first, so it is
// destroyed last, after the image objects declared below it.
struct CLibrary {
  CLibrary() { Image::RegisterImageLibrary(); }
  ~CLibrary() { Image::UnregisterImageLibrary(); }
};

// The stripes of the page, each with its line's record.
struct CStripes {
  // Parallel vectors: the image and the record at one index belong to the same stripe.
  std::vector<CGrayImage> Images;
  std::vector<CTextLineDescriptionExt> Records;
};

// Built on the first call and shared by the benchmarks. The fixed seed gives the same pixels on
// every run, and the object is never deleted, so its images live until the process ends.
const CStripes& Stripes() {
  static const CStripes* stripes = [] {
    auto* s = new CStripes;
    std::mt19937 rng(1);
    for (i32 k = 0; k < kStripes; ++k) {
      const auto picture = Support::TintedStrokes(rng, kWidth, kStripeRows, Support::Tint::Dots, 37, 37 + kXHeight, 100,
                                                  kWidth - 100);
      CGrayImageBody* body = CGrayImageBody::Create(kWidth, kStripeRows, 300);
      // Copied as one block, so the rows line up only if the body stores them without padding,
      // 2480 bytes apart.
      std::memcpy(body->GetPixels(), picture.pixels.data(), picture.pixels.size());
      s->Images.emplace_back(body);
      CTextLineDescriptionExt record = Support::LineRecordAt(0, kXHeight, 0, kWidth);
      record.MeanLine = 37;
      record.Baseline = 37 + kXHeight;
      record.BottomLine = kStripeRows;
      s->Records.push_back(record);
    }
    return s;
  }();
  return *stripes;
}

void BM_BinarizeA4Stripes(benchmark::State& state) {
  CLibrary library;
  const CStripes& stripes = Stripes();
  for (auto _ : state)
    for (i32 k = 0; k < kStripes; ++k) {
      // Constructed inside the timed loop, so its setup counts towards the measured time.
      CGrayLineBinarizer binarizer(stripes.Images[static_cast<std::size_t>(k)],
                                   stripes.Records[static_cast<std::size_t>(k)], 0, 0, 0);
      benchmark::DoNotOptimize(binarizer.Binarize());
    }
  // An item is one stripe, while one iteration, all 30 stripes, counts as a page in the counter
  // below.
  state.SetItemsProcessed(state.iterations() * kStripes);
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BinarizeA4Stripes)->Unit(benchmark::kMillisecond);

// The texture procedure alone, on the stripes thresholded at darkness 100
// (which keeps the dots, as the line binariser does).
void BM_TextureRemovalA4Stripes(benchmark::State& state) {
  const CStripes& stripes = Stripes();
  std::vector<CRLEImage> binary;
  for (i32 k = 0; k < kStripes; ++k) {
    // The test is strict: a pixel of 100 stays clear and one of 101 is set. This happens before
    // timing starts.
    const CGrayImageBody* body = stripes.Images[static_cast<std::size_t>(k)].GetBody();
    Support::DenseBitmap b(kWidth, kStripeRows);
    for (i32 y = 0; y < kStripeRows; ++y)
      for (i32 x = 0; x < kWidth; ++x) b.Set(x, y, body->GetRow(y)[x] > 100);
    binary.push_back(b.ToImage());
  }
  i64 found = 0;
  for (auto _ : state)
    for (i32 k = 0; k < kStripes; ++k) {
      CTextureExtractor extractor(binary[static_cast<std::size_t>(k)], 300);
      std::vector<CTextureRegion> regions;
      extractor.FindTextures(regions);
      found += static_cast<i64>(regions.size());
      // A stripe without regions costs only the search.
      if (regions.empty()) continue;
      CRLEImage removed;
      // Must run before the restore step, which takes both the cleaned image and the removed part
      // and works on the band of rows 37 to 73.
      const CRLEImage cleaned = extractor.RemoveTextures(regions, removed);
      benchmark::DoNotOptimize(extractor.RestoreZoneObjects(regions, {0, 37, kWidth, 37 + kXHeight}, cleaned, removed));
    }
  state.SetItemsProcessed(state.iterations() * kStripes);
  // The total covers all iterations, so it is divided by all stripes processed: 600 regions in 10
  // iterations give 600 / 300 = 2.
  state.counters["regions/stripe"] = static_cast<double>(found) / static_cast<double>(state.iterations() * kStripes);
}
BENCHMARK(BM_TextureRemovalA4Stripes)->Unit(benchmark::kMillisecond);

void BM_LibraryBinarizeA4Page(benchmark::State& state) {
  CLibrary library;
  auto services = Corv::CreateObject<Image::IImageServices>(Image::IMAGE_SERVICES_CLASS);
  Corv::CPtr<Image::IGrayImage> page = services->CreateGrayImage(kWidth, kHeight, 300, 300, 0, 0);
  auto writer = Corv::QueryInterface<Image::IGrayImageWriter>(
      services->GetImageAccess(page.get(), Image::IMAGE_ACCESS_GRAY_WRITER).get());
  const CStripes& stripes = Stripes();
  for (i32 y = 0; y < kHeight; ++y) {
    // Rows from 3300 on would give index 30 or 31, so they are clamped to stripe 29. The row
    // within it still wraps: page rows 3300 and 3410 both copy its row 0.
    const i32 k = std::min(y / kStripeRows, kStripes - 1);
    std::memcpy(writer->GetRowBuffer(y), stripes.Images[static_cast<std::size_t>(k)]->GetPixels() +
                                             static_cast<std::size_t>(y % kStripeRows) * kWidth, kWidth);
    writer->CommitRow(y);
  }
  for (auto _ : state) benchmark::DoNotOptimize(Image::BinarizeGrayImage(page.get(), Image::BINARIZE_ADAPTIVE));
  // An item here is a whole page, so compare this rate with pages/s of the stripe benchmark, not
  // with its items.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LibraryBinarizeA4Page)->Unit(benchmark::kMillisecond);

} // namespace
