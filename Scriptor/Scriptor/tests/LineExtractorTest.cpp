#include "Scriptor/Scriptor/LineExtractor.h"

#include "Scriptor/Scriptor/GrayImageBinarizer.h"
#include "Scriptor/Scriptor/PageParams.h"
#include "Scriptor/Scriptor/PageRecognizer.h"

#include "Shared/RecTools/Vectorizer.h"
#include "corvel/Setup.h"
#include "host/HostRegion.h"
#include "imagelib/ImageServices.h"
#include "support/GrayFixtures.h"
#include "support/HostDoubles.h"
#include "support/InternalErrorCheck.h"
#include "support/PageFixtures.h"
#include "support/RleFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Corv::CRect;
using Corv::i32;
using Support::DenseBitmap;
using Support::LineAt;
using Support::LineRecordAt;

// One hand-off as the page recogniser would receive it.
struct CHandOff {
  DenseBitmap Image;
  i32 Width, Height;
  i32 TopLine;
  i32 ZoneTop, ZoneBottom;
  bool Blot;
  bool Converting; // the vectoriser's conversion flag during the hand-off
};

// Records the hand-offs instead of recognising the lines; fail(i) may
// raise for the i-th hand-off.
class CRecordingExtractor : public CLineExtractor {
public:
  using CLineExtractor::CLineExtractor;
  std::vector<CHandOff> HandOffs;
  std::function<void(std::size_t)> Fail;

private:
  void HandOff(const CRLEImage& image, const CTextLineDescriptionExt& record, i32 zoneTop, i32 zoneBottom,
               bool blot) override {
    HandOffs.push_back({DenseBitmap::FromImage(image), image.GetWidth(), image.GetHeight(), record.TopLine, zoneTop,
                        zoneBottom, blot, ConvertVectorizingMemoryFailures});
    if (Fail) Fail(HandOffs.size() - 1);
  }
};

class LineExtractorTest : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterPageRecognizer();
    PageSelectParams(session.AddParams(4));
  }
  void TearDown() override { UnregisterPageRecognizer(); }

  // Extracts the records from the page image (the region is the whole page).
  std::vector<CHandOff> Extract(Corv::CArray<CTextLineDescriptionExt>& records, IRecognizerImageSource* source,
                                i32 width, i32 height, std::function<void(std::size_t)> fail = {}) {
    CRecordingExtractor extractor(records, 0, Corv::CurrentManager());
    extractor.Fail = std::move(fail);
    extractor.ExtractLines(source, Corv::CPtr<IRecognizerBlockImage>(new ScriptorHost::CHostRegion({0, 0, width, height})),
                           1);
    return extractor.HandOffs;
  }

  Support::CPageSession session;
};

// Rows [top, bottom) of the source's page as the run-length stream has them.
DenseBitmap Rows(const ScriptorHost::CHostImageSource& page, int top, int bottom) {
  DenseBitmap b(page.GetWidth(), bottom - top);
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < page.GetWidth(); ++x) b.Set(x, y - top, page.IsBlack(x, y));
  return b;
}

TEST_F(LineExtractorTest, LinesMayComeInAnyOrderAndKeepOnlyTheirOwnRows) {
  // Line 1 starts above line 0; each has a letter in its x-height band.
  Support::CPageImage page(200, 200);
  page.Fill({20, 120, 30, 140});
  page.Fill({50, 60, 60, 80});
  Corv::CArray<CTextLineDescriptionExt> records;
  records.Add(LineRecordAt(100, 20, 0, 200));
  records.Add(LineRecordAt(40, 20, 0, 200));
  Corv::CPtr<ScriptorHost::CHostImageSource> source = page.Source();
  const std::vector<CHandOff> h = Extract(records, source.get(), 200, 200);
  ASSERT_EQ(h.size(), 2u);
  EXPECT_EQ(h[0].TopLine, 100);
  EXPECT_EQ(h[0].Image, Rows(*source, 100, 160));
  EXPECT_EQ(h[1].TopLine, 40);
  EXPECT_EQ(h[1].Image, Rows(*source, 40, 100));
}

TEST_F(LineExtractorTest, StripesOverTheDataCapAndSkippedLinesAreEmpty) {
  // 60 rows of 1,000 columns holding `runs` runs of one pixel in all: with
  // the row markers 25,600 words are 102,400 bytes.
  auto stripe = [](int runs) {
    std::vector<Corv::u8> bytes;
    auto word = [&](Corv::u32 w) {
      for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<Corv::u8>(w >> (8 * i)));
    };
    for (int y = 0; y < 60; ++y) {
      const int n = runs / 60 + (y < runs % 60 ? 1 : 0);
      for (int k = 0; k < n; ++k) word(RLEWord({static_cast<Corv::i16>(2 * k), static_cast<Corv::i16>(2 * k + 1)}));
      word(RLE_END_OF_ROW_WORD);
    }
    return bytes;
  };
  const struct {
    int runs;
    bool skipped;
    bool analysed;
  } cases[] = {{25540, false, true}, {25541, false, false}, {100, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.runs);
    Support::CTestImageSource source(1000, 60);
    source.AddChunk(IMAGE_FORMAT_RUN_LENGTHS, stripe(c.runs));
    Corv::CArray<CTextLineDescriptionExt> records;
    records.Add(LineRecordAt(0, 20, 0, 1000));
    records[0].IsSkipped = c.skipped;
    const std::vector<CHandOff> h = Extract(records, &source, 1000, 60);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].Width, c.analysed ? 1000 : 1);
    EXPECT_EQ(h[0].Height, 60);
    EXPECT_EQ(h[0].Image.HasBlack(), c.analysed);
    if (!c.analysed) {
      EXPECT_EQ(h[0].ZoneTop, 0);
      EXPECT_EQ(h[0].ZoneBottom, 60);
      EXPECT_FALSE(h[0].Blot);
    }
  }
}

TEST_F(LineExtractorTest, BlocksAreStreamedAsRunLengths) {
  for (Corv::u32 capabilities : {0u, 1u, 3u}) {
    Support::CTestImageSource source(100, 60);
    source.SetCapabilities(capabilities);
    Corv::CArray<CTextLineDescriptionExt> records;
    records.Add(LineRecordAt(0, 20));
    // The source sends nothing: the line comes out empty.
    const std::vector<CHandOff> h = Extract(records, &source, 100, 60);
    ASSERT_EQ(source.Requests().size(), 1u);
    EXPECT_EQ(source.Requests()[0].Format, IMAGE_FORMAT_RUN_LENGTHS);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_EQ(h[0].Width, 1);
  }
}

TEST_F(LineExtractorTest, AVectorisingFailureEmptiesThatLineOnly) {
  Support::CPageImage page(100, 180);
  for (int top : {0, 60, 120}) page.Fill({10, top + 20, 30, top + 40});
  Corv::CPtr<ScriptorHost::CHostImageSource> source = page.Source();
  Corv::CArray<CTextLineDescriptionExt> records;
  for (int top : {0, 60, 120}) records.Add(LineRecordAt(top, 20));
  bool raised = false;
  const std::vector<CHandOff> h = Extract(records, source.get(), 100, 180, [&](std::size_t i) {
    if (i == 1 && !raised) {
      raised = true;
      CNotEnoughMemoryWhileVectorizingException::Raise();
    }
  });
  ASSERT_EQ(h.size(), 4u);
  EXPECT_TRUE(h[1].Converting);
  EXPECT_EQ(h[2].TopLine, 60); // the same record again, empty
  EXPECT_EQ(h[2].Width, 1);
  EXPECT_FALSE(h[2].Converting);
  EXPECT_TRUE(h[3].Image.HasBlack());
  EXPECT_FALSE(ConvertVectorizingMemoryFailures);
}

TEST_F(LineExtractorTest, OtherTextTypesAreBadArguments) {
  PageSelectParams(session.AddParams(2));
  Support::CPageImage page(100, 60);
  page.Fill({10, 20, 30, 40});
  Corv::CPtr<ScriptorHost::CHostImageSource> source = page.Source();
  Corv::CArray<CTextLineDescriptionExt> records;
  records.Add(LineRecordAt(0, 20));
  EXPECT_EQ(Support::ErrorIdOf([&] { Extract(records, source.get(), 100, 60); }), "ERR_BAD_ARGUMENT");
}

TEST_F(LineExtractorTest, SeparatorsAndPiecesOfTheLineAboveAreRemoved) {
  // Line A (rows 0-60) with a descender down to row 55; line B (rows 40-100)
  // crossed by a vertical bar inside one of its zone cells.
  Support::CPageImage page(200, 100);
  page.Fill({20, 20, 30, 40});    // A's letter
  page.Fill({150, 20, 153, 55});  // A's letter with a descender
  page.Fill({20, 60, 30, 80});    // B's letters, on both sides of the bar
  page.Fill({170, 60, 180, 80});
  page.Fill({120, 0, 124, 100});  // the bar
  Corv::CArray<CTextLineDescriptionExt> records;
  records.Add(LineRecordAt(0, 20, 0, 200));
  records.Add(LineRecordAt(40, 20, 0, 200));
  records[1].ZoneCells.Add(CLineCell(118, 126, 2, 2, {}));
  Corv::CPtr<ScriptorHost::CHostImageSource> source = page.Source();
  const std::vector<CHandOff> h = Extract(records, source.get(), 200, 100);
  ASSERT_EQ(h.size(), 2u);
  const DenseBitmap& b = h[1].Image;
  for (int y = 0; y < 60; ++y) {
    for (int x = 116; x < 128; ++x) EXPECT_FALSE(b.Get(x, y)) << x << "," << y;
    for (int x = 150; x < 153; ++x) EXPECT_FALSE(b.Get(x, y)) << x << "," << y;
  }
  EXPECT_TRUE(b.Get(25, 30));
  EXPECT_TRUE(b.Get(175, 30));
  // The record itself keeps no cells; the copy handed on had none left either.
  EXPECT_TRUE(records[1].Cells.IsEmpty());
}

// Through the page: a failure while the second line is handed on.
class PageLineExtractionTest : public LineExtractorTest {};

TEST_F(PageLineExtractionTest, AFailedLineIsCountedOnce) {
  Support::CPageImage image(200, 400);
  for (int top : {0, 60, 120, 300}) image.Fill({10, top + 20, 60, top + 40});
  Corv::CPtr<ScriptorHost::CHostImageSource> source = image.Source();
  const i32 id = session.AddParams(4);
  Support::CPageBlocks blocks;
  blocks.AddWithLines(source.get(), id, {LineAt(0, 20), LineAt(60, 20), LineAt(120, 20)});
  blocks.AddWithLines(source.get(), id, {LineAt(300, 20)});
  Corv::CPtr<ScriptorHost::CHostCallback> callback(new ScriptorHost::CHostCallback);
  bool converting = false;
  callback->SetGoOn([&](const auto&, std::size_t index) {
    if (index == 1) {
      converting = ConvertVectorizingMemoryFailures;
      CNotEnoughMemoryWhileVectorizingException::Raise();
    }
    return true;
  });
  EXPECT_FALSE(session.Session().Recognize(blocks.Array(), callback.get(), 0, 0));
  EXPECT_TRUE(converting);
  EXPECT_FALSE(ConvertVectorizingMemoryFailures);
  // Line 2 is reported twice, the page's lines once each and in their blocks.
  std::vector<i32> reported;
  for (const auto& p : callback->Progress()) reported.push_back(p.BlockIndex);
  EXPECT_EQ(reported, (std::vector<i32>{0, 0, 0, 0, 1}));
  EXPECT_EQ(blocks[0].Result().Status(), BLOCK_STATUS_DONE);
  EXPECT_EQ(blocks[1].Result().Status(), BLOCK_STATUS_DONE);
}

} // namespace

// Gray streaming: "RecognizeGrayImages" on, the image library registered.
class GrayLineExtractorTest : public LineExtractorTest {
protected:
  void SetUp() override {
    LineExtractorTest::SetUp();
    Image::RegisterImageLibrary();
    Corv::SetSetting("Scribal\\RecParams", "RecognizeGrayImages", "1");
  }
  void TearDown() override {
    Corv::SetSettingsFile("");
    Image::UnregisterImageLibrary();
    LineExtractorTest::TearDown();
  }
  void ExpectTintedLinesComeOutClean(Support::Tint tint, i32 strokePercent);
};

TEST_F(GrayLineExtractorTest, GrayIsAskedForOnlyFromSourcesThatCanStreamIt) {
  for (Corv::u32 capabilities : {0u, 1u, 2u, 3u}) {
    Support::CTestImageSource source(100, 60);
    source.SetCapabilities(capabilities);
    Corv::CArray<CTextLineDescriptionExt> records;
    records.Add(LineRecordAt(0, 20));
    Extract(records, &source, 100, 60);
    ASSERT_EQ(source.Requests().size(), 1u);
    EXPECT_EQ(source.Requests()[0].Format, capabilities & 1 ? IMAGE_FORMAT_GRAY : IMAGE_FORMAT_RUN_LENGTHS);
  }
}

// Two lines on a tint, line 1 starting above line 0, streamed as gray in odd
// chunks: each line keeps strokePercent % of its strokes and loses the tint
// off them, and line 0 comes out as it does alone.
void GrayLineExtractorTest::ExpectTintedLinesComeOutClean(Support::Tint tint, i32 strokePercent) {
  std::mt19937 rng(11);
  const i32 w = 700, h = 200;
  Support::GrayPicture page = Support::TintedStrokes(rng, w, h, Support::Tint::None, 0, 0, 0, 0);
  for (i32 top : {40, 100}) {
    const auto line = Support::TintedStrokes(rng, w, 60, Support::Tint::None, 20, 40, 30, 670);
    for (i32 y = 0; y < 60; ++y)
      for (i32 x = 0; x < w; ++x)
        if (line.strokes.Get(x, y)) {
          page.strokes.Set(x, top + y);
          page.pixels[static_cast<std::size_t>(top + y) * w + x] = line.At(x, y);
        }
  }
  Support::PaintTint(page, tint, rng);
  std::vector<Corv::u8> brightness(page.pixels.size());
  for (std::size_t k = 0; k < brightness.size(); ++k) brightness[k] = static_cast<Corv::u8>(255 - page.pixels[k]);
  auto extract = [&](std::vector<i32> tops) {
    Corv::CPtr<ScriptorHost::CHostImageSource> source(new ScriptorHost::CHostImageSource(w, h, brightness, 300));
    source->SetChunkSize(777);
    Corv::CArray<CTextLineDescriptionExt> records;
    for (i32 top : tops) records.Add(LineRecordAt(top, 20, 0, w));
    return Extract(records, source.get(), w, h);
  };
  const std::vector<CHandOff> both = extract({100, 40});
  ASSERT_EQ(both.size(), 2u);
  for (const CHandOff& line : both) {
    EXPECT_EQ(line.Width, w);
    EXPECT_EQ(line.Height, 60);
    Support::DenseBitmap placed(w, h);
    for (i32 y = 0; y < 60; ++y)
      for (i32 x = 0; x < w; ++x) placed.Set(x, line.TopLine + y, line.Image.Get(x, y));
    const i32 bottom = line.TopLine + 60;
    const auto count = Support::CountStrokes(page, placed, line.TopLine, bottom);
    EXPECT_GE(count.strokesKept, count.strokes * strokePercent / 100) << line.TopLine;
    // Specks that touch a stroke binarise as one piece with it and stay with
    // it; of the others, fewer than 1 % remain, while the library's
    // binarisation alone keeps most of them.
    const auto specks = Support::CountSpecks(page, placed, line.TopLine, bottom);
    EXPECT_LT(specks.FreeKept(), specks.Free() / 100) << line.TopLine;
    EXPECT_LT(specks.touching, specks.specks / 5) << line.TopLine;
    CGrayImageBody* body = CGrayImageBody::Create(w, 60, 300);
    std::copy(page.pixels.begin() + static_cast<std::ptrdiff_t>(line.TopLine) * w,
              page.pixels.begin() + static_cast<std::ptrdiff_t>(bottom) * w, body->GetPixels());
    CGrayLineBinarizer alone(CGrayImage(body), LineRecordAt(0, 20, 0, w), 0, 0, 0);
    ASSERT_TRUE(alone.FindInk());
    Support::DenseBitmap raw(w, h);
    const auto stripe = Support::DenseBitmap::FromImage(alone.BinarizeWithImageLibrary(), w, 60);
    for (i32 y = 0; y < 60; ++y)
      for (i32 x = 0; x < w; ++x) raw.Set(x, line.TopLine + y, stripe.Get(x, y));
    EXPECT_GT(Support::CountSpecks(page, raw, line.TopLine, bottom).specksKept, specks.specks / 2) << line.TopLine;
  }
  // Line 0 comes out as it does alone.
  const std::vector<CHandOff> alone = extract({100});
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].Image, both[0].Image);
}

TEST_F(GrayLineExtractorTest, StrokesOnDotsStreamedAsGrayInOddChunksComeOutAsLines) {
  ExpectTintedLinesComeOutClean(Support::Tint::Dots, 95);
}

// Thin strokes keep about 90 % on a dense hatch: the support test runs on the eroded image.
TEST_F(GrayLineExtractorTest, StrokesOnAHatchStreamedAsGrayInOddChunksComeOutAsLines) {
  ExpectTintedLinesComeOutClean(Support::Tint::Hatch, 88);
}

// The source streams colour as blue, green, red: the reader's word keeps red
// in bits 0-7, and pure red is darkness 179.
TEST(ColourStreamTest, RedLandsInTheLowBitsAndIsDarkness179) {
  struct CBytes final : IRecognizerImageCallback {
    virtual ~CBytes() = default;
    std::vector<Corv::u8> Bytes;
    Corv::u32 GetFlags() override { return 0; }
    void OnImageData(const void* data, i32 count) override {
      Bytes.insert(Bytes.end(), static_cast<const Corv::u8*>(data), static_cast<const Corv::u8*>(data) + count);
    }
  } bytes;
  Corv::CPtr<ScriptorHost::CHostImageSource> source(
      new ScriptorHost::CHostImageSource(1, 1, {76}, 300, {0x0000FFu}));
  Corv::CPtr<IRecognizerBlockImage> region(new ScriptorHost::CHostRegion({0, 0, 1, 1}));
  ASSERT_TRUE(source->ReadImage(region.get(), &bytes, IMAGE_FORMAT_COLOR, 1, 0));
  ASSERT_EQ(bytes.Bytes, (std::vector<Corv::u8>{0, 0, 255}));
  Corv::CPtr<CColorImageBody> colour(CColorImageBody::Create(1, 1, 300));
  colour->GetPixels()[0] = (Corv::u32{bytes.Bytes[0]} << 16) | (Corv::u32{bytes.Bytes[1]} << 8) | bytes.Bytes[2];
  Corv::CPtr<CGrayImageBody> gray(ConvertColorToGray(*colour));
  EXPECT_EQ(gray->GetPixels()[0], 179);
}
