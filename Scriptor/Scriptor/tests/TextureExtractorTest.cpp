/*
 * Exercises finding, removing and partly restoring background texture in binary line images. Cell
 * counters are classified, cells lead to regions from FindTextures, RemoveTextures splits the
 * image into a cleaned and a removed part, and RestoreZoneObjects may bring specks of the text
 * zone back. The regions and the removed image carry the state from one step to the next, so the
 * steps run in that order. Small drawn bitmaps pin single rules, and seeded random pictures check
 * the whole path.
 */
#include "Scriptor/Scriptor/TextureExtractor.h"

#include "support/GrayFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

namespace {

using Corv::i32;
using Corv::i64;
using Support::DenseBitmap;

// The binarised picture: pixels darker than 100.
DenseBitmap Binarised(const Support::GrayPicture& p) {
  DenseBitmap b(p.width, p.height);
  for (i32 y = 0; y < p.height; ++y)
    for (i32 x = 0; x < p.width; ++x) b.Set(x, y, p.At(x, y) > 100);
  return b;
}

// Neighbouring rows pin the thresholds. With the other counters at zero, 200 short runs give class
// 3 and 199 give 4. With 400 short runs and gains 7 and 8, a dilated count of 5 gives class 0 and
// 6 gives 1; without those gains, the count of 5 gives 2.
TEST(TextureExtractor, ClassifiesCells) {
  const struct {
    i32 small, shortRuns, shortRunsDilated, gain2, gain4, cls;
  } cases[] = {
      {0, 200, 0, 0, 0, 3}, {0, 199, 0, 0, 0, 4},   {10, 0, 0, 0, 0, 3},      {40, 0, 0, 0, 0, 2},
      {0, 400, 5, 0, 0, 2}, {0, 400, 5, 7, 8, 0},   {0, 400, 6, 7, 8, 1},     {0, 200, 6, 3, 4, 1},
      {0, 200, 6, 2, 3, 3}, {0, 200, 7, 3, 4, 4}, {9, 199, 0, 100, 1, 4},
  };
  for (const auto& c : cases) {
    CTextureCell cell;
    cell.Small = c.small;
    cell.ShortRuns = c.shortRuns;
    cell.ShortRunsDilated = c.shortRunsDilated;
    cell.Gain2 = c.gain2;
    cell.Gain4 = c.gain4;
    EXPECT_EQ(CTextureExtractor::ClassifyCell(cell), c.cls) << c.small << " " << c.shortRuns;
  }
}

// DiscountAlignedObjects changes the count through its reference argument. Twelve specks on the
// same seven rows look like one aligned band and are all taken off. In the second case speck k
// covers 6k to 6k + 6, so no value is hit more than twice and the count stays 12.
TEST(TextureExtractor, SpecksInOneBandAreDiscounted) {
  // Twelve specks projected onto rows 28..34 of a cell [0, 72].
  CHistogram band(0, 72);
  for (i32 k = 0; k < 12; ++k)
    for (i32 v = 28; v <= 34; ++v) band.Add(v);
  i32 small = 12;
  CTextureExtractor::DiscountAlignedObjects(band, small);
  EXPECT_EQ(small, 0);
  // Spread over the cell they stay.
  CHistogram spread(0, 72);
  for (i32 k = 0; k < 12; ++k)
    for (i32 v = 6 * k; v <= 6 * k + 6; ++v) spread.Add(v);
  small = 12;
  CTextureExtractor::DiscountAlignedObjects(spread, small);
  EXPECT_EQ(small, 12);
}

TEST(TextureExtractor, FindsDottedBackgroundsAndNothingOnCleanLines) {
  // A fixed seed makes the pictures repeatable. All of them draw from this one generator, so an
  // added or reordered draw changes every later picture.
  std::mt19937 rng(4);
  // No black, and clean strokes: no region.
  std::vector<CTextureRegion> regions;
  CTextureExtractor(DenseBitmap(400, 108).ToImage(), 300).FindTextures(regions);
  EXPECT_TRUE(regions.empty());
  const auto clean = Support::TintedStrokes(rng, 800, 108, Support::Tint::None, 36, 72, 40, 760);
  CTextureExtractor(Binarised(clean).ToImage(), 300).FindTextures(regions);
  EXPECT_TRUE(regions.empty());

  for (Support::Tint tint : {Support::Tint::Dots, Support::Tint::Heavy}) {
    const auto tinted = Support::TintedStrokes(rng, 800, 108, tint, 36, 72, 40, 760);
    CTextureExtractor extractor(Binarised(tinted).ToImage(), 300);
    extractor.FindTextures(regions);
    ASSERT_FALSE(regions.empty()) << static_cast<int>(tint);
    // Areas are summed in 64 bits over the regions and must exceed 43200, half of the 800 by 108
    // picture.
    i64 area = 0;
    for (const CTextureRegion& r : regions) {
      EXPECT_GE(r.Rect.left, 0);
      EXPECT_LE(r.Rect.right, 800);
      EXPECT_LE(r.Rect.bottom, 108);
      EXPECT_LE(r.TypicalSize, extractor.Look());
      area += static_cast<i64>(r.Rect.right - r.Rect.left) * (r.Rect.bottom - r.Rect.top);
    }
    EXPECT_GT(area, 800 * 108 / 2) << static_cast<int>(tint); // most of the line is tint
  }
}

} // namespace

namespace {

// The defaults describe sparse specks of size 5, between the 4-pixel speck that the split removes
// and the 6-pixel piece it keeps.
CTextureRegion Region(Corv::CRect rect, i32 kind = TEXTURE_SPARSE_8, i32 pixels = 16, i32 size = 5) {
  return {rect, kind, pixels, size};
}

TEST(TextureRemoval, SplitTakesTheSpecksWhollyInsideARegion) {
  // SplitTextureObjects is called directly here, within a pool scope that the test opens itself.
  CConnAreaPoolScope pool;
  DenseBitmap b(60, 20);
  auto fill = [&](i32 l, i32 t, i32 r, i32 bo) {
    for (i32 y = t; y < bo; ++y)
      for (i32 x = l; x < r; ++x) b.Set(x, y);
  };
  fill(5, 5, 9, 9);    // 4 x 4: a speck
  fill(15, 5, 21, 7);  // 6 wide: kept
  fill(38, 5, 42, 9);  // crosses the region's right border at 40: kept
  fill(44, 15, 59, 18); // a stroke
  fill(46, 5, 50, 9);   // a speck hanging on it by a bridge one pixel wide
  // The bridge is column 47, rows 9 to 14, between the speck and the stroke at row 15. With this
  // checker a contact of one pixel does not connect rows, so the speck is removed although black
  // pixels lead to the stroke.
  for (i32 y = 9; y < 15; ++y) b.Set(47, y);
  CTextureExtractor extractor(b.ToImage(), 300);
  CRLEImage kept, removed;
  // The second region starts at 44, so the speck across column 40 lies wholly inside neither
  // region.
  extractor.SplitTextureObjects(b.ToImage(), {Region({0, 0, 40, 20}), Region({44, 0, 60, 20})},
                                CConnectedSinglePixelChecker(), kept, removed);
  const DenseBitmap k = DenseBitmap::FromImage(kept, 60, 20), r = DenseBitmap::FromImage(removed, 60, 20);
  EXPECT_TRUE(r.Get(6, 6));
  EXPECT_FALSE(k.Get(6, 6));
  EXPECT_TRUE(k.Get(16, 5));
  EXPECT_TRUE(k.Get(39, 6));
  EXPECT_TRUE(r.Get(47, 6)); // the bridge does not join rows
  EXPECT_TRUE(k.Get(50, 16));
  // Nothing is lost or made.
  for (i32 y = 0; y < 20; ++y)
    for (i32 x = 0; x < 60; ++x) EXPECT_EQ(k.Get(x, y) || r.Get(x, y), b.Get(x, y)) << x << "," << y;
}

// Contact by two pixels joins the dot at column 14 to the stroke, and the whole piece is too large
// to remove. The dot at column 30 meets the stroke's corner only diagonally, which does not
// connect it, so it goes like the lone dot.
TEST(TextureRemoval, ADotTouchingAStrokeStaysWithIt) {
  CConnAreaPoolScope pool;
  const DenseBitmap b = DenseBitmap::FromText({
      "........................................",
      "........................................",
      "..........####################..........",
      "..........####################..........",
      "..........####################..........",
      "..........####################..........",
      "..............##..............##........", // below the stroke; at its corner
      "..............##..............##........",
      "........................................",
      ".....##.................................", // alone
      ".....##.................................",
      "........................................",
  });
  CTextureExtractor extractor(b.ToImage(), 300);
  CRLEImage kept, removed;
  extractor.SplitTextureObjects(b.ToImage(), {Region({0, 0, 40, 12})}, CConnectedSinglePixelChecker(), kept, removed);
  const DenseBitmap k = DenseBitmap::FromImage(kept, 40, 12);
  EXPECT_TRUE(k.Get(14, 7));  // one piece with the stroke
  EXPECT_FALSE(k.Get(30, 7)); // touches it only diagonally
  EXPECT_FALSE(k.Get(5, 9));
  EXPECT_TRUE(k.Get(20, 4));
}

TEST(TextureRemoval, TypicalRunLength) {
  // Runs of 1 dominate: short; runs of 10 dominate: not short.
  EXPECT_TRUE(CTextureExtractor::HasShortTypicalRuns(DenseBitmap::FromText({"#.#.#.#.#.#.", "#.#.#.#.#.#."}).ToImage(),
                                                     {0, 0, 12, 2}, 4));
  EXPECT_FALSE(CTextureExtractor::HasShortTypicalRuns(
      DenseBitmap::FromText({"##########......", "##########......"}).ToImage(), {0, 0, 16, 2}, 4));
  // An image without black has no runs to judge and gives false, not short.
  EXPECT_FALSE(CTextureExtractor::HasShortTypicalRuns(DenseBitmap(10, 3).ToImage(), {0, 0, 10, 3}, 4));
}

// The cleaned image is blank, so each black pixel in the result was restored. Two dots return; 25
// are taken for texture and stay out. The dots are 11 columns apart and lie on rows 30 to 32,
// inside both the zone and the region.
TEST(TextureRemoval, AFewDotsOfTheTextZoneComeBack) {
  for (i32 dots : {2, 25}) {
    DenseBitmap removed(300, 60);
    for (i32 k = 0; k < dots; ++k) removed.Set(5 + 11 * k, 30 + k % 3);
    const DenseBitmap cleaned(300, 60);
    CTextureExtractor extractor(cleaned.ToImage(), 300);
    const CRLEImage result = extractor.RestoreZoneObjects({Region({0, 0, 300, 60})}, {0, 15, 300, 45},
                                                          cleaned.ToImage(), removed.ToImage());
    EXPECT_EQ(DenseBitmap::FromImage(result, 300, 60).BlackCount(), dots == 2 ? 2 : 0) << dots;
  }
}

TEST(TextureRemoval, DottedLinesLoseTheirDotsAndKeepTheirStrokes) {
  std::mt19937 rng(12);
  for (Support::Tint tint : {Support::Tint::Dots, Support::Tint::Heavy}) {
    const auto tinted = Support::TintedStrokes(rng, 800, 108, tint, 36, 72, 40, 760);
    const CRLEImage image = Binarised(tinted).ToImage();
    CTextureExtractor extractor(image, 300);
    std::vector<CTextureRegion> regions;
    extractor.FindTextures(regions);
    ASSERT_FALSE(regions.empty());
    CRLEImage removed;
    const CRLEImage cleaned = extractor.RemoveTextures(regions, removed);
    // The call must fail before it harms its output, since the same removed image is used for the
    // restoration that follows.
    EXPECT_EQ(Support::InternalErrorOf([&] { extractor.RemoveTextures(regions, removed); }).first,
              "Scriptor/TextureExtractor"); // removed must not exist yet
    // The zone's rows 36 to 72 are the same two values that were given to TintedStrokes.
    const CRLEImage result = extractor.RestoreZoneObjects(regions, {0, 36, 800, 72}, cleaned, removed);
    ASSERT_TRUE(result.IsValid());
    const DenseBitmap before = Binarised(tinted), after = DenseBitmap::FromImage(result, 800, 108);
    // Each pixel is sorted by the known stroke mask: strokes and kept measure how much text
    // survives, tintBlack and others how much background remains. At least nine tenths of the
    // strokes must stay and less than a fifth of the tint.
    i32 kept = 0, strokes = 0, others = 0, tintBlack = 0;
    for (i32 y = 0; y < 108; ++y)
      for (i32 x = 0; x < 800; ++x) {
        const bool stroke = tinted.strokes.Get(x, y);
        strokes += stroke;
        kept += stroke && after.Get(x, y);
        others += !stroke && after.Get(x, y);
        tintBlack += !stroke && before.Get(x, y);
        EXPECT_TRUE(!after.Get(x, y) || before.Get(x, y)); // a subset of the input
      }
    EXPECT_GE(kept, strokes * 9 / 10) << static_cast<int>(tint);
    EXPECT_LT(others, tintBlack / 5) << static_cast<int>(tint);
  }
}

// Detection, removal and restoration on seeded random speckled lines never
// raise and give a valid subset of the input.
TEST(TextureRemoval, RandomSpeckledLinesGiveASubsetOfTheirInput) {
  std::mt19937 rng(5);
  const i32 resolutions[] = {300, 200, 150, 400};
  // Four resolutions and three densities repeat every 12 rounds, so 24 rounds meet each pairing
  // twice, with a new size and picture each time.
  for (int round = 0; round < 24; ++round) {
    SCOPED_TRACE(round);
    const i32 w = 100 + static_cast<i32>(rng() % 700), h = 20 + static_cast<i32>(rng() % 120);
    DenseBitmap b = Support::RandomBitmap(rng, w, h, 1 + round % 3);
    // Positions may repeat, so the quotient is an upper limit on the added pixels.
    for (i32 k = 0; k < w * h / (8 + round % 3); ++k) b.Set(static_cast<i32>(rng() % w), static_cast<i32>(rng() % h));
    CTextureExtractor extractor(b.ToImage(), resolutions[round % 4]);
    std::vector<CTextureRegion> regions;
    extractor.FindTextures(regions);
    for (const CTextureRegion& r : regions) {
      EXPECT_TRUE(r.Rect.left >= 0 && r.Rect.top >= 0 && r.Rect.right <= w && r.Rect.bottom <= h);
      EXPECT_LE(r.Kind, TEXTURE_DENSE_HEAVY);
    }
    // A round without regions has nothing to remove; its detection has still been run.
    if (regions.empty()) continue;
    CRLEImage removed;
    const CRLEImage cleaned = extractor.RemoveTextures(regions, removed);
    // The text zone is the middle third of the height, with integer division: a height of 50 gives
    // rows 16 to 33.
    const CRLEImage result = extractor.RestoreZoneObjects(regions, {0, h / 3, w, 2 * h / 3}, cleaned, removed);
    ASSERT_TRUE(result.IsValid());
    const DenseBitmap after = DenseBitmap::FromImage(result, w, h);
    for (i32 y = 0; y < h; ++y)
      for (i32 x = 0; x < w; ++x) ASSERT_TRUE(!after.Get(x, y) || b.Get(x, y)) << x << "," << y;
  }
}

} // namespace
