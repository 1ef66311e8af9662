/*
 * Pins the length-weight tables at chosen lengths, then the blend that moves a weight towards
 * another value by a percentage, and last the expression weight that applies such a blend to two
 * tables.
 */
#include "Scriptor/Context/Models/LengthTables.h"

#include <gtest/gtest.h>

namespace {

TEST(LengthTables, ValuesHoldTheirLastEntryBeyondTheTable) {
  // Lengths past the end reuse the last entry, so W gives 35 for both 7 and 40, and a negative
  // length such as -3 gives the same 0 as length 0.
  struct Case {
    TLengthTable table;
    Corv::i32 length;
    Corv::i32 value;
  } cases[] = {
      {TLengthTable::W, 0, 0}, {TLengthTable::W, 2, 7},   {TLengthTable::W, 7, 35}, {TLengthTable::W, 40, 35},
      {TLengthTable::W, -3, 0}, {TLengthTable::D, 5, 12}, {TLengthTable::D, 12, 34}, {TLengthTable::N, 1, 4},
      {TLengthTable::N, 9, 38}, {TLengthTable::U, 8, 80}, {TLengthTable::U, 3, 28},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LengthTableValue(c.table, c.length), c.value) << static_cast<int>(c.table) << " " << c.length;
}

TEST(LengthTables, GeneralTableGrowsByFiveAfterTen) {
  EXPECT_EQ(GeneralLengthWeight(0), 0);
  EXPECT_EQ(GeneralLengthWeight(4), 51);
  EXPECT_EQ(GeneralLengthWeight(10), 133);
  // Three steps past ten add 3 x 5, so 133 becomes 148.
  EXPECT_EQ(GeneralLengthWeight(13), 148);
}

TEST(LengthTables, BlendIsTheWeightAtZeroAndTheGeneralValueAtHundred) {
  for (const Corv::i32 length : {1, 3, 7, 12}) {
    const Corv::i32 w = LengthTableValue(TLengthTable::W, length), g = GeneralLengthWeight(length);
    EXPECT_EQ(BlendLengthWeight(w, g, 0), w);
    EXPECT_EQ(BlendLengthWeight(w, g, 100), g);
  }
  // Halves round away from zero on both sides.
  EXPECT_EQ(BlendLengthWeight(0, 1, 50), 1);
  EXPECT_EQ(BlendLengthWeight(0, -1, 50), -1);
  // 3 x 50 / 100 is 1.5, which rounds to 2 and gives 10 + 2; in the next case 3 x 10 / 100 is 0.3
  // and rounds to 0.
  EXPECT_EQ(BlendLengthWeight(10, 13, 50), 12);
  EXPECT_EQ(BlendLengthWeight(0, 3, 10), 0);
}

TEST(LengthTables, ExpressionWeightLiesBetweenWordAndUpperTable) {
  // W(4) = 15, U(4) = 48: 15 + round(33 x 50 / 100) = 15 + 17.
  EXPECT_EQ(ExpressionLengthWeight(4, 50), 32);
  EXPECT_EQ(ExpressionLengthWeight(4, 0), 15);
  EXPECT_EQ(ExpressionLengthWeight(8, 100), 80);
}

} // namespace
