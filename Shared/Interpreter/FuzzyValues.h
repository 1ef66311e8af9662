// Fuzzy thresholds and intervals over the layouts of ValueTypes.h: their
// validating construction, the degree of truth of a value against them, their
// scaling by a measurement, and the conversions between qualities and fixed
// numbers. Everything here is value code that the built-ins, the run-time
// library and compiled descriptions call inline.
//
// Q below is trunc(q * 1024). Ramps form (1024 - Q) * D and the differences D
// in 64 bits, so that limits anywhere in 32 bits give a quality in [0, 1].
// Scaled limits are 32-bit products; their overflow surfaces as a failed
// construction check.
#pragma once

#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/Interpreter/ValueTypes.h"
#include "Toolvane/Int32Arithmetic.h"

// Messages of the fuzzy values (Windows-1251 texts).
// "Неправильный порог"
inline constexpr char BAD_BOUNDARY_TEXT[] = "\xCD\xE5\xEF\xF0\xE0\xE2\xE8\xEB\xFC\xED\xFB\xE9 \xEF\xEE\xF0\xEE\xE3";
// "Неправильный интервал"
inline constexpr char BAD_RANGE_TEXT[] = "\xCD\xE5\xEF\xF0\xE0\xE2\xE8\xEB\xFC\xED\xFB\xE9 \xE8\xED\xF2\xE5\xF0\xE2\xE0\xEB";
// "Умножение порога на отрицательное число"
inline constexpr char NEGATIVE_BOUNDARY_FACTOR_TEXT[] =
    "\xD3\xEC\xED\xEE\xE6\xE5\xED\xE8\xE5 \xEF\xEE\xF0\xEE\xE3\xE0 \xED\xE0 "
    "\xEE\xF2\xF0\xE8\xF6\xE0\xF2\xE5\xEB\xFC\xED\xEE\xE5 \xF7\xE8\xF1\xEB\xEE";
// "Умножение интервала на отрицательное число"
inline constexpr char NEGATIVE_RANGE_FACTOR_TEXT[] =
    "\xD3\xEC\xED\xEE\xE6\xE5\xED\xE8\xE5 \xE8\xED\xF2\xE5\xF0\xE2\xE0\xEB\xE0 \xED\xE0 "
    "\xEE\xF2\xF0\xE8\xF6\xE0\xF2\xE5\xEB\xFC\xED\xEE\xE5 \xF7\xE8\xF1\xEB\xEE";

namespace FuzzyValuesDetail {

// Whether q lies in [WORST_QUALITY, BEST_QUALITY]; NaN does not.
constexpr bool IsValidQuality(double q) { return q >= WORST_QUALITY && q <= BEST_QUALITY; }

// The representation that a threshold or interval type shares with its family.
template <class T> struct CFamily;
template <> struct CFamily<CFuzzyIntBoundary> { using Type = CFuzzyIntBoundary; };
template <> struct CFamily<CFuzzyAngleBoundary> { using Type = CFuzzyIntBoundary; };
template <> struct CFamily<CFuzzyCoordXBoundary> { using Type = CFuzzyIntBoundary; };
template <> struct CFamily<CFuzzyCoordYBoundary> { using Type = CFuzzyIntBoundary; };
template <> struct CFamily<CFuzzyDistanceBoundary> { using Type = CFuzzyDistanceBoundary; };
template <> struct CFamily<CFuzzyFixedNumberBoundary> { using Type = CFuzzyDistanceBoundary; };
template <> struct CFamily<CFuzzyIntRange> { using Type = CFuzzyIntRange; };
template <> struct CFamily<CFuzzyAngleRange> { using Type = CFuzzyIntRange; };
template <> struct CFamily<CFuzzyDirectionRange> { using Type = CFuzzyIntRange; };
template <> struct CFamily<CFuzzyCoordXRange> { using Type = CFuzzyIntRange; };
template <> struct CFamily<CFuzzyCoordYRange> { using Type = CFuzzyIntRange; };
template <> struct CFamily<CFuzzyDistanceRange> { using Type = CFuzzyDistanceRange; };
template <> struct CFamily<CFuzzyFixedNumberRange> { using Type = CFuzzyDistanceRange; };

// A value of type T holding the family representation r.
template <class T, class R> T As(const R& r) {
  T t;
  static_cast<R&>(t) = r;
  return t;
}

// Q = trunc(q * 1024) and its complement 1024 - Q, in 64 bits.
inline Corv::i64 Complement(CQuality q) { return 1024 - static_cast<Corv::i64>(q.ToFixedNumber().Raw()); }
// (1024 - r) / 1024.
constexpr CQuality FromComplement(Corv::i64 r) { return static_cast<double>(1024 - r) * 0.0009765625; }
// k * d modulo 2^64: exact for every valid quality; qualities that were
// never validated (literals) wrap instead of overflowing.
constexpr Corv::i64 Product(Corv::i64 k, Corv::i64 d) {
  return static_cast<Corv::i64>(static_cast<Corv::u64>(k) * static_cast<Corv::u64>(d));
}

// The ramp from 1.0 at distance 0 to q at distance span (0 < d <= span).
// Integer form: R = ((1024 - Q) * d) / span.
inline CQuality IntRamp(CQuality q, Corv::i64 d, Corv::i64 span) {
  return FromComplement(Product(Complement(q), d) / span);
}
// Fixed-point form: P = ((1024 - Q) * d) >> 10, R = trunc(P / span * 1024).
inline CQuality FixedRamp(CQuality q, Corv::i64 d, Corv::i64 span) {
  Corv::i64 p = Product(Complement(q), d) >> 10;
  return FromComplement(Toolvane::TruncateToInt32(static_cast<double>(p) / static_cast<double>(span) * 1024.0));
}

// The three comparisons over one family's bounds with its ramp.
template <class TBoundary> CQuality Less(Corv::i64 v, const TBoundary& t, CQuality (*ramp)(CQuality, Corv::i64, Corv::i64)) {
  if (v <= t.low) return BEST_QUALITY;
  if (v > t.high) return WORST_QUALITY;
  return ramp(t.quality, v - t.low, static_cast<Corv::i64>(t.high) - t.low);
}
template <class TBoundary> CQuality More(Corv::i64 v, const TBoundary& t, CQuality (*ramp)(CQuality, Corv::i64, Corv::i64)) {
  if (v >= t.high) return BEST_QUALITY;
  if (v < t.low) return WORST_QUALITY;
  return ramp(t.quality, t.high - v, static_cast<Corv::i64>(t.high) - t.low);
}
template <class TRange> CQuality Within(Corv::i64 v, const TRange& r, CQuality (*ramp)(CQuality, Corv::i64, Corv::i64)) {
  if (v < r.a) return WORST_QUALITY;
  if (v < r.b) return ramp(r.q1, r.b - v, static_cast<Corv::i64>(r.b) - r.a);
  if (v <= r.c) return BEST_QUALITY;
  if (v > r.d) return WORST_QUALITY;
  return ramp(r.q2, v - r.c, static_cast<Corv::i64>(r.d) - r.c);
}

// ((limit * d) >> 10) with a 64-bit product, kept as 32 bits.
constexpr Corv::i32 ScaleFixed(Corv::i32 limit, TDistance d) {
  return static_cast<Corv::i32>((static_cast<Corv::i64>(limit) * d) >> 10);
}
// The same rounded to a whole pixel, halves up.
constexpr Corv::i32 ScaleFixedToPixels(Corv::i32 limit, TDistance d) {
  return static_cast<Corv::i32>(static_cast<Corv::u32>(Toolvane::WrapAdd(ScaleFixed(limit, d), 512)) & ~1023u);
}

} // namespace FuzzyValuesDetail

// Thresholds {low, high, quality}: "Неправильный порог" unless low <= high
// and quality lies in [0, 1]. One body serves each family.
template <class TBoundary> TBoundary MakeFuzzyBoundary(Corv::i32 low, Corv::i32 high, CQuality quality) {
  using Family = typename FuzzyValuesDetail::CFamily<TBoundary>::Type;
  CheckInterpreterCondition(low <= high && FuzzyValuesDetail::IsValidQuality(quality), BAD_BOUNDARY_TEXT);
  return FuzzyValuesDetail::As<TBoundary>(Family{low, high, quality});
}

// Intervals {a, b, c, d, q1, q2}: "Неправильный интервал" unless
// a <= b <= c <= d and both qualities lie in [0, 1].
template <class TRange>
TRange MakeFuzzyRange(Corv::i32 a, Corv::i32 b, Corv::i32 c, Corv::i32 d, CQuality q1, CQuality q2) {
  using Family = typename FuzzyValuesDetail::CFamily<TRange>::Type;
  CheckInterpreterCondition(a <= b && b <= c && c <= d && FuzzyValuesDetail::IsValidQuality(q1) &&
                                FuzzyValuesDetail::IsValidQuality(q2),
                            BAD_RANGE_TEXT);
  return FuzzyValuesDetail::As<TRange>(Family{a, b, c, d, q1, q2});
}
// The interval between two thresholds; their qualities were checked when
// they were built.
template <class TRange, class TBoundary> TRange MakeFuzzyRange(const TBoundary& lower, const TBoundary& upper) {
  using Family = typename FuzzyValuesDetail::CFamily<TRange>::Type;
  CheckInterpreterCondition(lower.low <= lower.high && lower.high <= upper.low && upper.low <= upper.high,
                            BAD_RANGE_TEXT);
  return FuzzyValuesDetail::As<TRange>(
      Family{lower.low, lower.high, upper.low, upper.high, lower.quality, upper.quality});
}
// The crisp interval {from, from, to, to, 0, 0}.
template <class TRange> TRange MakeCrispRange(Corv::i32 from, Corv::i32 to) {
  return MakeFuzzyRange<TRange>(from, from, to, to, WORST_QUALITY, WORST_QUALITY);
}

// v "<" threshold: 1.0 up to low, falling to quality at high, 0.0 above.
// v ">" threshold: 0.0 below low, rising from quality at low to 1.0 at high.
// Integer form for the int, angle and coordinate thresholds:
inline CQuality operator<(Corv::i32 v, const CFuzzyIntBoundary& t) {
  return FuzzyValuesDetail::Less(v, t, &FuzzyValuesDetail::IntRamp);
}
inline CQuality operator>(Corv::i32 v, const CFuzzyIntBoundary& t) {
  return FuzzyValuesDetail::More(v, t, &FuzzyValuesDetail::IntRamp);
}
// fixed-point form for the distance and fixed-number thresholds:
inline CQuality operator<(Corv::i32 v, const CFuzzyDistanceBoundary& t) {
  return FuzzyValuesDetail::Less(v, t, &FuzzyValuesDetail::FixedRamp);
}
inline CQuality operator>(Corv::i32 v, const CFuzzyDistanceBoundary& t) {
  return FuzzyValuesDetail::More(v, t, &FuzzyValuesDetail::FixedRamp);
}

// v "==" interval: 0.0 outside [a, d], 1.0 in [b, c], rising from q1 at a
// and falling to q2 at d. Integer form (coordinates, and the core of the
// comparison of directions):
inline CQuality operator==(Corv::i32 v, const CFuzzyIntRange& r) {
  return FuzzyValuesDetail::Within(v, r, &FuzzyValuesDetail::IntRamp);
}
// fixed-point form (distances, fixed numbers):
inline CQuality operator==(Corv::i32 v, const CFuzzyDistanceRange& r) {
  return FuzzyValuesDetail::Within(v, r, &FuzzyValuesDetail::FixedRamp);
}

// A threshold scaled by a whole-unit measure m >= 0 (32-bit products), as a
// threshold of TResult (angle or coordinate); a negative m raises
// "Умножение порога на отрицательное число".
template <class TResult> TResult MultiplyFuzzyBoundary(const CFuzzyIntBoundary& t, Corv::i32 m) {
  CheckInterpreterCondition(m >= 0, NEGATIVE_BOUNDARY_FACTOR_TEXT);
  return MakeFuzzyBoundary<TResult>(Toolvane::WrapMul(t.low, m), Toolvane::WrapMul(t.high, m), t.quality);
}
// A fixed-point threshold scaled by a distance: each limit (limit * d) >> 10,
// fractions of a pixel kept.
inline CFuzzyDistanceBoundary MultiplyFuzzyBoundary(const CFuzzyFixedNumberBoundary& t, TDistance d) {
  CheckInterpreterCondition(d >= 0, NEGATIVE_BOUNDARY_FACTOR_TEXT);
  return MakeFuzzyBoundary<CFuzzyDistanceBoundary>(FuzzyValuesDetail::ScaleFixed(t.low, d),
                                                   FuzzyValuesDetail::ScaleFixed(t.high, d), t.quality);
}
// An interval scaled by a whole-unit measure, as an interval of TResult;
// a negative m raises "Умножение интервала на отрицательное число".
template <class TResult> TResult MultiplyFuzzyRange(const CFuzzyIntRange& r, Corv::i32 m) {
  CheckInterpreterCondition(m >= 0, NEGATIVE_RANGE_FACTOR_TEXT);
  return MakeFuzzyRange<TResult>(Toolvane::WrapMul(r.a, m), Toolvane::WrapMul(r.b, m), Toolvane::WrapMul(r.c, m),
                                 Toolvane::WrapMul(r.d, m), r.q1, r.q2);
}
// A fixed-point interval scaled by a distance, every limit rounded to whole
// pixels (halves up).
inline CFuzzyDistanceRange MultiplyFuzzyRange(const CFuzzyFixedNumberRange& r, TDistance d) {
  using FuzzyValuesDetail::ScaleFixedToPixels;
  CheckInterpreterCondition(d >= 0, NEGATIVE_RANGE_FACTOR_TEXT);
  return MakeFuzzyRange<CFuzzyDistanceRange>(ScaleFixedToPixels(r.a, d), ScaleFixedToPixels(r.b, d),
                                             ScaleFixedToPixels(r.c, d), ScaleFixedToPixels(r.d, d), r.q1, r.q2);
}

// f / 1024 as a quality, unchecked (SafeQuality checks the range).
constexpr CQuality QualityFromFixedNumber(CFixedNumber f) { return f.Raw() * 0.0009765625; }
// trunc(a / b * 1024) in doubles; the caller has excluded b = 0.
inline CFixedNumber DivideFixedNumbers(CFixedNumber a, CFixedNumber b) {
  return Toolvane::TruncateToInt32(static_cast<double>(a.Raw()) / b.Raw() * 1024.0);
}
