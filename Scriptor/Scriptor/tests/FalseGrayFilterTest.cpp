/*
 * Checks the removal of a printed tint that binarisation has turned into black dots around the
 * strokes. The static helpers (neighbour masks, mean run length, division into strips) are tried
 * on small inputs with known answers. The whole filter then runs on a generated dotted line, where
 * Run must succeed before Cleaned is read, and on lines it has to reject.
 */
#include "Scriptor/Scriptor/FalseGrayFilter.h"

#include "support/GrayFixtures.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

namespace {

using Corv::i32;
using Support::DenseBitmap;

// A binarised tinted line: strokes in the band [36, 72) of 108 rows, and a
// dot every 6 pixels over all of it.
DenseBitmap DottedLine(std::mt19937& rng, i32 width = 800) {
  const auto picture = Support::TintedStrokes(rng, width, 108, Support::Tint::Dots, 36, 72, 40, width - 40);
  DenseBitmap b(width, 108);
  for (i32 y = 0; y < 108; ++y)
    for (i32 x = 0; x < width; ++x) b.Set(x, y, picture.At(x, y) > 100);
  return b;
}

TEST(FalseGrayFilter, NeighbourPassesRemoveDotsAndThinLinesAndKeepSolidStrokes) {
  const DenseBitmap source = DenseBitmap::FromText({
      "............",
      ".#..........",
      "......######",
      "..####......",
      "..####......",
      "..####......",
      "..####......",
      "...........#",
  });
  const CRasterImage raster(source.ToImage());
  // The passes are chained: the four-neighbour pass works on the output of the five-neighbour
  // pass, not on the source.
  const CRasterImage first = CFalseGrayFilter::FilterRasterByNeighbourMasks(raster, CFalseGrayFilter::FIVE_NEIGHBOURS);
  const DenseBitmap afterFirst = DenseBitmap::FromImage(first.CreateRLEImage(), 12, 8);
  EXPECT_FALSE(afterFirst.Get(1, 1));  // isolated
  EXPECT_FALSE(afterFirst.Get(8, 2));  // one pixel thin
  EXPECT_TRUE(afterFirst.Get(11, 2));  // last column: copied
  EXPECT_TRUE(afterFirst.Get(11, 7));  // last row: copied
  const CRasterImage second = CFalseGrayFilter::FilterRasterByNeighbourMasks(first, CFalseGrayFilter::FOUR_NEIGHBOURS);
  const DenseBitmap afterSecond = DenseBitmap::FromImage(second.CreateRLEImage(), 12, 8);
  // Only the inner pixels of the 4 by 4 block are checked. Each has eight black neighbours in the
  // source; the block's border has fewer and is left open.
  for (i32 y = 4; y <= 5; ++y)
    for (i32 x = 3; x <= 4; ++x) EXPECT_TRUE(afterSecond.Get(x, y)) << x << "," << y;
}

TEST(FalseGrayFilter, MeanShortRunLengthAndStrips) {
  const CRLEImage image = DenseBitmap::FromText({"#.##.###", "########"}).ToImage();
  // The first row has runs of 1, 2 and 3 and the second a run of 8, which is too long to count: (1
  // + 2 + 3) / 3 = 2. With a limit of 1 even the run of 1 is left out, and no runs give 0.
  EXPECT_DOUBLE_EQ(CFalseGrayFilter::MeanShortRunLength(image, 4), 2.0);
  EXPECT_DOUBLE_EQ(CFalseGrayFilter::MeanShortRunLength(image, 1), 0.0);
  using Strips = std::vector<std::pair<i32, i32>>;
  EXPECT_EQ(CFalseGrayFilter::Strips(10, 110), (Strips{{10, 110}}));
  EXPECT_EQ(CFalseGrayFilter::Strips(0, 200), (Strips{{0, 100}, {100, 200}}));
  // The width decides how many whole hundreds fit, and the strips share it evenly: 250 columns
  // make two strips of 125, not two of 100 and a rest.
  EXPECT_EQ(CFalseGrayFilter::Strips(0, 250), (Strips{{0, 125}, {125, 250}}));
}

TEST(FalseGrayFilter, TintedLineIsFalseGrayAndItsDotsGo) {
  std::mt19937 rng(7);
  const DenseBitmap line = DottedLine(rng);
  CFalseGrayFilter filter(line.ToImage(), 300, 36);
  ASSERT_TRUE(filter.Run());
  const DenseBitmap cleaned = DenseBitmap::FromImage(filter.Cleaned(), 800, 108);
  // Rows far from the strokes held only dots.
  for (i32 y : {2, 8, 100})
    for (i32 x = 0; x < 800; ++x) EXPECT_FALSE(cleaned.Get(x, y)) << x << "," << y;
  // An entirely white result would also pass the row checks above.
  EXPECT_GT(cleaned.BlackCount(), 0);
}

TEST(FalseGrayFilter, LinesThatAreNotFalseGray) {
  std::mt19937 rng(7);
  const DenseBitmap line = DottedLine(rng);
  // Each case changes one argument of the call that succeeds above. The resolution is one below
  // the limit; an x-height of 90 puts 1.2 x-heights at 108, the full height of the image, which
  // the ink cannot exceed.
  const struct {
    const char* name;
    i32 resolution, xHeight;
  } cases[] = {{"below 200 dpi", 199, 36}, {"ink at most 1.2 x-heights", 300, 90}};
  for (const auto& c : cases) {
    CFalseGrayFilter filter(line.ToImage(), c.resolution, c.xHeight);
    EXPECT_FALSE(filter.Run()) << c.name;
  }
  // Clean strokes have no dots to remove.
  const auto clean = Support::TintedStrokes(rng, 800, 108, Support::Tint::None, 36, 72, 40, 760);
  CFalseGrayFilter filter(clean.strokes.ToImage(), 300, 36);
  EXPECT_FALSE(filter.Run());
}

TEST(FalseGrayFilter, AStripThatLostNineTenthsOfItsBlackIsUnchanged) {
  CFalseGrayFilter filter(CRLEImage(), 300, 20);
  // The first strip has 7 rows of 50 single dots, 350 pixels, and the second keeps just one.
  DenseBitmap a(100, 20), k(100, 20);
  for (i32 y = 0; y < 20; y += 3)
    for (i32 x = 0; x < 100; x += 2) a.Set(x, y);
  k.Set(50, 10);
  EXPECT_TRUE(filter.IsStripUnchanged(a.ToImage(), k.ToImage()));
  // Short runs clearly longer than the dots were: changed.
  for (i32 left : {5, 30, 55, 80})
    for (i32 y = 5; y < 15; ++y)
      for (i32 x = left; x < left + 10; ++x) k.Set(x, y);
  // Four blocks of 10 by 10 bring the kept black to 401 pixels in runs of 10, where the dots were
  // runs of 1.
  EXPECT_FALSE(filter.IsStripUnchanged(a.ToImage(), k.ToImage()));
}

} // namespace
