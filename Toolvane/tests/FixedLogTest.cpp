#include "Toolvane/FixedLog.h"

#include "support/InternalErrorCheck.h"

#include "corvel/Exception.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FixedLog, TableFollowsTheRule) {
  EXPECT_EQ(FIXED_LOG2_TABLE[0], -10240);
  for (int i = 1; i <= 1024; ++i) {
    ASSERT_EQ(FIXED_LOG2_TABLE[i], std::lround(1024.0 * std::log2(i / 1024.0))) << i;
    ASSERT_GE(FIXED_LOG2_TABLE[i], FIXED_LOG2_TABLE[i - 1]);
  }
}

TEST(FixedLog, StatedValues) {
  EXPECT_EQ(FixedLog2(1024), 0);
  EXPECT_EQ(FixedLog2(2048), 1024);
  EXPECT_EQ(FixedLog2(512), -1024);
  EXPECT_EQ(FixedLog2(0), -10240);
  EXPECT_EQ(FixedExp2(0), 1024);
  EXPECT_EQ(FixedExp2(1024), 2048);
  EXPECT_EQ(FixedExp2(-10240), 1);
  EXPECT_EQ(FixedExp2(-10241), 0);
  EXPECT_EQ(FixedExp2(-1024), 512);
}

TEST(FixedLog, Log2MatchesDoubleOverItsDomain) {
  // Exact to rounding up to 1.0; above it the halving truncates, which costs
  // at most log2(1 + 1/512) of the result.
  for (long long x = 1; x <= 0x7FFFFFFF; x = x < 4096 ? x + 1 : x + x / 977 + 1) {
    const double exact = 1024.0 * std::log2(static_cast<double>(x) / 1024.0);
    const double tolerance = x <= 1024 ? 0.5 : 0.5 + 1024.0 * std::log2(1.0 + 1.0 / 512);
    ASSERT_NEAR(FixedLog2(static_cast<Corv::i32>(x)), exact, tolerance) << x;
  }
}

TEST(FixedLog, Exp2MatchesDoubleOverItsDomain) {
  // Interpolating between table points with rounded logarithms stays within
  // 0.05 % of the value, plus the truncation of one unit of the scale 2^k.
  for (int y = -10240; y <= 21 * 1024 - 1; ++y) {
    const double exact = 1024.0 * std::exp2(y / 1024.0);
    const int k = y > 0 ? (y + 1023) / 1024 : 0;
    const double tolerance = exact * 0.0005 + std::ldexp(1.0, k);
    ASSERT_NEAR(FixedExp2(y), exact, tolerance) << y;
    if (y > -10240) {
      ASSERT_GE(FixedExp2(y), FixedExp2(y - 1)) << y;
    }
  }
  // Beyond 32 bits the power saturates instead of overflowing.
  EXPECT_EQ(FixedExp2(21 * 1024), 0x7FFFFFFF);
  EXPECT_EQ(FixedExp2(0x7FFFFFFF), 0x7FFFFFFF);
  EXPECT_EQ(FixedExp2(-0x7FFFFFFF - 1), 0);
}

TEST(FixedLog, RoundTripAndSquareRoot) {
  for (int x = 1; x <= 1024; ++x) {
    ASSERT_EQ(FixedExp2(FixedLog2(x)), x) << x;
    const double root = 32.0 * std::sqrt(static_cast<double>(x));
    ASSERT_NEAR(FixedExp2(FixedLog2(x) / 2), root, 0.002 * root + 1) << x;
  }
}

TEST(FixedLog, NegativeLogarithmArgument) {
  Support::ExpectInternalError([&] { FixedLog2(-1); }, "Toolvane/src/fixednumber", 20);
}

} // namespace
