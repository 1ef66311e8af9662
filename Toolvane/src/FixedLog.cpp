#include "Toolvane/FixedLog.h"

#include "corvel/Exception.h"

#include <limits>

using Corv::i32;
using Corv::i64;

namespace {
constexpr const char* kSource = "Toolvane/src/fixednumber";
constexpr i64 kMaxResult = std::numeric_limits<i32>::max();

// value * 2^k, saturated to 32 bits (value >= 0).
i32 ScaleUp(i64 value, i32 k) {
  if (value == 0) return 0;
  if (k >= 62) return static_cast<i32>(kMaxResult);
  const i64 limit = kMaxResult >> k;
  if (value > limit) return static_cast<i32>(kMaxResult);
  return static_cast<i32>(value << k);
}

// Floor and ceiling of y / 1024 for any sign.
inline i32 FloorDiv1024(i32 y) { return y >> 10; }
inline i32 CeilDiv1024(i32 y) { return -((-static_cast<i64>(y)) >> 10); }
} // namespace

i32 FixedLog2(i32 x) {
  if (x < 0) CORV_INTERNAL_ERROR(kSource, 20);
  i32 e = 0;
  while (x > 1024) {
    x /= 2;
    ++e;
  }
  return FIXED_LOG2_TABLE[x] + 1024 * e;
}

i32 FixedExp2(i32 y) {
  if (FloorDiv1024(y) < -10) return 0;
  const i32 k = CeilDiv1024(y) > 0 ? CeilDiv1024(y) : 0;
  const i32 f = static_cast<i32>(y - 1024 * static_cast<i64>(k));
  if (f == 0) return ScaleUp(1024, k);
  if (f == -10240) return ScaleUp(1, k);
  // The smallest index whose logarithm exceeds f.
  int lo = 0, hi = FIXED_LOG2_TABLE_SIZE - 1;
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (FIXED_LOG2_TABLE[mid] > f)
      hi = mid;
    else
      lo = mid + 1;
  }
  const int i = lo;
  if (i <= 1 || i > 1024 || FIXED_LOG2_TABLE[i] <= f) CORV_INTERNAL_ERROR(kSource, 53);
  const i64 t1 = FIXED_LOG2_TABLE[i], t0 = FIXED_LOG2_TABLE[i - 1];
  const i64 numerator = (i - 1) * (t1 - f) + i * (f - t0);
  // Scale before dividing, as the integer formula does; saturate at 32 bits.
  if (k >= 32) return static_cast<i32>(kMaxResult);
  const i64 scaled = (numerator << k) / (t1 - t0);
  return scaled > kMaxResult ? static_cast<i32>(kMaxResult) : static_cast<i32>(scaled);
}
