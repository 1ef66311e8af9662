/*
 * Pins down the rounding and comparison of 32-bit fractions at halves, sign changes and the limits
 * of the integer range, where 32-bit intermediate results could overflow.
 */
#include "Shared/RecTools/RoundingHelpers.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <climits>

using Support::ExpectInternalError;

namespace {

Corv::rational R(Corv::i32 n, Corv::i32 d) { return Corv::rational::make(n, d); }

// With a positive divisor -5 / 2 gives -3; with a divisor of -2 the halves go towards zero, 7
// giving -3 and -7 giving 3.
TEST(RoundDiv, HalvesGoAwayFromZero) {
  struct {
    Corv::i32 a, b, expected;
  } cases[] = {
      {5, 2, 3},   {-5, 2, -3}, {4, 3, 1},   {0, 7, 0},   {-1, 2, -1}, {1, 2, 1},
      {6, 4, 2},   {-6, 4, -2}, {5, 4, 1},   {-5, 4, -1}, {7, -2, -3}, {-7, -2, 3},
      {INT_MAX, 2, 1073741824}, {INT_MIN, 2, -1073741824}, {INT_MAX, 1, INT_MAX},
      {INT_MIN, 1, INT_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundDiv(c.a, c.b), c.expected) << c.a << " / " << c.b;
  ExpectInternalError([] { RoundDiv(1, 0); });
}

// Halves go up for negative values too: -5/2 gives -2, where RoundDiv gives -3.
TEST(RoundRational, HalvesGoUp) {
  struct {
    Corv::i32 n, d, expected;
  } cases[] = {
      {5, 2, 3},   {-5, 2, -2},  {7, 4, 2},  {-7, 4, -2},       {1, 3, 0},
      {-1, 3, 0},  {-2, 3, -1},  {2, 3, 1},  {0, 5, 0},         {-3, 1, -3},
      {-1, 2, 0},  {-3, 2, -1},  {INT_MAX, 1, INT_MAX},          {INT_MIN, 1, INT_MIN},
      {INT_MAX, 2, 1073741824},  {INT_MIN, 2, -1073741824},      {-INT_MAX, INT_MAX, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RoundRational(R(c.n, c.d)), c.expected) << c.n << " / " << c.d;
}

TEST(MinRational, SmallerByCrossProductsAndTheSecondWhenEqual) {
  Corv::rational a = R(1, 3), b = R(2, 5), c = R(-7, 2);
  // Addresses are compared because equal values could not show which argument came back.
  EXPECT_EQ(&MinRational(a, b), &a);
  EXPECT_EQ(&MinRational(b, a), &a);
  EXPECT_EQ(&MinRational(c, a), &c);
  Corv::rational same = R(2, 6);
  EXPECT_EQ(&MinRational(a, same), &same);
  EXPECT_EQ(&MinRational(same, a), &a);
  // Products beyond 32 bits.
  Corv::rational big = R(INT_MAX, INT_MAX - 1), bigger = R(INT_MAX - 1, INT_MAX - 2);
  // The cross products are about 2^62 and differ by only 1, too close for a double to separate.
  EXPECT_EQ(&MinRational(bigger, big), &big);
}

}  // namespace
