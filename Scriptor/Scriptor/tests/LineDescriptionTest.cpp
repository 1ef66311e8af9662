/*
 * Checks scaling by powers of two on integers, on rationals, which stay exact, and on a whole line
 * description.
 */
#include "Scriptor/Scriptor/LineDescription.h"

#include <gtest/gtest.h>

namespace {

TEST(LineDescriptionTest, PowerOfTwoScalingTruncatesTowardZero) {
  struct Case {
    Corv::i32 value;
    int n;
    Corv::i32 want;
  } cases[] = {{7, -1, 3}, {-7, -1, -3}, {5, 2, 20}, {-5, 1, -10}, {9, -3, 1}, {3, 0, 3}};
  // -7 with n = -1 must give -3; an arithmetic right shift would give -4.
  for (const Case& c : cases) EXPECT_EQ(ScaleByPowerOfTwo(c.value, c.n), c.want) << c.value << " " << c.n;
  EXPECT_EQ(ScaleByPowerOfTwo(Corv::rational::make(3, 2), -2), Corv::rational::make(3, 8));
  EXPECT_EQ(ScaleByPowerOfTwo(Corv::rational::make(3, 4), 1), Corv::rational::make(3, 2));
}

TEST(LineDescriptionTest, ScalingMovesEveryLengthButTheMarkers) {
  CLineDescription d;
  d.OriginX = 7;
  d.OriginY = -7;
  d.BaselineRow = 20;
  d.XHeight = 11;
  d.ZoneTop = 0;
  d.ZoneBottom = 30;
  d.Height = 31;
  d.Width = 100;
  d.Resolution = 300;
  d.Scale = 1;
  d.ScaleShift = 0;
  d.CellRects.Add({2, 4, 10, 20});
  d.CellRects.Add({5, 4, 5, 20}); // empty: left as it is
  d.ScaleByPowerOfTwo(-1);
  EXPECT_EQ(d.ScaleShift, -1);
  EXPECT_EQ(d.OriginX, 3);
  EXPECT_EQ(d.OriginY, -3);
  EXPECT_EQ(d.BaselineRow, 10);
  EXPECT_EQ(d.XHeight, 5);
  EXPECT_EQ(d.Height, 15);
  EXPECT_EQ(d.Width, 50);
  // Still the unset marker: halving it as a length would have given 0. Once set to 6 below, it
  // scales to 6 * 4 = 24.
  EXPECT_EQ(d.GridValue, -1);
  EXPECT_EQ(d.Resolution, 150);
  EXPECT_EQ(d.Scale, Corv::rational::make(1, 2));
  EXPECT_EQ(d.CellRects[0], (Corv::CRect{1, 2, 5, 10}));
  EXPECT_EQ(d.CellRects[1], (Corv::CRect{5, 4, 5, 20}));
  d.GridValue = 6;
  d.ScaleByPowerOfTwo(2);
  EXPECT_EQ(d.GridValue, 24);
  // Shifts add up over calls: -1 + 2 = 1.
  EXPECT_EQ(d.ScaleShift, 1);
}

} // namespace
