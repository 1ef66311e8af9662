// Integer lengths, directions and sines from three tables built at compile
// time, and the number primitives every stroke computation uses. They are
// called from thousands of places, so all of them are inline and branch-light.
#pragma once

#include "Shared/RecTools/GeometryTypes.h"

#include <bit>

namespace VecToolsDetail {

using Corv::i16;
using Corv::i32;
using Corv::i64;
using Corv::u32;
using Corv::u8;

constexpr double kPi = 3.14159265358979323846;

constexpr double Sqrt(double v) {
  if (v <= 0) return 0;
  double x = v < 1 ? 1 : v;
  for (int i = 0; i < 200; ++i) {
    double next = 0.5 * (x + v / x);
    if (next == x) break;
    x = next;
  }
  return x;
}

// atan(t) for 0 <= t <= 1: two half-angle reductions, then the series.
constexpr double AtanUnit(double t) {
  t = t / (1 + Sqrt(1 + t * t));
  t = t / (1 + Sqrt(1 + t * t));
  double t2 = t * t, term = t, sum = 0;
  for (int k = 0; k < 40; ++k) {
    sum += term / (2 * k + 1) * (k % 2 ? -1 : 1);
    term *= t2;
  }
  return 4 * sum;
}

// Degrees of atan2(b, a) for a, b >= 0; 0 for (0, 0).
constexpr double Atan2Degrees(int b, int a) {
  if (a == 0 && b == 0) return 0;
  double deg = 180 / kPi;
  if (b <= a) return AtanUnit(static_cast<double>(b) / a) * deg;
  return 90 - AtanUnit(static_cast<double>(a) / b) * deg;
}

// sin and cos of x in [0, pi/4] by their series.
constexpr double SinSeries(double x) {
  double term = x, sum = 0;
  for (int k = 1; k < 30; ++k) {
    sum += term;
    term *= -x * x / ((2 * k) * (2 * k + 1));
  }
  return sum;
}
constexpr double CosSeries(double x) {
  double term = 1, sum = 0;
  for (int k = 1; k < 30; ++k) {
    sum += term;
    term *= -x * x / ((2 * k - 1) * (2 * k));
  }
  return sum;
}
// sin of a whole degree d in 0..90.
constexpr double SinDegrees(int d) {
  if (d <= 45) return SinSeries(d * kPi / 180);
  return CosSeries((90 - d) * kPi / 180);
}

constexpr int RoundNonNegative(double v) { return static_cast<int>(v + 0.5); }

// round(sqrt(v)) without floating point: n with (2n - 1)^2 <= 4v < (2n + 1)^2.
constexpr int RoundSqrt(int v) {
  int n = 0;
  while ((2 * n + 1) * (2 * n + 1) <= 4 * v) ++n;
  return n;
}

struct ByteTable {
  u8 v[64][64];
};
struct SineTableType {
  i16 v[361];
};

constexpr ByteTable MakeLengthTable() {
  ByteTable t{};
  for (int a = 0; a < 64; ++a)
    for (int b = 0; b < 64; ++b) t.v[a][b] = static_cast<u8>(RoundSqrt(a * a + b * b));
  return t;
}
constexpr ByteTable MakeDirectionTable() {
  ByteTable t{};
  for (int a = 0; a < 64; ++a)
    for (int b = 0; b < 64; ++b) t.v[a][b] = static_cast<u8>(RoundNonNegative(Atan2Degrees(b, a)));
  return t;
}
constexpr SineTableType MakeSineTable() {
  SineTableType t{};
  for (int d = -180; d <= 180; ++d) {
    int m = d < 0 ? -d : d;
    int q = m > 90 ? 180 - m : m;
    int r = RoundNonNegative(SinDegrees(q) * 1024);
    t.v[d + 180] = static_cast<i16>(d < 0 ? -r : r);
  }
  return t;
}

// Number of halvings that bring both magnitudes below 64.
inline int HalvingsBelow64(u32 a, u32 b) {
  int w = std::bit_width(a | b) - 6;
  return w > 0 ? w : 0;
}

} // namespace VecToolsDetail

// Entry [a][b] = round(sqrt(a*a + b*b)).
inline constexpr VecToolsDetail::ByteTable VectorLengthTable = VecToolsDetail::MakeLengthTable();
// Entry [a][b] = round(atan2(b, a)) in degrees, 0..90.
inline constexpr VecToolsDetail::ByteTable VectorDirectionTable =
    VecToolsDetail::MakeDirectionTable();
// Entry d + 180 = round(1024 * sin(d degrees)) for d in -180..180.
inline constexpr VecToolsDetail::SineTableType SineTable = VecToolsDetail::MakeSineTable();

// Euclidean length in whole pixels; exact for axis-parallel vectors.
inline Corv::i32 VectorLength(Corv::i32 dx, Corv::i32 dy) {
  using Corv::u32;
  u32 a = dx < 0 ? 0u - static_cast<u32>(dx) : static_cast<u32>(dx);
  u32 b = dy < 0 ? 0u - static_cast<u32>(dy) : static_cast<u32>(dy);
  if (a == 0) return static_cast<Corv::i32>(b);
  if (b == 0) return static_cast<Corv::i32>(a);
  int s = VecToolsDetail::HalvingsBelow64(a, b);
  return static_cast<Corv::i32>(static_cast<u32>(VectorLengthTable.v[a >> s][b >> s]) << s);
}

// Direction in whole degrees in (-180, 180]; (0, 0) gives 0.
inline TDirection VectorDirection(Corv::i32 dx, Corv::i32 dy) {
  using Corv::u32;
  u32 a = dx < 0 ? 0u - static_cast<u32>(dx) : static_cast<u32>(dx);
  u32 b = dy < 0 ? 0u - static_cast<u32>(dy) : static_cast<u32>(dy);
  int s = VecToolsDetail::HalvingsBelow64(a, b);
  int t = VectorDirectionTable.v[a >> s][b >> s];
  int r = dx < 0 ? 180 - t : t;
  return dy < 0 && r != 180 ? -r : r;
}

namespace VecTools {

// The angle brought into -179..180 by whole turns (what subtracting 360 while
// above 180 and adding 360 while below -179 gives), in constant time.
inline TAngle NormalizeAngle(Corv::i64 angle) {
  Corv::i64 r = (angle + 179) % 360;
  if (r < 0) r += 360;
  return static_cast<TAngle>(r - 179);
}

} // namespace VecTools

// Sine of a direction in 1/1024 units. Directions outside -180..180 are read
// by their equivalent inside the range.
inline Corv::i16 GetSine(TDirection d) {
  if (static_cast<Corv::u32>(d) + 180u > 360u) d = VecTools::NormalizeAngle(d);
  return SineTable.v[d + 180];
}

// v * sin(d), rounded half away from zero to whole units.
inline Corv::i32 MulSine(Corv::i32 v, TDirection d) {
  Corv::i64 p = static_cast<Corv::i64>(v) * GetSine(d);
  return static_cast<Corv::i32>(p > 0 ? (p + 512) / 1024 : (p - 512) / 1024);
}

// Product of two values with 10 fractional bits: 64-bit product, arithmetic
// shift right by 10, kept as 32 bits.
inline Corv::i32 MulDistanceFixedNumber(Corv::i32 a, Corv::i32 b) {
  return static_cast<Corv::i32>((static_cast<Corv::i64>(a) * b) >> 10);
}

// -1, 0 or 1.
inline int Sign(Corv::i64 v) { return (v > 0) - (v < 0); }
