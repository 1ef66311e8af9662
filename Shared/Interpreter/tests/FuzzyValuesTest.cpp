// Fuzzy thresholds and intervals: construction checks, comparisons in both
// arithmetic forms, scaling, and the quality arithmetic.
#include "Shared/Interpreter/FuzzyValues.h"
#include "Shared/Interpreter/tests/TestHelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

using namespace InterpreterTests;

namespace {

constexpr Corv::i32 I32_MIN = std::numeric_limits<Corv::i32>::min();
constexpr Corv::i32 I32_MAX = std::numeric_limits<Corv::i32>::max();
// NaN fails both "less than 0" and "greater than 1", so a range check written as those two tests
// would let it through. The construction cases use it for that reason.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Compares all four limits at once, so one failure shows the whole interval, and the qualities
// exactly. The extra parentheses around the array keep the commas in its braces from splitting the
// EXPECT_EQ macro's arguments.
template <class TRange> void ExpectRange(const TRange& r, std::array<Corv::i32, 4> limits, double q1, double q2) {
  EXPECT_EQ((std::array<Corv::i32, 4>{r.a, r.b, r.c, r.d}), limits);
  EXPECT_EQ(r.q1, q1);
  EXPECT_EQ(r.q2, q2);
}

// The quality is what a comparison still yields at the far limit of its ramp. For "<" the ramp
// falls from 1 at 0 to 0.25 at 1024, so 512 gives 1 - 0.75 / 2 = 0.625, and 1025 drops straight to
// 0.
const CFuzzyDistanceBoundary Distance0To1024 = MakeFuzzyBoundary<CFuzzyDistanceBoundary>(0, 1024, 0.25);
const CFuzzyIntBoundary Int10To20 = MakeFuzzyBoundary<CFuzzyIntBoundary>(10, 20, 0.0);
// Rises from q1 = 0.5 at 0 to 1 at 10, stays at 1 up to 20, then falls to q2 = 0 at 30. Thus 5
// gives 0.5 + 0.5 / 2 = 0.75 and 25 gives 0.5.
const CFuzzyCoordXRange Range0To30 = MakeFuzzyRange<CFuzzyCoordXRange>(0, 10, 20, 30, 0.5, 0.0);

// Each row is evaluated while the table is being built, so an exception from one comparison ends
// the test before the loop checks any row.
TEST(FuzzyValues, ComparisonsFollowTheirRamps) {
  // Equal limits leave no ramp: both "<" and ">" give 1 at 5 itself, and the quality 0.5 never
  // shows in a result.
  const auto crispBoundary = MakeFuzzyBoundary<CFuzzyCoordYBoundary>(5, 5, 0.5);
  const auto crispRange = MakeCrispRange<CFuzzyDistanceRange>(-2048, 2048);
  const auto point3 = MakeFuzzyBoundary<CFuzzyAngleBoundary>(10, 20, 0.3);
  // The same threshold as point3 with its limits times 1024: 10240 is 10 pixels, and the probe
  // 13312 is 13. The exact ramp value at 13 is 1 - 0.7 * 0.3 = 0.79, or 808.96 / 1024, so both
  // forms are expected to land on the neighbouring step 809 / 1024.
  const auto point3Fixed = MakeFuzzyBoundary<CFuzzyFixedNumberBoundary>(10240, 20480, 0.3);
  struct {
    const char* name;
    double value;
    double expected;
  } cases[] = {
      {"distance < at 0", 0 < Distance0To1024, 1.0},
      {"distance < at 512", 512 < Distance0To1024, 0.625},
      {"distance < at 1024", 1024 < Distance0To1024, 0.25},
      {"distance < at 1025", 1025 < Distance0To1024, 0.0},
      {"distance > at 512", 512 > Distance0To1024, 0.625},
      {"int < at 15", 15 < Int10To20, 0.5},
      {"int > at 10", 10 > Int10To20, 0.0},
      {"int > at 20", 20 > Int10To20, 1.0},
      {"int > at 9", 9 > Int10To20, 0.0},
      // The two forms agree on the same values in pixels: 809 / 1024.
      {"int < 0.3 at 13", 13 < point3, 809.0 / 1024},
      {"fixed < 0.3 at 13", 13312 < point3Fixed, 809.0 / 1024},
      {"crisp < at the limit", 5 < crispBoundary, 1.0},
      {"crisp < above", 6 < crispBoundary, 0.0},
      {"crisp > at the limit", 5 > crispBoundary, 1.0},
      {"crisp > below", 4 > crispBoundary, 0.0},
      {"range at 0", 0 == Range0To30, 0.5},
      {"range at 5", 5 == Range0To30, 0.75},
      {"range at 15", 15 == Range0To30, 1.0},
      {"range at 25", 25 == Range0To30, 0.5},
      {"range at 30", 30 == Range0To30, 0.0},
      {"range at 31", 31 == Range0To30, 0.0},
      {"range at -1", -1 == Range0To30, 0.0},
      {"crisp range inside", -2048 == crispRange, 1.0},
      {"crisp range at 2048", 2048 == crispRange, 1.0},
      {"crisp range outside", 2049 == crispRange, 0.0},
  };
  // Exact comparison of doubles works here because each expected value is a fraction over a power
  // of two and has no rounding error of its own.
  for (const auto& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

// The distance between the two limits is 2^32 - 1, which a signed 32-bit difference can't hold. A
// ramp computed in 32 bits would wrap and could leave the range 0 to 1, so the arithmetic has to
// be wider.
TEST(FuzzyValues, RampsAtThe32BitLimitsStayBetweenZeroAndOne) {
  const auto wideInt = MakeFuzzyBoundary<CFuzzyIntBoundary>(I32_MIN, I32_MAX, 0.0);
  const auto wideFixed = MakeFuzzyBoundary<CFuzzyDistanceBoundary>(I32_MIN, I32_MAX, 0.0);
  // The peak is the single point 0, which puts a ramp about 2^31 long on either side and tests the
  // rising and the falling branch separately.
  const auto wideRange = MakeFuzzyRange<CFuzzyDistanceRange>(I32_MIN, 0, 0, I32_MAX, 0.0, 0.0);
  const auto wideIntRange = MakeFuzzyRange<CFuzzyIntRange>(I32_MIN, 0, 0, I32_MAX, 0.0, 0.0);
  // The values sit just inside both limits and around zero. 1 << 21 is there because multiplied by
  // 1024 it gives 2^31, one more than I32_MAX.
  for (Corv::i32 v : {I32_MIN + 1, -1, 0, 1 << 21, I32_MAX - 1}) {
    for (double q : {double(v < wideInt), double(v > wideInt), double(v < wideFixed), double(v > wideFixed),
                     double(v == wideRange), double(v == wideIntRange)}) {
      EXPECT_GE(q, 0.0) << v;
      EXPECT_LE(q, 1.0) << v;
    }
  }
  // The exact ramp value at 0 is (2^31 - 1) / (2^32 - 1), a hair under one half. Exact equality
  // with 0.5 therefore also expects the result to be rounded to a coarser step.
  EXPECT_EQ(double(0 < wideInt), 0.5);
  EXPECT_EQ(double(0 < wideFixed), 0.5);
}

// Thresholds and intervals report different messages, so each case checks which of the two was
// refused as well as that something was. Equal neighbouring limits are legal; only a descending
// pair is an error.
TEST(FuzzyValues, ConstructionRefusesDisorderAndQualitiesOutsideZeroToOne) {
  const Corv::CUnicodeString boundary = u"Неправильный порог", range = u"Неправильный интервал";
  ExpectInterpreterError([] { MakeFuzzyBoundary<CFuzzyIntBoundary>(1, 2, 1.5); }, boundary);
  ExpectInterpreterError([] { MakeFuzzyBoundary<CFuzzyDistanceBoundary>(1, 2, -0.1); }, boundary);
  ExpectInterpreterError([] { MakeFuzzyBoundary<CFuzzyAngleBoundary>(1, 2, NaN); }, boundary);
  ExpectInterpreterError([] { MakeFuzzyBoundary<CFuzzyFixedNumberBoundary>(2, 1, 0.0); }, boundary);
  // Only the middle pair is out of order here, 20 before 10, so checking the outer limits alone
  // would miss it.
  ExpectInterpreterError([] { MakeFuzzyRange<CFuzzyIntRange>(0, 20, 10, 30, 0.0, 0.0); }, range);
  ExpectInterpreterError([] { MakeFuzzyRange<CFuzzyFixedNumberRange>(0, 10, 20, 30, 0.0, NaN); }, range);
  ExpectInterpreterError([] { MakeFuzzyRange<CFuzzyDirectionRange>(0, 10, 20, 30, 1.5, 0.0); }, range);
  ExpectInterpreterError([] { MakeCrispRange<CFuzzyCoordYRange>(6, 5); }, range);
  const auto lower = MakeFuzzyBoundary<CFuzzyIntBoundary>(0, 5, 0.0);
  const auto upper = MakeFuzzyBoundary<CFuzzyIntBoundary>(4, 9, 0.5);
  // Joining takes the limits of both thresholds in sequence. Each threshold is valid alone, but
  // together they read 0, 5, 4, 9, and 5 before 4 is refused.
  ExpectInterpreterError([&] { MakeFuzzyRange<CFuzzyIntRange>(lower, upper); }, range);

  const auto joined =
      MakeFuzzyRange<CFuzzyIntRange>(MakeFuzzyBoundary<CFuzzyIntBoundary>(0, 4, 0.25), upper);
  // The thresholds may touch: the lower one ends at 4 where the upper one starts, which leaves a
  // plateau of one point. q1 comes from the lower threshold and q2 from the upper.
  ExpectRange(joined, {0, 4, 4, 9}, 0.25, 0.5);
  ExpectRange(MakeCrispRange<CFuzzyAngleRange>(5, 5), {5, 5, 5, 5}, 0.0, 0.0);
}

// Scaling changes the limits and leaves the qualities alone. A negative measure would reverse the
// order of the limits and has its own message, while zero is allowed. In the overflow case 2^30 *
// 4 is 2^32, whose low 32 bits are zero, so the limits become 4, 8, 12, 0 and the ordinary order
// check refuses them.
TEST(FuzzyValues, ScalingByAMeasure) {
  const Corv::CUnicodeString negativeBoundary = u"Умножение порога на отрицательное число";
  const Corv::CUnicodeString negativeRange = u"Умножение интервала на отрицательное число";
  const auto zero = MultiplyFuzzyBoundary<CFuzzyCoordXBoundary>(MakeFuzzyBoundary<CFuzzyIntBoundary>(10, 20, 0.5), 0);
  EXPECT_EQ(zero.low, 0);
  EXPECT_EQ(zero.high, 0);
  EXPECT_EQ(zero.quality, 0.5);
  const auto tripled = MultiplyFuzzyBoundary<CFuzzyCoordXBoundary>(MakeFuzzyBoundary<CFuzzyIntBoundary>(10, 20, 0.5), 3);
  EXPECT_EQ(tripled.low, 30);
  EXPECT_EQ(tripled.high, 60);
  ExpectInterpreterError([] { MultiplyFuzzyBoundary<CFuzzyAngleBoundary>(CFuzzyIntBoundary{1, 2, 0.0}, -1); },
                         negativeBoundary);
  // Without a template argument the fixed-number overload is called, where the measure is a fixed
  // number too; the forms above turn an integer threshold into a coordinate type.
  ExpectInterpreterError([] { MultiplyFuzzyBoundary(CFuzzyFixedNumberBoundary{{1, 2, 0.0}}, -1); }, negativeBoundary);
  ExpectInterpreterError([] { MultiplyFuzzyRange<CFuzzyDirectionRange>(CFuzzyIntRange{1, 2, 3, 4, 0.0, 0.0}, -1); },
                         negativeRange);
  ExpectInterpreterError([] { MultiplyFuzzyRange(CFuzzyFixedNumberRange{{1, 2, 3, 4, 0.0, 0.0}}, -1); },
                         negativeRange);
  // A product that overflows 32 bits comes out of order and fails the check.
  ExpectInterpreterError([] { MultiplyFuzzyRange<CFuzzyCoordYRange>(CFuzzyIntRange{1, 2, 3, 1 << 30, 0.0, 0.0}, 4); },
                         u"Неправильный интервал");

  // The interval product rounds every limit to whole pixels, halves up; the
  // threshold product keeps the fractions.
  const auto range = MultiplyFuzzyRange(CFuzzyFixedNumberRange{{512, 1024, 2048, 3072, 0.5, 0.25}}, 1536);
  // 1536 is 1.5, so the limits 0.5, 1, 2 and 3 become 0.75, 1.5, 3 and 4.5, which round to 1, 2, 3
  // and 5 pixels.
  ExpectRange(range, {1024, 2048, 3072, 5120}, 0.5, 0.25);
  const auto boundary = MultiplyFuzzyBoundary(CFuzzyFixedNumberBoundary{{512, 1024, 0.75}}, 1536);
  // The same factor without rounding: 512 * 1.5 = 768, where the interval product would have given
  // 1024.
  EXPECT_EQ(boundary.low, 768);
  EXPECT_EQ(boundary.high, 1536);
  EXPECT_EQ(boundary.quality, 0.75);
}

TEST(FuzzyValues, QualityAndFixedNumberArithmetic) {
  EXPECT_EQ(double(!CQuality(0.25)), 0.75);
  // "|" takes the larger quality, whichever side it is on, while "&" multiplies: 0.25 * 0.5 =
  // 0.125.
  EXPECT_EQ(double(CQuality(0.25) | CQuality(0.5)), 0.5);
  EXPECT_EQ(double(CQuality(0.5) | CQuality(0.25)), 0.5);
  EXPECT_EQ(double(CQuality(0.25) & CQuality(0.5)), 0.125);
  // 0.9999 * 1024 is 1023.9, so the conversion truncates; rounding would turn a quality below 1
  // into a full 1.
  EXPECT_EQ(CQuality(0.9999).ToFixedNumber().Raw(), 1023);
  // C++ gives no defined result for casting NaN to an integer, so callers depend on this
  // particular value.
  EXPECT_EQ(CQuality(NaN).ToFixedNumber().Raw(), I32_MIN);
  // The logarithm is a fixed number as well: log2(0.5) = -1, stored as -1024.
  EXPECT_EQ(CQuality(0.5).Log2().Raw(), -1024);
  EXPECT_EQ(CQuality(1.0).Log2().Raw(), 0);
  ExpectInternalError([] { CQuality(QUALITY_NOT_SET).Log2(); }, "Toolvane/src/fixednumber", 20);
  EXPECT_EQ(double(QualityFromFixedNumber(256)), 0.25);
  EXPECT_EQ(DivideFixedNumbers(3072, 2048).Raw(), 1536);
  EXPECT_EQ(DivideFixedNumbers(-3072, 2048).Raw(), -1536);
  // The dividend is scaled by 1024 before dividing: 1 * 1024 / 3 = 341.33, and the fraction is
  // dropped.
  EXPECT_EQ(DivideFixedNumbers(1, 3).Raw(), 341);
  // The quotient, I32_MAX * 1024, doesn't fit in 32 bits. The result is I32_MIN and not the low 32
  // bits of the quotient, which would be -1024.
  EXPECT_EQ(DivideFixedNumbers(I32_MAX, 1).Raw(), I32_MIN);
}

} // namespace
