/*
 * Checks how a gray stripe of a text line becomes a run-length image of the same size. Most tests
 * build a synthetic picture, wrap it with GrayOf, pair it with a line record and then either call
 * Binarize or drive single stages directly. Stages that depend on column profiles need
 * ComputeColumnProfiles first. Tests that reach the image library keep it registered through a
 * local object declared ahead of the binarizer. The last part swaps the library's transformation
 * service for a double that returns a prepared image, so that the reading of library results can
 * be tested by itself.
 */
#include "Scriptor/Scriptor/GrayImageBinarizer.h"
#include "Scriptor/Scriptor/TextureExtractor.h"

#include "imagelib/Binarization.h"
#include "support/GrayFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/LineFixtures.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Corv::i32;
using Corv::u32;
using Corv::u8;

// Ties the registration to a scope, so it is undone even when a fatal assertion leaves the test
// early. Declared first in a test, it is destroyed last.
struct ImageLibrary {
  ImageLibrary() { Image::RegisterImageLibrary(); }
  ~ImageLibrary() { Image::UnregisterImageLibrary(); }
};

// The pixels are copied as one block, so the rows of the picture and of the body must both be
// packed without padding.
CGrayImage GrayOf(const Support::GrayPicture& picture, i32 resolution = 300) {
  CGrayImageBody* body = CGrayImageBody::Create(picture.width, picture.height, resolution);
  std::memcpy(body->GetPixels(), picture.pixels.data(), picture.pixels.size());
  return CGrayImage(body);
}

// The stroke bitmap gets the same size but stays white, even if gray ink is drawn later: Fill
// changes the pixels only.
Support::GrayPicture Blank(i32 width, i32 height, u8 value = 0) {
  Support::GrayPicture p;
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<std::size_t>(width) * height, value);
  p.strokes = Support::DenseBitmap(width, height);
  return p;
}

// Right and bottom are exclusive. Nothing is clipped, so the rectangle must lie inside the
// picture.
void Fill(Support::GrayPicture& p, i32 left, i32 top, i32 right, i32 bottom, u8 value) {
  for (i32 y = top; y < bottom; ++y)
    for (i32 x = left; x < right; ++x) p.pixels[static_cast<std::size_t>(y) * p.width + x] = value;
}

// A record whose stripe rows are [0, 3 xh) with the band [xh, 2 xh).
CTextLineDescriptionExt Record(i32 xHeight, i32 right) { return Support::LineRecordAt(0, xHeight, 0, right); }

// The pixels are 1 and not 0, so a nearly white stripe must count as one without ink. Unlike the
// other tests that call Binarize, this one registers no image library.
TEST(GrayLineBinarizer, WhiteStripeIsAnEmptyLineOfItsSize) {
  CGrayLineBinarizer binarizer(GrayOf(Blank(300, 60, 1)), Record(20, 300), 0, 0, 0);
  const CRLEImage image = binarizer.Binarize();
  ASSERT_FALSE(image.IsNull());
  EXPECT_EQ(image.GetWidth(), 300);
  EXPECT_EQ(image.GetHeight(), 60);
  EXPECT_FALSE(image.HasBlack());
}

TEST(GrayLineBinarizer, KeepsTheStrokesOfHandPrint) {
  ImageLibrary library;
  const struct {
    Support::Tint tint;
    double maxOthers;   // black that is not stroke, as a share of the strokes
    bool keptByLibrary; // the library's binarisation alone keeps most of the tint
  } cases[] = {{Support::Tint::None, 0.01, false}, {Support::Tint::Noise, 0.01, false},
               {Support::Tint::Dots, 0.01, true}, {Support::Tint::Hatch, 0.01, true},
               {Support::Tint::Heavy, 0.1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tint));
    // Seeded anew for each case, so a case gives the same picture whatever cases stand before it.
    std::mt19937 rng(5);
    const auto picture = Support::TintedStrokes(rng, 800, 108, c.tint, 36, 72, 40, 760);
    CGrayLineBinarizer binarizer(GrayOf(picture), Record(36, 800), 0, 0, 0);
    const auto binary = Support::DenseBitmap::FromImage(binarizer.Binarize(), 800, 108);
    const auto count = Support::CountStrokes(picture, binary, 0, 108);
    // Up to a twentieth of the stroke pixels may be lost, since edge pixels can fall on either
    // side of a threshold.
    EXPECT_GE(count.strokesKept, count.strokes * 95 / 100);
    if (c.tint == Support::Tint::Dots || c.tint == Support::Tint::Hatch) {
      // Specks that touch a stroke binarise as one piece with it and stay
      // with it; every other speck goes.
      const auto specks = Support::CountSpecks(picture, binary, 0, 108);
      EXPECT_LT(specks.FreeKept(), specks.Free() / 100);
      EXPECT_LT(specks.touching, specks.specks / 5);
      // Kept pixels of specks that touch a stroke are taken off before the comparison; the limit
      // of 1 percent is meant for free-standing black.
      EXPECT_LE(count.others - specks.touchingPixelsKept, count.strokes * c.maxOthers);
    } else {
      EXPECT_LE(count.others, count.strokes * c.maxOthers);
    }
    if (!c.keptByLibrary) continue;
    // The library's binarisation alone keeps the tint: its cleaning is the
    // texture removal's.
    CGrayLineBinarizer alone(GrayOf(picture), Record(36, 800), 0, 0, 0);
    ASSERT_TRUE(alone.FindInk());
    const auto raw = Support::DenseBitmap::FromImage(alone.BinarizeWithImageLibrary(), 800, 108);
    // Tint is whatever is darker than 100 in the picture but belongs to no stroke. More than half
    // of it has to survive the library step for the comparison to say anything about the later
    // cleaning.
    i32 tint = 0, tintKept = 0;
    for (i32 y = 0; y < 108; ++y)
      for (i32 x = 0; x < 800; ++x)
        if (!picture.strokes.Get(x, y) && picture.At(x, y) > 100) {
          ++tint;
          tintKept += raw.Get(x, y);
        }
    EXPECT_GT(tintKept, tint / 2);
  }
}

// The texture rectangle reaches the stripe's last row, so its hatch goes too.
TEST(GrayLineBinarizer, AFineHatchLeavesTheLastRowClean) {
  ImageLibrary library;
  std::mt19937 rng(5);
  const auto picture = Support::TintedStrokes(rng, 800, 108, Support::Tint::Hatch, 36, 72, 40, 760);
  CGrayLineBinarizer binarizer(GrayOf(picture), Record(36, 800), 0, 0, 0);
  const auto binary = Support::DenseBitmap::FromImage(binarizer.Binarize(), 800, 108);
  // Counts specks in row 107 alone, so a hatch left on that row cannot be hidden by the many clean
  // rows above it.
  const auto specks = Support::CountSpecks(picture, binary, 107, 108);
  EXPECT_LT(specks.FreeKept(), specks.Free() / 100);
}

TEST(GrayLineBinarizer, TextureRemovalKeepsALineItWouldEmpty) {
  ImageLibrary library;
  std::mt19937 rng(6);
  const auto picture = Support::TintedStrokes(rng, 800, 108, Support::Tint::Dots, 36, 72, 40, 760);
  const CGrayLineBinarizer binarizer(GrayOf(picture), Record(36, 800), 0, 0, 0);
  // Dots only: the removal would take them all, so the line stays as it is.
  Support::DenseBitmap dots(800, 108), tinted(800, 108);
  for (i32 y = 0; y < 108; ++y)
    for (i32 x = 0; x < 800; ++x) {
      tinted.Set(x, y, picture.At(x, y) > 100);
      dots.Set(x, y, picture.At(x, y) > 100 && !picture.strokes.Get(x, y));
    }
  // First establishes the premise with the extractor itself: it finds textures in the dots, and
  // removing them leaves less than a tenth of the black. Only then does an unchanged black count
  // from RemoveTexture show that the binarizer turned the removal down.
  CTextureExtractor extractor(dots.ToImage(), 300);
  std::vector<CTextureRegion> regions;
  extractor.FindTextures(regions);
  ASSERT_FALSE(regions.empty());
  CRLEImage removed;
  const CRLEImage emptied = extractor.RemoveTextures(regions, removed);
  ASSERT_LT(10 * emptied.CalculateBlackCount(), dots.BlackCount());
  EXPECT_EQ(Support::DenseBitmap::FromImage(binarizer.RemoveTexture(dots.ToImage()), 800, 108).BlackCount(),
            dots.BlackCount());
  // With the strokes, the dots go.
  const auto cleaned = Support::DenseBitmap::FromImage(binarizer.RemoveTexture(tinted.ToImage()), 800, 108);
  // More than half of the dot pixels must be gone. The bound is taken from the tinted total, so
  // black that is lost from the strokes counts towards it as well.
  EXPECT_LT(cleaned.BlackCount(), tinted.BlackCount() - dots.BlackCount() / 2);
}

TEST(GrayLineBinarizer, InkColumnsMakeWidenedIntervals) {
  // 300 dpi: step 80, intervals widened by 40 and limited to [c0, c1).
  auto p = Blank(600, 60);
  Fill(p, 100, 20, 111, 40, 230);
  Fill(p, 125, 20, 136, 40, 230);
  Fill(p, 400, 20, 411, 40, 230);
  // The blocks at 100 and 125 are 14 columns apart, less than the step, and become one interval;
  // the next gap, 264 columns, separates. Widening gives 60 to 176 and 360 to 451, and the limits
  // 101 and 410 then cut the first start and the last end.
  CGrayLineBinarizer binarizer(GrayOf(p), Record(20, 600), 0, 0, 0);
  ASSERT_TRUE(binarizer.FindInkIntervals());
  EXPECT_EQ(binarizer.InkStarts(), (std::vector<i32>{101, 360}));
  EXPECT_EQ(binarizer.InkEnds(), (std::vector<i32>{176, 410}));

  // A stripe of 120 rows (2 * 120 >= 225) is ink from c0 to c1.
  auto tall = Blank(600, 120);
  Fill(tall, 100, 40, 111, 80, 230);
  Fill(tall, 400, 40, 411, 80, 230);
  // The stripe of 60 rows above gives 2 * 60 = 120, below 225, and is divided into intervals. This
  // one gives 240, so the wide gap between its two blocks no longer separates them.
  CGrayLineBinarizer whole(GrayOf(tall), Record(40, 600), 0, 0, 0);
  ASSERT_TRUE(whole.FindInkIntervals());
  EXPECT_EQ(whole.InkStarts(), (std::vector<i32>{101}));
  EXPECT_EQ(whole.InkEnds(), (std::vector<i32>{410}));
}

TEST(GrayLineBinarizer, InkBelowTheBaselineCountsOnlyWhenWide) {
  auto p = Blank(600, 60);
  Fill(p, 450, 20, 470, 40, 230); // ordinary ink
  Fill(p, 100, 50, 200, 60, 230); // below the band, 100 columns >= step
  Fill(p, 300, 50, 340, 60, 230); // 40 columns < step
  CGrayLineBinarizer binarizer(GrayOf(p), Record(20, 600), 0, 0, 0);
  // Only the profiles are computed, so the ink values can be read before any interval is built
  // from them.
  binarizer.ComputeColumnProfiles();
  const auto& ink = binarizer.InkProfile();
  EXPECT_GT(ink[150], 0);
  // The wide block counts evenly: its middle and its first column get the same ink value.
  EXPECT_EQ(ink[150], ink[100]);
  EXPECT_EQ(ink[320], 0);
}

TEST(GrayLineBinarizer, PixelDoublingTest) {
  // The first row repeats each value once (10, 10, 200, 200), the second changes at every column,
  // and the third is constant.
  std::vector<u8> pairs(200), noisy(200), flat(200, 40);
  for (i32 x = 0; x < 200; ++x) {
    pairs[static_cast<std::size_t>(x)] = static_cast<u8>((x / 2) % 2 ? 200 : 10);
    noisy[static_cast<std::size_t>(x)] = static_cast<u8>((x * 37) % 251);
  }
  EXPECT_FALSE(CGrayLineBinarizer::IsRowNotPixelDoubled(pairs.data(), 200));
  EXPECT_TRUE(CGrayLineBinarizer::IsRowNotPixelDoubled(noisy.data(), 200));
  // A constant row also consists of equal pairs but shows no steps between them, so it is no
  // evidence of doubling. Two columns are too few to judge by.
  EXPECT_TRUE(CGrayLineBinarizer::IsRowNotPixelDoubled(flat.data(), 200));
  EXPECT_TRUE(CGrayLineBinarizer::IsRowNotPixelDoubled(pairs.data(), 2));

  // A stripe of doubled pixels is smoothed with 3 4 3 / 4 7 4 / 3 4 3.
  auto p = Blank(200, 30);
  for (i32 y = 0; y < 30; ++y) std::memcpy(p.pixels.data() + y * 200, pairs.data(), 200);
  CGrayLineBinarizer binarizer(GrayOf(p), Record(10, 200), 0, 0, 0);
  binarizer.SmoothIfPixelDoubled();
  // Column 2 (200) between columns 1 (10) and 3 (200): (10 * 10 + 15 * 200) / 35.
  EXPECT_EQ(binarizer.Image()->GetRow(5)[2], (10 * 10 + 25 * 200) / 35);
  // At the left edge the missing neighbour takes the value of column 0, which then weighs 10 + 15
  // = 25. Column 1 holds 10 as well, so the result stays 10.
  EXPECT_EQ(binarizer.Image()->GetRow(5)[0], (25 * 10 + 10 * 10) / 35);
}

TEST(GrayLineBinarizer, StretchMapsBackgroundAndInkOntoTheFullRange) {
  auto p = Blank(400, 60, 60);
  Fill(p, 100, 20, 140, 40, 200);
  CGrayLineBinarizer binarizer(GrayOf(p), Record(20, 400), 0, 0, 0);
  // The levels are derived from the column profiles, so these have to be computed first.
  binarizer.ComputeColumnProfiles();
  i32 b = 0, i = 0;
  binarizer.ComputeLevels(b, i);
  EXPECT_EQ(b, 60);
  EXPECT_EQ(i, 200);
  // Ink at 200 is 140 levels above the background of 60 and gets stretched: 60 goes to about 0 and
  // 200 to about 255. The checks allow a rounding error of a level or two at either end.
  binarizer.StretchLevels();
  const CGrayImageBody* out = binarizer.Image().GetBody();
  for (i32 y = 0; y < 60; ++y)
    for (i32 x = 0; x < 400; ++x) {
      const bool ink = x >= 100 && x < 140 && y >= 20 && y < 40;
      if (ink)
        EXPECT_GE(out->GetRow(y)[x], 254);
      else
        EXPECT_LE(out->GetRow(y)[x], 2);
    }

  // Ink 181 levels above the background, and a flat stripe, stay as they are.
  for (u8 inkValue : {u8{241}, u8{60}}) {
    auto q = Blank(400, 60, 60);
    Fill(q, 100, 20, 140, 40, inkValue);
    const CGrayImage gray = GrayOf(q);
    CGrayLineBinarizer same(gray, Record(20, 400), 0, 0, 0);
    same.ComputeColumnProfiles();
    same.StretchLevels();
    // Comparing the bodies and not the pixels shows that no new image was made at all. With an ink
    // value of 60 the block cannot be told from the background.
    EXPECT_EQ(same.Image().GetBody(), gray.GetBody()) << int{inkValue};
  }
}

TEST(GrayLineBinarizer, DitherNoiseIsTheModulesOwn) {
  // The expected hash is a constant, so the table may not depend on the seed that the process has
  // set for the C library's generator.
  std::srand(7);
  const u8* table = DitherNoiseTable();
  u32 hash = 2166136261u;
  i32 largest = 0;
  for (i32 k = 0; k < DITHER_NOISE_SIZE; ++k) {
    // The running value is multiplied after every entry, so the result depends on the order of the
    // entries and not just on their values.
    hash = (hash ^ table[k]) * 16777619u;
    largest = std::max<i32>(largest, table[k]);
  }
  EXPECT_EQ(largest, 127);
  EXPECT_EQ(hash, 0x82f6ddb1u);
  // A second call must return the same table and not build another.
  EXPECT_EQ(DitherNoiseTable(), table);
}

TEST(GrayLineBinarizer, ZonesAndZoneCellsAreExcludedInStripeCoordinates) {
  ImageLibrary library;
  // Column at (50, 1000) on the page; the stripe starts at column row 10.
  CTextLineDescriptionExt record = Support::LineRecordAt(10, 20, 0, 400);
  // Zones are in column coordinates, so only the stripe's first row, 10, is taken off: rows 5 to
  // 25 become -5 to 15 and are cut to 0 to 15.
  record.UpperZone = {300, 5, 340, 25};
  // Cell rectangles are in page coordinates, so the column's origin goes off as well: 250 - 50 =
  // 200 and 1010 - 1000 - 10 = 0. The bottom becomes 70 and is cut to the 60 rows of the stripe.
  record.ZoneCells.Add(CLineCell(0, 0, 0, 2, Corv::CRect{250, 1010, 280, 1080}));
  record.ZoneCells.Add(CLineCell(0, 0, 0, 2, Corv::CRect{900, 1010, 950, 1080})); // beyond the stripe
  auto p = Blank(400, 60);
  Fill(p, 40, 20, 380, 40, 230);
  CGrayLineBinarizer binarizer(GrayOf(p), record, 10, 50, 1000);
  const auto areas = binarizer.ExcludedAreas();
  // The second cell would start at column 850 of a stripe 400 wide, so it is dropped and does not
  // remain as an empty rectangle.
  ASSERT_EQ(areas.GetSize(), 2);
  EXPECT_EQ(areas[0], (Corv::CRect{300, 0, 340, 15}));
  EXPECT_EQ(areas[1], (Corv::CRect{200, 0, 230, 60}));
  const auto binary = Support::DenseBitmap::FromImage(binarizer.Binarize(), 400, 60);
  // The ink runs without a break from column 40 to 380, so the white gap from 200 to 229 can come
  // only from the excluded cell.
  for (i32 x = 195; x < 235; ++x) EXPECT_EQ(binary.Get(x, 30), x < 200 || x >= 230) << x;
  EXPECT_FALSE(binary.Get(310, 12));
  EXPECT_TRUE(binary.Get(310, 30));
}

TEST(GrayLineBinarizer, ResolutionZeroStillGivesALine) {
  ImageLibrary library;
  std::mt19937 rng(3);
  const auto picture = Support::TintedStrokes(rng, 300, 60, Support::Tint::None, 20, 40, 10, 290);
  CGrayLineBinarizer binarizer(GrayOf(picture, 0), Record(20, 300), 0, 0, 0);
  // At 300 dpi the step is 80. It may not shrink to 0 along with the resolution, so a small
  // positive step remains.
  EXPECT_EQ(binarizer.Step(), 8);
  const CRLEImage image = binarizer.Binarize();
  EXPECT_EQ(image.GetWidth(), 300);
  EXPECT_EQ(image.GetHeight(), 60);
  EXPECT_TRUE(image.IsValid());
}

TEST(GrayLineBinarizer, LocalContrastCorrectionCalmsOnlyANoisyBackground) {
  // Speckle reaching a third of the way from paper to ink is noisy; the
  // faint speckle of the fixtures is not.
  for (i32 noise : {64, 0}) {
    std::mt19937 rng(9);
    auto picture = Support::TintedStrokes(rng, 800, 108, Support::Tint::Noise, 36, 72, 40, 760, 120);
    // With noise 0 the picture stays as the fixture made it; the test for a positive value also
    // keeps the remainder from being taken by zero. Otherwise every pixel outside the strokes gets
    // a value from 0 to 63.
    for (i32 y = 0; y < 108; ++y)
      for (i32 x = 0; x < 800; ++x)
        if (noise > 0 && !picture.strokes.Get(x, y))
          picture.pixels[static_cast<std::size_t>(y) * 800 + x] = static_cast<u8>(rng() % noise);
    const CGrayImage gray = GrayOf(picture);
    CGrayLineBinarizer binarizer(gray, Record(36, 800), 0, 0, 0);
    binarizer.ComputeColumnProfiles();
    binarizer.CorrectLocalContrast();
    // A different body means that a corrected image replaced the original; the same body means the
    // stage left it alone.
    EXPECT_EQ(binarizer.Image().GetBody() != gray.GetBody(), noise > 0) << noise;
  }
}

TEST(GrayLineBinarizer, RandomStripesAndRecordsGiveValidLinesOfTheirSize) {
  ImageLibrary library;
  std::mt19937 rng(2026);
  // Both limits are included, so uniform(xTop, h) can return h itself.
  auto uniform = [&](i32 lo, i32 hi) { return std::uniform_int_distribution<i32>(lo, hi)(rng); };
  const Support::Tint tints[] = {Support::Tint::None, Support::Tint::Dots, Support::Tint::Hatch, Support::Tint::Heavy,
                                 Support::Tint::Noise};
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    const i32 w = uniform(3, 400), h = uniform(3, 130);
    // The band may be empty, as xBottom can equal xTop, but it stays in order and inside the
    // stripe.
    const i32 xTop = uniform(0, h - 1), xBottom = uniform(xTop, h);
    auto picture = Support::TintedStrokes(rng, w, h, tints[round % 5], xTop, xBottom, uniform(0, w), uniform(0, w));
    CTextLineDescriptionExt record = Support::LineRecordAt(0, 1);
    // Left and right are drawn separately and may lie outside the image or even be reversed. The
    // binarizer has to cope with such records and still return a line of full size.
    record.Left = uniform(-20, w);
    record.Right = uniform(0, w + 20);
    const i32 stripeTop = uniform(0, 50);
    record.TopLine = stripeTop;
    record.MeanLine = stripeTop + xTop;
    record.Baseline = stripeTop + xBottom;
    // The four heights are kept in order, and the bottom is exactly h rows below the top, so the
    // record agrees with the height of the picture.
    record.BottomLine = stripeTop + h;
    // Zones and cells are added at different intervals, so rounds occur with none, one or several
    // of them; round 0 has all three. Their rectangles may stick out of the stripe and have to be
    // clipped.
    if (round % 3 == 0) record.UpperZone = {uniform(-5, w), stripeTop - 3, w, stripeTop + uniform(1, h)};
    if (round % 4 == 0) record.LowerZone = {0, stripeTop + uniform(0, h), uniform(1, w + 5), stripeTop + h + 4};
    if (round % 5 == 0) record.ZoneCells.Add(CLineCell(0, 0, 0, 2, Corv::CRect{uniform(-10, w), -5, w + 30, h + 70}));
    // Zero and negative resolutions are included on purpose. Six resolutions against five tints
    // repeat after 30 rounds, so 60 rounds meet each pairing twice.
    const i32 resolutions[] = {0, -3, 72, 150, 300, 600};
    CGrayLineBinarizer binarizer(GrayOf(picture, resolutions[round % 6]), record, stripeTop, 0, 0);
    const CRLEImage image = binarizer.Binarize();
    ASSERT_FALSE(image.IsNull());
    EXPECT_TRUE(image.IsValid());
    EXPECT_EQ(image.GetWidth(), w);
    EXPECT_EQ(image.GetHeight(), h);
  }
}

// ---------------------------------------------------------------- library doubles

// A binary image with the rows given as run words (the row end is added).
class CFixedImage final : public Image::IImage, public Image::IRLEImageReader, public Image::IImageDescription {
public:
  CFixedImage(i32 width, i32 height, std::vector<std::vector<u32>> rows) : width_(width), height_(height) {
    for (auto& row : rows) {
      // The end word is added to the rows here, so a caller lists runs only, and an empty list is
      // a white row.
      row.push_back(RLE_END_OF_ROW_WORD);
      rows_.push_back(row);
    }
  }
  // One object serves as image, reader and description, so it hands out pointers to itself. The
  // cast is needed because this method is const and the pointer type is not.
  Corv::CPtr<Image::IImageDescription> GetDescription() const override {
    return Corv::CPtr<Image::IImageDescription>(const_cast<CFixedImage*>(this));
  }
  i32 GetKind() const override { return Image::IMAGE_KIND_BINARY; }
  Corv::CPtr<Image::IRLEImageReader> GetReader(i32) override { return Corv::CPtr<Image::IRLEImageReader>(this); }
  void ReleaseRow(i32) override {}
  // Points into the object's own storage, which does not change after construction; ReleaseRow
  // therefore has nothing to do.
  const u32* GetRow(i32 y) override { return rows_[static_cast<std::size_t>(y)].data(); }
  i32 GetWidth() const override { return width_; }
  i32 GetHeight() const override { return height_; }

private:
  i32 width_, height_;
  std::vector<std::vector<u32>> rows_;
};

class CFixedResult final : public Image::ITransformationResult {
public:
  explicit CFixedResult(Corv::CPtr<Image::IImage> image) : image_(std::move(image)) {}
  Corv::CPtr<Image::IImage> GetImage() override { return image_; }

private:
  Corv::CPtr<Image::IImage> image_;
};

// The image that the service double returns. A test sets it before each call, and ReadyLibrary
// clears it at the end.
Corv::CPtr<Image::IImage> g_ready;

class CReadyServices final : public Image::IImageTransformationServices {
public:
  // Ignores the source image and the parameters, so the outcome depends on g_ready alone.
  Corv::CPtr<Image::ITransformationResult> Transform(Corv::IObject*, Image::IBinarizationParams*,
                                                     const char*) override {
    return Corv::CPtr<Image::ITransformationResult>(new CFixedResult(g_ready));
  }
};

// The library with transformation services that hand back g_ready.
struct ReadyLibrary {
  // The whole library is registered first, and then one class is replaced: the original creator is
  // taken out before the double goes in under the same name.
  ReadyLibrary() {
    Image::RegisterImageLibrary();
    Corv::UnregisterCreateObjectFunction(Image::IMAGE_TRANSFORMATION_SERVICES_CLASS);
    Corv::RegisterCreateObjectFunction(
        [] { return static_cast<Corv::IObject*>(static_cast<Image::IImageTransformationServices*>(new CReadyServices)); },
        typeid(CReadyServices), Image::IMAGE_TRANSFORMATION_SERVICES_CLASS);
  }
  ~ReadyLibrary() {
    // The prepared image is global and would outlive the test, so it is released before the
    // library is unregistered.
    g_ready = nullptr;
    Image::UnregisterImageLibrary();
  }
};

// The start goes into the low 16 bits and the end into the high 16, so (5, 8) gives 0x00080005. A
// negative start also sets all the high bits: (-2, 1) gives 0xFFFFFFFE, and the end of 1 is lost.
u32 RunWord(i32 start, i32 end) { return static_cast<u32>(start) | (static_cast<u32>(end) << 16); }

TEST(GrayLineBinarizer, TakesAReadyLibraryImageAndRefusesAMalformedOne) {
  ReadyLibrary library;
  auto p = Blank(8, 6);
  Fill(p, 2, 2, 5, 4, 230);
  const CGrayImage gray = GrayOf(p);
  const CTextLineDescriptionExt record = Record(2, 8);
  // Builds a new binarizer for each call and reads g_ready only when run, so the same lambda
  // serves every prepared image.
  auto binarize = [&] { return CGrayLineBinarizer(gray, record, 0, 0, 0).BinarizeWithImageLibrary(); };

  // Covers white rows, a run from the first column, a run up to the last column and a run of a
  // single pixel.
  g_ready = Corv::CPtr<Image::IImage>(new CFixedImage(8, 6, {{}, {RunWord(0, 2), RunWord(5, 8)}, {}, {}, {}, {RunWord(7, 8)}}));
  EXPECT_EQ(Support::RunsOf(binarize()), (std::vector<Support::RunList>{{}, {{0, 2}, {5, 8}}, {}, {}, {}, {{7, 8}}}));

  // Each entry breaks a single rule: the size must match the stripe, and runs must be non-empty,
  // inside the width, in rising order and separated by at least one white pixel.
  const struct {
    const char* name;
    i32 width, height;
    std::vector<u32> row;
  } bad[] = {
      {"wrong width", 9, 6, {}},         {"wrong height", 8, 5, {}},
      {"past the width", 8, 6, {RunWord(6, 9)}}, {"unsorted", 8, 6, {RunWord(4, 6), RunWord(0, 2)}},
      {"touching", 8, 6, {RunWord(0, 2), RunWord(2, 4)}}, {"empty run", 8, 6, {RunWord(3, 3)}},
      {"negative", 8, 6, {RunWord(-2, 1)}},
  };
  for (const auto& c : bad) {
    std::vector<std::vector<u32>> rows(static_cast<std::size_t>(c.height));
    // Only the first row carries the entry's runs; the others stay white, so a refusal is due to
    // that row or to the size.
    rows[0] = c.row;
    g_ready = Corv::CPtr<Image::IImage>(new CFixedImage(c.width, c.height, rows));
    EXPECT_EQ(Support::ErrorIdOf(binarize), "ERR_BAD_ARGUMENT") << c.name;
  }
}

} // namespace
