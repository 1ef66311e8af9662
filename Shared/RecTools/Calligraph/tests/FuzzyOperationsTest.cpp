// Fuzzy operators run as byte code: thresholds and intervals scaled into
// units, values against thresholds and intervals, directions on the circle.
#include "support/GlobalOperationRun.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Support;

namespace {

template <int R, int A, int B> COutcome<R> Binary(Corv::i32 op, const TPredefinedValue<A>& a, const TPredefinedValue<B>& b) {
  return Call<R, A, B>(Operator(op), a, b);
}
double Quality(const COutcome<PTD_CQuality>& outcome) {
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.offset, outcome.length);
  // -2.0 lies outside 0..1, so a missing value fails the caller's comparison too, without reading
  // an empty optional.
  return outcome.value ? outcome.value->value : -2.0;
}

TEST(FuzzyOperations, ValuesAgainstThresholds) {
  const CFuzzyIntBoundary half{10, 20, 0.5};
  struct CRow {
    TAngle v;
    double less, more;
  };
  // "Less" is 1.0 up to the low bound, falls linearly to the threshold's quality at the high bound
  // and is 0.0 beyond. At 15 that is 1 - 0.5 * 5 / 10 = 0.75. "More" is the mirror image.
  for (CRow row : {CRow{9, 1.0, 0.0}, CRow{10, 1.0, 0.5}, CRow{15, 0.75, 0.75}, CRow{20, 0.5, 1.0},
                   CRow{21, 0.0, 1.0}}) {
    EXPECT_EQ(Quality(Binary<PTD_CQuality, PTD_TAngle, PTD_CFuzzyIntBoundary>('<', row.v, half)), row.less) << row.v;
    EXPECT_EQ(Quality(Binary<PTD_CQuality, PTD_TAngle, PTD_CFuzzyIntBoundary>('>', row.v, half)), row.more) << row.v;
  }
  // Both forms: 809/1024.
  EXPECT_EQ(Quality(Binary<PTD_CQuality, PTD_TCoordX, PTD_CFuzzyCoordXBoundary>('<', 13, {{10, 20, 0.3}})),
            809 / 1024.0);
  // The same ratio in 1024ths of a pixel: 13, 10 and 20 pixels. Exactly it would be 1 - 0.7 * 0.3
  // = 0.79, and 0.79 * 1024 = 808.96 becomes 809, so the result moves in steps of 1/1024.
  EXPECT_EQ(Quality(Binary<PTD_CQuality, PTD_TDistance, PTD_CFuzzyDistanceBoundary>('<', 13312, {10240, 20480, 0.3})),
            809 / 1024.0);
  // A threshold of zero width has no slope to divide by: its own value gets 1.0 and not the
  // quality 0.3.
  EXPECT_EQ(Quality(Binary<PTD_CQuality, PTD_CFixedNumber, PTD_CFuzzyFixedNumberBoundary>('>', 0, {{0, 0, 0.3}})),
            1.0);
  EXPECT_EQ(Quality(Binary<PTD_CQuality, PTD_TCoordY, PTD_CFuzzyCoordYBoundary>('>', -1, {{0, 0, 0.3}})), 0.0);
}

TEST(FuzzyOperations, ValuesWithinIntervals) {
  const CFuzzyCoordXRange range{{0, 10, 20, 30, 0.5, 0.25}};
  struct CRow {
    TCoordX v;
    double q;
  };
  // The quality climbs from 0.5 at 0 to 1.0 at 10, stays there up to 20 and falls to 0.25 at 30.
  // So 5 gives 0.5 + 0.5 / 2 = 0.75, and 25 gives 1 - 0.75 / 2 = 0.625.
  for (CRow row : {CRow{5, 0.75}, CRow{10, 1.0}, CRow{20, 1.0}, CRow{25, 0.625}, CRow{30, 0.25}, CRow{31, 0.0},
                   CRow{-1, 0.0}})
    EXPECT_EQ(Quality(Binary<PTD_CQuality, PTD_TCoordX, PTD_CFuzzyCoordXRange>(OP_EQ, row.v, range)), row.q) << row.v;

  const CFuzzyDirectionRange directions{{170, 180, 190, 200, 0.5, 0.5}};
  // Values are placed on the circle before they are compared: -175 is 185, inside 180..190, and
  // -160 is 200, the outer bound with its quality of 0.5.
  for (CRow row : {CRow{175, 0.75}, CRow{-175, 1.0}, CRow{-160, 0.5}, CRow{0, 0.0}})
    EXPECT_EQ(Quality(Binary<PTD_CQuality, PTD_TDirection, PTD_CFuzzyDirectionRange>(OP_EQ, row.v, directions)), row.q)
        << row.v;
  EXPECT_EQ(Quality(Binary<PTD_CQuality, PTD_TAngle, PTD_CFuzzyIntRange>(OP_EQ, -175, directions)), 1.0);
  // The interval spans 400 degrees, more than a turn, so a direction could meet it twice; it is
  // refused for that.
  auto wrapsTooFar = Binary<PTD_CQuality, PTD_TDirection, PTD_CFuzzyDirectionRange>(OP_EQ, 0,
                                                                                    {{0, 100, 200, 400, 0.5, 0.5}});
  ExpectError(wrapsTooFar, "Неправильный диапазон!");
  // A span of exactly 360 raises no error. Both ends are the direction 0, and of the two angles
  // tried just that one scores.
  const CFuzzyAngleRange whole{{0, 0, 360, 360, 0.0, 0.0}};
  EXPECT_EQ(Quality(Binary<PTD_CQuality, PTD_TAngle, PTD_CFuzzyAngleRange>(OP_EQ, 0, whole)), 1.0);
  EXPECT_EQ(Quality(Binary<PTD_CQuality, PTD_TAngle, PTD_CFuzzyAngleRange>(OP_EQ, 1, whole)), 0.0);
  EXPECT_EQ(Quality(Binary<PTD_CQuality, PTD_TDistance, PTD_CFuzzyDistanceRange>(OP_EQ, 1536,
                                                                                 {1024, 2048, 3072, 4096, 0.0, 0.0})),
            0.5);
}

TEST(FuzzyOperations, ScalingIntoUnits) {
  auto angle = Binary<PTD_CFuzzyAngleBoundary, PTD_CFuzzyIntBoundary, PTD_TAngle>('*', {10, 20, 0.5}, 1);
  ASSERT_TRUE(angle.value);
  EXPECT_EQ(std::tuple(angle.value->low, angle.value->high, angle.value->quality.value), std::tuple(10, 20, 0.5));
  auto x = Binary<PTD_CFuzzyCoordXBoundary, PTD_CFuzzyIntBoundary, PTD_TCoordX>('*', {10, 20, 0.5}, 3);
  ASSERT_TRUE(x.value);
  EXPECT_EQ(std::tuple(x.value->low, x.value->high), std::tuple(30, 60));
  ExpectError(Binary<PTD_CFuzzyCoordYBoundary, PTD_CFuzzyIntBoundary, PTD_TCoordY>('*', {10, 20, 0.5}, -1),
              "Умножение порога на отрицательное число");
  ExpectError(Binary<PTD_CFuzzyDirectionRange, PTD_CFuzzyIntRange, PTD_TDirection>('*', {0, 1, 2, 3, 0, 0}, -1),
              "Умножение интервала на отрицательное число");
  // The bounds 0.5, 1, 1.5 and 2 times one pixel come out as whole pixels with halves rounded up:
  // 1, 1, 2, 2.
  auto pixels = Binary<PTD_CFuzzyDistanceRange, PTD_CFuzzyFixedNumberRange, PTD_TDistance>(
      '*', {{512, 1024, 1536, 2048, 0.0, 0.0}}, 1024);
  ASSERT_TRUE(pixels.value);
  EXPECT_EQ(std::tuple(pixels.value->a, pixels.value->b, pixels.value->c, pixels.value->d),
            std::tuple(1024, 1024, 2048, 2048));
  // A threshold is not rounded to whole pixels, unlike the interval above: 1.5 pixels stay 1536.
  auto kept = Binary<PTD_CFuzzyDistanceBoundary, PTD_CFuzzyFixedNumberBoundary, PTD_TDistance>(
      '*', {{1536, 3072, 0.5}}, 1024);
  ASSERT_TRUE(kept.value);
  EXPECT_EQ(std::tuple(kept.value->low, kept.value->high), std::tuple(1536, 3072));
  // 0x40000000 * 4 is 2^32, which wraps to 0 in 32 bits. The last bound then lies below the third,
  // 2 * 4 = 8, and the broken order is what gets reported.
  ExpectError(Binary<PTD_CFuzzyCoordXRange, PTD_CFuzzyIntRange, PTD_TCoordX>('*', {0, 1, 2, 0x40000000, 0, 0}, 4),
              "Неправильный интервал");
}

} // namespace
