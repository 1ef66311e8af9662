// Plain scalar units of the recogniser's geometry.
#pragma once

#include "corvel/Exception.h"
#include "corvel/Types.h"

// Fixed point with 10 fractional bits: 1024 is one pixel.
using TDistance = Corv::i32;
// Coordinates in whole pixels.
using TCoordX = Corv::i32;
using TCoordY = Corv::i32;
// Whole degrees in (-180, 180]; 0 = +x, 90 = +y (down).
using TAngle = Corv::i32;
using TDirection = Corv::i32;

inline constexpr TDirection UNDEFINED_DIRECTION = -32768;

// Fixed point with 10 fractional bits: 1024 is 1.0. A type of its own that
// reads and writes as its raw 32-bit value.
class CFixedNumber {
public:
  constexpr CFixedNumber() = default;
  constexpr CFixedNumber(Corv::i32 raw) : value_(raw) {}
  // a / b * 1024 in double precision, truncated toward zero; b = 0, or a
  // quotient outside 32 bits, is an internal error.
  CFixedNumber(int a, int b) {
    if (b == 0) CORV_INTERNAL_ERROR("Shared/RecTools/GeometryTypes", LINE_ZERO_DIVISOR);
    double v = static_cast<double>(a) / b * 1024.0;
    if (!(v > -2147483649.0 && v < 2147483648.0))
      CORV_INTERNAL_ERROR("Shared/RecTools/GeometryTypes", LINE_OUT_OF_RANGE);
    value_ = static_cast<Corv::i32>(v);
  }
  constexpr operator Corv::i32() const { return value_; }
  constexpr Corv::i32 Raw() const { return value_; }

  // Lines named by the internal errors of the (a, b) constructor.
  static constexpr int LINE_ZERO_DIVISOR = 1;
  static constexpr int LINE_OUT_OF_RANGE = 2;

private:
  Corv::i32 value_ = 0;
};
