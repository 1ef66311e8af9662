#include "Scriptor/Scriptor/TextureRectCalculator.h"

#include "support/RleFixtures.h"

#include <gtest/gtest.h>

namespace {

using Corv::i32;
using Support::DenseBitmap;

// 2 x 2 specks every 6 pixels over [left, right) x [top, bottom).
void Specks(DenseBitmap& b, i32 left, i32 top, i32 right, i32 bottom) {
  for (i32 y = top; y + 2 <= bottom; y += 6)
    for (i32 x = left; x + 2 <= right; x += 6)
      for (i32 k = 0; k < 4; ++k) b.Set(x + k % 2, y + k / 2);
}

Corv::CRect SpeckRect(const DenseBitmap& b, const Corv::CRect& rect) {
  CConnAreaPoolScope pool;
  CTextureObjectRectCalculator calculator(rect, 72, 16, 5);
  FindConnected8Objects(b.ToImage(), rect, calculator, 72);
  return calculator.CalculateRect();
}

TEST(TextureRectCalculator, CutsAFarSpeckAndKeepsANearOne) {
  const Corv::CRect rect{0, 0, 240, 60};
  for (const auto& [speck, cut] : {std::pair{6, true}, std::pair{52, false}}) {
    DenseBitmap b(240, 60);
    Specks(b, 60, 0, 240, 60);
    Specks(b, speck, 30, speck + 2, 32);
    const Corv::CRect r = SpeckRect(b, rect);
    EXPECT_EQ(r.left <= 50, !cut) << speck << " -> " << r.left;
    EXPECT_GE(r.left, cut ? 55 : 48);
    EXPECT_GE(r.right, 230);
    EXPECT_LE(r.top, 2);
  }
}

TEST(TextureRectCalculator, ProfilesWithLittleMassAreNotTrimmed) {
  // One speck of one pixel: each profile holds 1 + 2 + 1 < 8.
  DenseBitmap b(100, 40);
  b.Set(50, 20);
  EXPECT_EQ(SpeckRect(b, {0, 0, 100, 40}), (Corv::CRect{0, 0, 100, 40}));
}

TEST(TextureRectCalculator, ShortRunsFindADenseHatch) {
  // A hatch of 1-pixel runs in [100, 200) x [10, 50); long strokes and runs
  // of 4 pixels elsewhere.
  DenseBitmap b(300, 60);
  for (i32 y = 10; y < 50; ++y)
    for (i32 x = 100 + y % 2; x < 200; x += 2) b.Set(x, y);
  for (i32 x = 0; x < 300; ++x) b.Set(x, 55);
  // Runs of 4 pixels (in columns 40 rows high) do not count.
  for (i32 y = 10; y < 50; ++y)
    for (i32 x = 220; x + 4 <= 290; x += 6)
      for (i32 k = 0; k < 4; ++k) b.Set(x + k, y);
  CTextureRectCalculator calculator({0, 0, 300, 60}, 72);
  calculator.AddShortRuns(b.ToImage());
  const Corv::CRect r = calculator.CalculateRect();
  EXPECT_NEAR(r.left, 100, 3);
  EXPECT_NEAR(r.right, 200, 3);
  EXPECT_NEAR(r.top, 10, 3);
  EXPECT_NEAR(r.bottom, 50, 3);
}

TEST(TextureRectCalculator, ATextureAtTheImageEdgeReachesTheLastRowAndColumn) {
  // A texture up to the image's last row and column gives right and bottom
  // past them, in either mode (left and top take in a margin).
  DenseBitmap hatch(300, 60), specks(240, 60);
  for (i32 y = 0; y < 60; ++y)
    for (i32 x = 100 + (y + 1) % 2; x < 300; x += 2) hatch.Set(x, y);
  Specks(specks, 4, 4, 240, 60);
  CTextureRectCalculator calculator({0, 0, 300, 60}, 72);
  calculator.AddShortRuns(hatch.ToImage());
  EXPECT_EQ(calculator.CalculateRect(), (Corv::CRect{99, 0, 300, 60}));
  EXPECT_EQ(SpeckRect(specks, {0, 0, 240, 60}), (Corv::CRect{2, 2, 240, 60}));
}

} // namespace
