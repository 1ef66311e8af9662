#include "Shared/RecTools/ContourFeatures.h"

#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using Support::DenseBitmap;

struct Computed {
  CContourFeatures Features;
};

// The features of the bitmap in the frame {0, 0, width, height}.
void Compute(const DenseBitmap& bitmap, Corv::i32 letterHeight, CContourFeatures& features) {
  const Corv::CRect rect{0, 0, bitmap.Width(), bitmap.Height()};
  const CImageWithMetrics image(bitmap.ToImage(), rect, bitmap.Height(), letterHeight, 0x7FFFFFFF, -1);
  Corv::CPtr<CContourImage> contours(new CContourImage(image.GetImage(), true, rect.left, rect.top));
  features.Calculate(image, *contours);
}

DenseBitmap Filled(int width, int height, int x0, int y0, int x1, int y1) {
  DenseBitmap b(width, height);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) b.Set(x, y);
  return b;
}

void ExpectFeatures(const CContourFeatures& f, const std::map<int, int>& expected) {
  for (auto [k, v] : expected) EXPECT_EQ(f[k], v) << "feature " << k;
}

// A 10 x 10 square: zones [0, 5) and [5, 10); quadrant 0 holds 25 black
// pixels (60 before the cap), 9 of the 36 boundary points (15), 5
// horizontal and 5 vertical steps of the 30 its width allows (5), mean row 2
// and column 2 (15 and 12). Bands of [1, 9): no margins, one run (5).
TEST(ContourFeatures, FilledSquare) {
  CContourFeatures f;
  Compute(Filled(10, 10, 0, 0, 10, 10), 10, f);
  ASSERT_TRUE(f.IsComputed());
  ExpectFeatures(f, {{18, 30}, {19, 15}, {20, 5}, {21, 5}, {22, 15}, {23, 12}});
  // Quadrant 3: the means lie in the zone's third row and column too.
  // The bottom and right edges lie on row and column 10, outside the zone
  // [5, 10): no steps there.
  ExpectFeatures(f, {{18 + 42, 30}, {19 + 42, 15}, {20 + 42, 0}, {21 + 42, 0}, {22 + 42, 15}, {23 + 42, 12}});
  for (int b = 0; b < 3; ++b) ExpectFeatures(f, {{3 * b, 0}, {3 * b + 1, 0}, {3 * b + 2, 5}, {9 + 3 * b, 0}, {10 + 3 * b, 0}, {11 + 3 * b, 5}});
  // The top edge of quadrant 0 runs +x (direction 1) and the left edge -y
  // (13): sums 0 (directions 0..2) and 6 (12..14) carry them, the
  // opposite ones stay empty.
  EXPECT_GT(f[24], 0);
  EXPECT_GT(f[30], 0);
  EXPECT_EQ(f[28], 0);
}

// A ring: the hole's contour adds boundary steps and points, and the
// margins stay zero while each middle row crosses two runs.
TEST(ContourFeatures, RingHasTwoRunsInTheMiddleBand) {
  DenseBitmap ring = Filled(12, 12, 0, 0, 12, 12);
  for (int y = 4; y < 8; ++y)
    for (int x = 4; x < 8; ++x) ring.Set(x, y, false);
  CContourFeatures f;
  Compute(ring, 12, f);
  // Rows [1, 11) in quarters: bands [1, 5), [3, 9), [7, 11); the middle band
  // crosses 10 runs in 6 rows: 10 x 30 / 36 = 8. Columns in eighths: [1, 5),
  // [4, 8), [7, 11), 5, 8 and 5 runs.
  ExpectFeatures(f, {{9, 0}, {10, 0}, {11, 6}, {14, 8}, {2, 6}, {5, 10}, {8, 6}});
  // Quadrant 0 ([0, 6) x [0, 6)): 32 black pixels of 36, the hole's corner
  // of 4 missing.
  EXPECT_EQ(f[18], 30);
  CContourFeatures solid;
  Compute(Filled(12, 12, 0, 0, 12, 12), 12, solid);
  EXPECT_GT(f[20], solid[20]); // the hole's top edge adds +x steps
}

// Nine columns: zones [0, 4) and [5, 9). A bar in the middle column lies in
// no quadrant.
TEST(ContourFeatures, MiddleColumnOfANineWideBarIsInNoQuadrant) {
  CContourFeatures f;
  Compute(Filled(9, 10, 4, 0, 5, 10), 10, f);
  for (int k = 18; k < CContourFeatures::Count; ++k) EXPECT_EQ(f[k], 0) << k;
  // Its column band: the middle columns [3, 6) hold it.
  EXPECT_GT(f[5], 0);
}

// Four boundary points or fewer add no directions; the point counts still
// see them.
TEST(ContourFeatures, SmallContoursAddNoDirections) {
  CContourFeatures f;
  Compute(Filled(2, 2, 0, 0, 2, 2), 2, f);
  for (int q = 0; q < 4; ++q) {
    EXPECT_GT(f[19 + 14 * q], 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(f[24 + 14 * q + i], 0);
  }
}

// A quadrant a quarter black gives about 15.
TEST(ContourFeatures, QuarterBlackQuadrant) {
  DenseBitmap b(20, 20);
  for (int y = 0; y < 20; y += 2)
    for (int x = 0; x < 20; x += 2) b.Set(x, y);
  b.Set(19, 19); // keeps the rectangle at 20 x 20
  CContourFeatures f;
  Compute(b, 20, f);
  for (int q = 0; q < 4; ++q) {
    EXPECT_GE(f[18 + 14 * q], 14);
    EXPECT_LE(f[18 + 14 * q], 16);
  }
}

TEST(ContourFeatures, EveryFeatureStaysWithinRangeOnRandomImages) {
  std::mt19937 rng(17);
  for (int round = 0; round < 200; ++round) {
    const int w = 1 + static_cast<int>(rng() % 40);
    const int h = 1 + static_cast<int>(rng() % 40);
    const int density = 1 + static_cast<int>(rng() % 4);
    DenseBitmap b(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (static_cast<int>(rng() % 4) < density) b.Set(x, y);
    if (!b.HasBlack()) b.Set(0, 0);
    CContourFeatures f;
    Compute(b, static_cast<Corv::i32>(rng() % 30), f);
    for (int k = 0; k < CContourFeatures::Count; ++k) ASSERT_LE(f[k], 30) << round << " " << k;
  }
}

} // namespace
