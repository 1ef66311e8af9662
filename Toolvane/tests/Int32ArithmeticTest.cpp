// Truncation of doubles toward zero, with the one value for what does not fit,
// and 32-bit arithmetic that wraps.
#include "Toolvane/Int32Arithmetic.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Toolvane::TruncateToInt32;

TEST(Int32Arithmetic, TowardZeroInsideTheRangeAndTheMarkerOutside) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr Corv::i32 marker = static_cast<Corv::i32>(0x80000000u);
  struct {
    double v;
    Corv::i32 expected;
  } cases[] = {
      {-2.9, -2},
      {2.9, 2},
      {-0.5, 0},
      {2147483647.9, 2147483647},
      {-2147483648.9, -2147483647 - 1},
      {2147483648.0, marker},
      {-2147483649.0, marker},
      {1e300, marker},
      {std::numeric_limits<double>::quiet_NaN(), marker},
      {inf, marker},
      {-inf, marker},
  };
  for (const auto& c : cases) EXPECT_EQ(TruncateToInt32(c.v), c.expected) << c.v;
}

TEST(Int32Arithmetic, WrapsModulo2To32) {
  constexpr Corv::i32 min = -2147483647 - 1, max = 2147483647;
  EXPECT_EQ(Toolvane::WrapAdd(max, 1), min);
  EXPECT_EQ(Toolvane::WrapSub(min, 1), max);
  EXPECT_EQ(Toolvane::WrapMul(1 << 21, 1024), min);
  EXPECT_EQ(Toolvane::WrapMul(-7, 1024), -7168);
  EXPECT_EQ(Toolvane::WrapNeg(min), min);
  EXPECT_EQ(Toolvane::WrapDiv(min, -1), min);
  EXPECT_EQ(Toolvane::WrapDiv(-7168, 2), -3584);
}

} // namespace
