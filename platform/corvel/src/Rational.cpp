// Reduced fractions.
#include "corvel/Rational.h"

#include "corvel/Exception.h"

#include <limits>
#include <numeric>

namespace Corv {

namespace {

__extension__ typedef unsigned __int128 u128;

// The fraction nearest to a/b (b > 0) whose numerator is at most pMax and
// denominator at most qMax: the last convergent of the continued fraction
// that fits, or the best semiconvergent after it.
void Nearest(u64 a, u64 b, u64 pMax, u64 qMax, u64& p, u64& q) {
  u128 p0 = 0, q0 = 1, p1 = 1, q1 = 0;
  const u64 a0 = a, b0 = b;
  while (b != 0) {
    u64 t = a / b;
    u128 p2 = t * p1 + p0, q2 = t * q1 + q0;
    if (p2 > pMax || q2 > qMax) {
      u128 m = std::numeric_limits<u64>::max();
      if (p1 > 0) m = std::min<u128>(m, (pMax - p0) / p1);
      if (q1 > 0) m = std::min<u128>(m, (qMax - q0) / q1);
      u128 ps = m * p1 + p0, qs = m * q1 + q0;
      // |p/q - a/b| compared as |p*b - a*q| / q.
      auto distance = [&](u128 pp, u128 qq) {
        u128 x = pp * b0, y = static_cast<u128>(a0) * qq;
        return x > y ? x - y : y - x;
      };
      bool semiBetter = q1 == 0 || (qs > 0 && distance(ps, qs) * q1 < distance(p1, q1) * qs);
      if (semiBetter && qs > 0) {
        p = static_cast<u64>(ps);
        q = static_cast<u64>(qs);
      } else {
        p = static_cast<u64>(p1);
        q = static_cast<u64>(q1);
      }
      return;
    }
    p0 = p1, q0 = q1, p1 = p2, q1 = q2;
    u64 r = a - t * b;
    a = b;
    b = r;
  }
  p = static_cast<u64>(p1);
  q = static_cast<u64>(q1);
}

} // namespace

rational rational::make(i32 n, i32 d) {
  if (d == 0) CORV_INTERNAL_ERROR("CorvelKit/src/rational", 11);
  return safeMake(n, d);
}

rational rational::safeMake(i64 n, i64 d) {
  if (d == 0) CORV_INTERNAL_ERROR("CorvelKit/src/rational", 16);
  if (n == 0) return rational(0, 1, 0);
  bool negative = (n < 0) != (d < 0);
  // Magnitudes as unsigned, so that the most negative values are safe.
  u64 un = n < 0 ? 0 - static_cast<u64>(n) : static_cast<u64>(n);
  u64 ud = d < 0 ? 0 - static_cast<u64>(d) : static_cast<u64>(d);
  u64 g = std::gcd(un, ud);
  un /= g;
  ud /= g;
  constexpr u64 kMax = static_cast<u64>(std::numeric_limits<i32>::max());
  // A negative numerator may reach -2^31.
  const u64 numMax = negative ? kMax + 1 : kMax;
  if (un > numMax || ud > kMax) Nearest(un, ud, numMax, kMax, un, ud);
  if (un == 0) return rational(0, 1, 0);
  i64 num = negative ? -static_cast<i64>(un) : static_cast<i64>(un);
  return rational(static_cast<i32>(num), static_cast<i32>(ud), 0);
}

} // namespace Corv
