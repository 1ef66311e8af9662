// 32-bit integer arithmetic that is defined for every input. Byte code and
// pattern files supply the operands, and C++ leaves signed overflow and the
// conversion of out-of-range doubles undefined; these give the values of the
// machine's own 32-bit operations instead.
#pragma once

#include "corvel/Types.h"

namespace Toolvane {

// The truncating conversion's value: v toward zero when it fits in 32 bits;
// 0x80000000 for NaN, the infinities and every value outside the range.
constexpr Corv::i32 TruncateToInt32(double v) {
  if (v > -2147483649.0 && v < 2147483648.0) return static_cast<Corv::i32>(v);
  return static_cast<Corv::i32>(0x80000000u);
}

// Sum, difference, product and negation modulo 2^32.
constexpr Corv::i32 WrapAdd(Corv::i32 a, Corv::i32 b) {
  return static_cast<Corv::i32>(static_cast<Corv::u32>(a) + static_cast<Corv::u32>(b));
}
constexpr Corv::i32 WrapSub(Corv::i32 a, Corv::i32 b) {
  return static_cast<Corv::i32>(static_cast<Corv::u32>(a) - static_cast<Corv::u32>(b));
}
constexpr Corv::i32 WrapMul(Corv::i32 a, Corv::i32 b) {
  return static_cast<Corv::i32>(static_cast<Corv::u32>(a) * static_cast<Corv::u32>(b));
}
constexpr Corv::i32 WrapNeg(Corv::i32 a) { return static_cast<Corv::i32>(0u - static_cast<Corv::u32>(a)); }
// a / b truncating toward zero; INT_MIN / -1 wraps to INT_MIN. b must not be 0.
constexpr Corv::i32 WrapDiv(Corv::i32 a, Corv::i32 b) { return b == -1 ? WrapNeg(a) : a / b; }

} // namespace Toolvane
