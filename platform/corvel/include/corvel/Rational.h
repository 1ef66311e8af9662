// Reduced 32-bit fractions with a positive denominator, compared exactly.
#pragma once

#include "corvel/Types.h"

#include <compare>

namespace Corv {

// Does exact arithmetic on fractions with 32-bit parts. The operators form their cross products in
// 64 bits, where they cannot overflow, and pass them to safeMake to be brought back to a reduced
// fraction. Comparison relies on that reduced form, so new code that builds a value must keep it.
class CORV_API rational {
public:
  constexpr rational() = default;
  constexpr rational(i32 whole) : num_(whole), den_(1) {}

  // n/d reduced; d must not be 0 (internal error).
  static rational make(i32 n, i32 d);
  // n/d from 64-bit products: reduced, then scaled down until both fit in 32 bits.
  static rational safeMake(i64 n, i64 d);

  constexpr i32 num() const { return num_; }
  constexpr i32 den() const { return den_; }

  // Comparing the parts is enough because equal values share one reduced form: 2/4 is held as 1/2.
  friend bool operator==(const rational& a, const rational& b) {
    return a.num_ == b.num_ && a.den_ == b.den_;
  }
  // Positive denominators keep the order when multiplied across: 1/3 against 2/5 compares 5 with
  // 6.
  friend std::strong_ordering operator<=>(const rational& a, const rational& b) {
    return static_cast<i64>(a.num_) * b.den_ <=> static_cast<i64>(b.num_) * a.den_;
  }
  friend rational operator*(const rational& a, const rational& b) {
    return safeMake(static_cast<i64>(a.num_) * b.num_, static_cast<i64>(a.den_) * b.den_);
  }
  friend rational operator/(const rational& a, const rational& b) {
    return safeMake(static_cast<i64>(a.num_) * b.den_, static_cast<i64>(a.den_) * b.num_);
  }
  friend rational operator+(const rational& a, const rational& b) {
    return safeMake(static_cast<i64>(a.num_) * b.den_ + static_cast<i64>(b.num_) * a.den_,
                    static_cast<i64>(a.den_) * b.den_);
  }
  friend rational operator-(const rational& a, const rational& b) {
    return safeMake(static_cast<i64>(a.num_) * b.den_ - static_cast<i64>(b.num_) * a.den_,
                    static_cast<i64>(a.den_) * b.den_);
  }
  double ToDouble() const { return static_cast<double>(num_) / den_; }

private:
  // Stores the parts as given, so the caller must pass them already reduced.
  constexpr rational(i32 n, i32 d, int) : num_(n), den_(d) {}
  i32 num_ = 0;
  i32 den_ = 1;
};

} // namespace Corv
