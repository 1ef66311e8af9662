/*
 * Pins down the exact behaviour of a fraction with 32-bit terms: reduction, the sign on the
 * numerator, ordering, and rounding when a result does not fit. The table tests give known
 * fractions, and a randomised test compares safeMake with a simpler approximation in 128-bit
 * arithmetic, so that the check itself does not round. Terms at the ends of the 32-bit range get
 * special attention, since the magnitude of kMin has no positive 32-bit form.
 */
#include "corvel/Exception.h"
#include "corvel/Rational.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace Corv;

namespace {
constexpr i32 kMax = std::numeric_limits<i32>::max();
constexpr i32 kMin = std::numeric_limits<i32>::min();
constexpr i64 kMin64 = std::numeric_limits<i64>::min();
} // namespace

TEST(CorvelRational, MakeReducesAndPutsTheSignOnTheNumerator) {
  struct Case {
    i32 n, d, num, den;
  };
  // Reduction has to come before the test for fit: 2/kMin is 2/-2^31, which becomes -1/2^30 and
  // fits, although negating kMin in 32 bits would overflow.
  const Case cases[] = {
      {6, 8, 3, 4},       {-6, 8, -3, 4},     {6, -8, -3, 4},         {-6, -8, 3, 4},
      {0, -5, 0, 1},      {kMax, kMax, 1, 1}, {kMin, 2, -(1 << 30), 1}, {kMin, kMin, 1, 1},
      {kMin, 1, kMin, 1}, {2, kMin, -1, 1 << 30},
  };
  for (const Case& c : cases) {
    rational r = rational::make(c.n, c.d);
    EXPECT_EQ(r.num(), c.num) << c.n << "/" << c.d;
    EXPECT_EQ(r.den(), c.den) << c.n << "/" << c.d;
  }
  // 2^31 does not fit: the nearest value that does.
  EXPECT_EQ(rational::make(kMin, -1), rational(kMax));
  // The exact value is 1/2^31, whose denominator is one more than kMax, so the result is 1/kMax.
  EXPECT_EQ(rational::make(-1, kMin), rational::make(1, kMax));
}

TEST(CorvelRational, ZeroDenominatorIsInternalError) {
  for (auto make : {+[] { rational::make(1, 0); }, +[] { rational::safeMake(0, 0); }}) {
    try {
      make();
      ADD_FAILURE() << "no error";
    } catch (CException* e) {
      EXPECT_NE(dynamic_cast<CInternalError*>(e), nullptr);
      e->Delete();
    }
  }
}

TEST(CorvelRational, ComparesExactlyWithLargeValues) {
  // (2^31-1)/(2^31-2) and (2^31-2)/(2^31-3) differ by about 2^-62.
  rational a = rational::make(kMax, kMax - 1);
  rational b = rational::make(kMax - 1, kMax - 2);
  // Doubles near 1 are about 2^-52 apart, so a comparison through floating point would call these
  // two equal.
  EXPECT_LT(a, b);
  EXPECT_GT(b, a);
  EXPECT_NE(a, b);
  EXPECT_GT(rational::make(-kMax, kMax - 1), rational::make(-(kMax - 1), kMax - 2));
  EXPECT_EQ(rational::make(2, 4) <=> rational::make(-3, -6), std::strong_ordering::equal);
  EXPECT_LT(rational(-1), rational::make(1, kMax));
  EXPECT_LT(rational(kMin), rational(kMax));
}

TEST(CorvelRational, SafeMakeReducesThenTakesTheNearestFractionThatFits) {
  struct Case {
    i64 n, d;
    rational expected;
  };
  const Case cases[] = {
      {3LL << 40, 1LL << 41, rational::make(3, 2)},          // reduces exactly
      {-(3LL << 40), 1LL << 41, rational::make(-3, 2)},
      {(1LL << 32) + 1, 1LL << 33, rational::make(1, 2)},    // no 32-bit form is nearer
      {-((1LL << 32) + 1), 1LL << 33, rational::make(-1, 2)},
      {kMin64, kMin64, rational(1)},
      {1LL << 40, 1, rational(kMax)},                        // beyond 32 bits: the extreme
      {-(1LL << 40), 1, rational(kMin)},
      {1, 1LL << 33, rational(0)},                           // nearer to 0 than to 1/kMax
      {1, (1LL << 31), rational::make(1, kMax)},
  };
  for (const Case& c : cases) EXPECT_EQ(rational::safeMake(c.n, c.d), c.expected) << c.n << "/" << c.d;

  // A sum whose exact denominator needs 62 bits: its two nearest candidates
  // 2/kMax and 2/(kMax-1) are equally far; one of them it is.
  rational sum = rational::make(1, kMax) + rational::make(1, kMax - 1);
  EXPECT_TRUE(sum == rational::make(2, kMax) || sum == rational::make(2, kMax - 1));
}

namespace {

__extension__ typedef __int128 i128;

// |p/q - n/d| scaled by q*d, exactly.
i128 Error(i64 p, i64 q, i64 n, i64 d) {
  // The cast precedes the multiplication because a 32-bit term times a 63-bit one overflows i64.
  // Even after the caller's further factor of up to 2^31 the value stays within 128 bits.
  i128 e = static_cast<i128>(p) * d - static_cast<i128>(n) * q;
  return e < 0 ? -e : e;
}

// The plain alternative: both terms shifted right until they fit.
rational Shifted(i64 n, i64 d) {
  while (n > kMax || n < -kMax || d > kMax) {
    n /= 2;
    d /= 2;
  }
  // The halving can bring a small denominator down to 0, which make would refuse.
  return d == 0 ? rational(0) : rational::make(static_cast<i32>(n), static_cast<i32>(d));
}

} // namespace

TEST(CorvelRational, SafeMakeIsNeverWorseThanScalingByShifts) {
  // The fixed seed makes a failure repeatable.
  std::mt19937_64 random(7);
  for (int i = 0; i < 5000; ++i) {
    // Shifting by at least one bit clears the sign bit, and the varying shift spreads the
    // magnitudes from about 24 to 63 bits.
    i64 n = static_cast<i64>(random() >> (1 + random() % 40)) * ((random() & 1) ? 1 : -1);
    i64 d = static_cast<i64>(random() >> (1 + random() % 40)) + 1;
    rational r = rational::safeMake(n, d);
    ASSERT_GT(r.den(), 0);
    // Beyond the 32-bit range safeMake returns an extreme value, for which the comparison of
    // errors is not meant.
    if (n / d > kMax || n / d < -kMax) continue; // saturated
    rational s = Shifted(n, d);
    if (s.den() == 0) continue;
    // Compare |r - x| with |s - x| by cross-multiplying the scaled errors.
    i128 er = Error(r.num(), r.den(), n, d) * s.den();
    // Each error is multiplied by the other fraction's denominator, which puts both on the common
    // scale r.den * s.den * d.
    i128 es = Error(s.num(), s.den(), n, d) * r.den();
    ASSERT_LE(er, es) << n << "/" << d;
  }
}

TEST(CorvelRational, ArithmeticReduces) {
  rational third = rational::make(1, 3);
  EXPECT_EQ(third + rational::make(1, 6), rational::make(1, 2));
  EXPECT_EQ(third - rational(1), rational::make(-2, 3));
  EXPECT_EQ(third * rational::make(3, 7), rational::make(1, 7));
  EXPECT_EQ(third / rational::make(-2, 3), rational::make(-1, 2));
}
