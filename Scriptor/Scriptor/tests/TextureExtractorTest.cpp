#include "Scriptor/Scriptor/TextureExtractor.h"

#include "support/GrayFixtures.h"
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

TEST(TextureExtractor, RandomSpeckledLinesNeverRaise) {
  std::mt19937 rng(99);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    const i32 w = 100 + static_cast<i32>(rng() % 700), h = 20 + static_cast<i32>(rng() % 120);
    DenseBitmap b = Support::RandomBitmap(rng, w, h, 1 + round % 3);
    for (i32 k = 0; k < w * h / 8; ++k) b.Set(static_cast<i32>(rng() % w), static_cast<i32>(rng() % h));
    std::vector<CTextureRegion> regions;
    const i32 resolutions[] = {300, 200, 150, 400};
    CTextureExtractor(b.ToImage(), resolutions[round % 4]).FindTextures(regions);
    for (const CTextureRegion& r : regions) {
      EXPECT_TRUE(r.Rect.left >= 0 && r.Rect.top >= 0 && r.Rect.right <= w && r.Rect.bottom <= h);
      EXPECT_LE(r.Kind, TEXTURE_DENSE_HEAVY);
    }
  }
}

} // namespace
