/*
 * Computes crossings, distances and clipped lengths of segments in integer arithmetic. Points are
 * widened to 64 bits, the signs of cross products decide on which side of a line a point lies, and
 * a crossing is computed and rounded only once those signs show that there is one. Segment
 * crossings share one routine, whose callers differ in how they prepare the coordinates. Distances
 * are reduced to the nearest end or perpendicular, measured with whole-pixel lengths and
 * whole-degree angles.
 */
#include "Shared/RecTools/VecTools.h"

#include <algorithm>
#include <utility>

namespace {

using Corv::i32;
using Corv::i64;

constexpr const char* kUnit = "Shared/RecTools/VecTools";

// Points in 32 bits, so that doubled coordinates do not overflow.
struct P {
  i64 x, y;
  bool operator==(const P&) const = default;
};
P Wide(CImagePoint p) { return {p.x, p.y}; }
CImagePoint Narrow(P p) { return {static_cast<i32>(p.x), static_cast<i32>(p.y)}; }

// Side of c relative to the line a-b: cross(b - a, c - b).
i64 Side(P a, P b, P c) { return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x); }

// A bounding-box test; it amounts to lying on the segment u-v only for a point already known to be
// on that line.
bool InBox(P p, P u, P v) {
  return std::min(u.x, v.x) <= p.x && p.x <= std::max(u.x, v.x) && std::min(u.y, v.y) <= p.y &&
         p.y <= std::max(u.y, v.y);
}

// n / d rounded half away from zero; d != 0.
i64 DivRound(i64 n, i64 d) {
  bool negative = (n < 0) != (d < 0);
  i64 an = n < 0 ? -n : n, ad = d < 0 ? -d : d;
  // Adds half the divisor in doubled terms, on absolute values: 7 / 2 gives (14 + 2) / 4 = 4, and
  // -7 / 2 gives -4.
  i64 q = (2 * an + ad) / (2 * ad);
  return negative ? -q : q;
}

int Intersect(P a, P b, P r, P s, P& out) {
  // The crossing lies at the fraction -num / den of the way from a to b. For a = (0,0), b =
  // (10,0), r = (4,-3), s = (4,3), den is 60 and num is -24, so x = 240 / 60 = 4. With den = 0 the
  // lines do not cross at one point, and num is 0 when a also lies on the line r-s.
  i64 den = (s.x - r.x) * (a.y - b.y) - (r.y - s.y) * (b.x - a.x);
  i64 num = (r.y - s.y) * (s.x - a.x) + (s.x - r.x) * (s.y - a.y);
  if (den == 0) return num != 0 ? LI_Parallel : LI_SameLine;
  out = {a.x + DivRound(-(b.x - a.x) * num, den), a.y + DivRound((a.y - b.y) * num, den)};
  return LI_Point;
}

// The crossing of two segments; false when they do not meet.
bool IntersectWide(P a, P b, P r, P s, P& first, P& second) {
  int s1 = Sign(Side(a, b, r)), s2 = Sign(Side(a, b, s));
  if (s1 == s2 && s1 != 0) return false;
  if (s1 == 0 && s2 == 0) {
    // With r and s both on the line a-b, the common part is bounded by two of the four ends. For a
    // = (0,0), b = (4,0), r = (2,0), s = (6,0) only b and r lie within the other segment, giving
    // (2,0) and (4,0). Containment of a whole segment is tested first, since shared ends satisfy
    // several of the conditions.
    bool aIn = InBox(a, r, s), bIn = InBox(b, r, s), rIn = InBox(r, a, b), sIn = InBox(s, a, b);
    if (aIn && bIn) first = a, second = b;
    else if (rIn && sIn) first = r, second = s;
    else if (rIn && bIn) first = r, second = b;
    else if (aIn && rIn) first = a, second = r;
    else if (aIn && sIn) first = a, second = s;
    else if (bIn && sIn) first = b, second = s;
    else if (!aIn && !bIn && !rIn && !sIn) return false;
    else CORV_INTERNAL_ERROR(kUnit, 123);
    return true;
  }
  int s3 = Sign(Side(r, s, a)), s4 = Sign(Side(r, s, b));
  if (s3 == s4 && s3 != 0) return false;
  // The signs of r and s differ by now, so r-s cannot be parallel to a-b and a single point must
  // come out.
  if (Intersect(a, b, r, s, first) != LI_Point) CORV_INTERNAL_ERROR(kUnit, 138);
  second = first;
  return true;
}

i64 Dot(P u, P v) { return u.x * v.x + u.y * v.y; }
P Minus(P u, P v) { return {u.x - v.x, u.y - v.y}; }

} // namespace

Corv::i32 PointToSegmentDistance(CImagePoint p, CImagePoint q, CImagePoint r) {
  if (p == q || p == r) return 0;
  // A segment of no length has no direction to measure angles against.
  if (q == r) return VectorLength(p.x - q.x, p.y - q.y);
  TDirection segment = VectorDirection(r.x - q.x, r.y - q.y);
  TAngle a = VecTools::NormalizeAngle(static_cast<i64>(VectorDirection(p.x - q.x, p.y - q.y)) - segment);
  // At 90 degrees or more from the segment's direction, p lies behind q, which is then the nearest
  // point.
  if (a >= 90 || a <= -90) return VectorLength(p.x - q.x, p.y - q.y);
  // The same test at the other end, against the reversed direction; below 90 degrees the foot of
  // the perpendicular falls between q and r.
  TAngle b = VecTools::NormalizeAngle(static_cast<i64>(VectorDirection(p.x - r.x, p.y - r.y)) - segment - 180);
  if (b < 0) b = -b;
  if (b < 90) {
    // The perpendicular is the length times the sine: for q = (0,0), r = (10,0), p = (3,4) that is
    // 5 at about 53 degrees, hence 4.
    i32 d = MulSine(VectorLength(p.x - q.x, p.y - q.y), a);
    return d < 0 ? -d : d;
  }
  return VectorLength(p.x - r.x, p.y - r.y);
}

int LineIntersection(CImagePoint a, CImagePoint b, CImagePoint r, CImagePoint s, CImagePoint& out) {
  P point{};
  int status = Intersect(Wide(a), Wide(b), Wide(r), Wide(s), point);
  if (status == LI_Point) out = Narrow(point);
  return status;
}

bool DirectionApproachesLine(CImagePoint p1, CImagePoint p2, CImagePoint r, CImagePoint s) {
  P wr = Wide(r), ws = Wide(s), w1 = Wide(p1), w2 = Wide(p2);
  int s1 = Sign(Side(wr, ws, w1));
  // -cross(s - r, p2 - p1)
  int s2 = Sign(-((ws.x - wr.x) * (w2.y - w1.y) - (ws.y - wr.y) * (w2.x - w1.x)));
  // Equal signs mean that the move reduces the offset of p1 from the line. A start on the line has
  // s1 = 0 and so does not count as approaching unless the move is parallel.
  if (s2 != 0) return s1 == s2;
  return s1 == 0;
}

Corv::i32 CalculateSegmentsDistance(CImagePoint a, CImagePoint b, CImagePoint r, CImagePoint s) {
  P wa = Wide(a), wb = Wide(b);
  int s1 = Sign(Side(wa, wb, Wide(r))), s2 = Sign(Side(wa, wb, Wide(s)));
  if (s1 == s2 && s1 != 0) {
    // Makes r the end nearer to the line a-b, the only one of the two whose perpendicular can be
    // the shortest distance.
    if (DirectionApproachesLine(r, s, a, b)) std::swap(r, s);
    P wr = Wide(r);
    bool afterA = Dot(Minus(wr, wa), Minus(wb, wa)) >= 0;
    bool beforeB = Dot(Minus(wr, wb), Minus(wa, wb)) >= 0;
    if (afterA && beforeB) {
      // Here a and b differ, as the line distance requires: with a = b both signs would have been
      // 0 and this branch not taken.
      i32 d = SignedDistanceFromPointToLine(r, a, b);
      return d < 0 ? -d : d;
    }
    return !beforeB ? PointToSegmentDistance(b, r, s) : PointToSegmentDistance(a, r, s);
  }
  P wr = Wide(r), ws = Wide(s);
  int s3 = Sign(Side(wr, ws, wa)), s4 = Sign(Side(wr, ws, wb));
  // The line a-b separates or touches r and s, but a and b lie on one side of r-s, so the nearer
  // of them decides.
  if (s3 == s4 && s3 != 0)
    return DirectionApproachesLine(a, b, r, s) ? PointToSegmentDistance(b, r, s)
                                               : PointToSegmentDistance(a, r, s);
  // Neither segment lies strictly to one side of the other, so any nonzero sign means that they
  // meet.
  if (s1 != 0 || s2 != 0 || s3 != 0 || s4 != 0) return 0;
  // Collinear: orient r-s like a-b.
  bool vertical = wa.x == wb.x;
  i64 dab = vertical ? wb.y - wa.y : wb.x - wa.x;
  i64 drs = vertical ? ws.y - wr.y : ws.x - wr.x;
  // With both running the same way, a gap can only lie between b and r or between s and a. For a =
  // (0,0), b = (4,0), r = (9,0), s = (6,0) the swap makes r = (6,0), and the gap is 2.
  if (Sign(dab) != Sign(drs)) std::swap(wr, ws);
  if (Dot(Minus(wr, wb), Minus(wb, wa)) >= 0) return VectorLength(static_cast<i32>(wr.x - wb.x), static_cast<i32>(wr.y - wb.y));
  if (Dot(Minus(wa, ws), Minus(wb, wa)) >= 0) return VectorLength(static_cast<i32>(wa.x - ws.x), static_cast<i32>(wa.y - ws.y));
  // Overlapping collinear segments: a lies on the line r-s.
  return 0;
}

namespace VecTools {

void IntersectSegments(CImagePoint a, CImagePoint b, CImagePoint r, CImagePoint s,
                       CImagePoint& first, CImagePoint& second) {
  P f{}, g{};
  if (IntersectWide(Wide(a), Wide(b), Wide(r), Wide(s), f, g)) {
    first = Narrow(f);
    second = Narrow(g);
  } else {
    first = second = UNDEFINED_POINT;
  }
}

CImagePoint IntersectSegmentWithLine(CImagePoint a, CImagePoint b, CImagePoint r, CImagePoint s) {
  // Shared ends and ends on the line are returned as they are, before any rounding.
  if (a == r || b == r) return r;
  if (a == s || b == s) return s;
  P wr = Wide(r), ws = Wide(s);
  int sa = Sign(Side(wr, ws, Wide(a))), sb = Sign(Side(wr, ws, Wide(b)));
  if (sa == 0) return a;
  if (sb == 0) return b;
  if (sa == sb) return UNDEFINED_POINT;
  CImagePoint out;
  if (LineIntersection(a, b, r, s, out) != LI_Point) CORV_INTERNAL_ERROR(kUnit, 177);
  return out;
}

bool SegmentsIntersect(CImagePoint a, CImagePoint b, CImagePoint r, CImagePoint s) {
  P f{}, g{};
  // In doubled units a-b is shifted by half a pixel in x and y, so its odd coordinates never equal
  // the even ones of r-s. Touching ends are decided by that shift: (0,0)-(0,4) meets (0,4)-(5,4)
  // but not (0,4)-(-5,4). Swapping the two pairs can therefore change the answer.
  P a2{2 * a.x + 1, 2 * a.y + 1}, b2{2 * b.x + 1, 2 * b.y + 1};
  P r2{2 * r.x, 2 * r.y}, s2{2 * s.x, 2 * s.y};
  return IntersectWide(a2, b2, r2, s2, f, g);
}

namespace {
// v0 + (t - t0) * (v1 - v0) / (t1 - t0), rounded half away from zero.
i64 Interpolate(i64 t, i64 t0, i64 v0, i64 t1, i64 v1) {
  // Callers clip only when the edge lies strictly between the two ends, which rules out equal t0
  // and t1.
  if (t1 == t0) CORV_INTERNAL_ERROR(kUnit, 308);
  return v0 + DivRound((t - t0) * (v1 - v0), t1 - t0);
}
} // namespace

Corv::i32 SegmentLengthInRect(const CImageRect& rect, CImagePoint p0, CImagePoint q0) {
  P p = Wide(p0), q = Wide(q0);
  const i64 left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
  if (p.x == q.x) {
    if (p.x < left || p.x > right) return 0;
    if (p.y > q.y) std::swap(p, q);
    return static_cast<i32>(std::max<i64>(0, std::min(q.y, bottom) - std::max(p.y, top)));
  }
  if (p.y == q.y) {
    if (p.y < top || p.y > bottom) return 0;
    if (p.x > q.x) std::swap(p, q);
    return static_cast<i32>(std::max<i64>(0, std::min(q.x, right) - std::max(p.x, left)));
  }
  if (p.x > q.x) std::swap(p, q);
  // Cuts at the left edge, with p left of q. In the rectangle 0..10 by 0..10, (-5,0)-(5,10)
  // becomes (0,5)-(5,10), of length 7. The right-hand cut starts from this already rounded point.
  if (p.x < left && left < q.x) p = {left, Interpolate(left, p.x, p.y, q.x, q.y)};
  if (p.x < right && right < q.x) q = {right, Interpolate(right, p.x, p.y, q.x, q.y)};
  if (!(left < q.x && p.x < right)) return 0;
  // Reordering by y gives up the x order, which no longer matters: the cuts use y and the length
  // only differences.
  if (p.y > q.y) std::swap(p, q);
  if (p.y < top && top < q.y) p = {Interpolate(top, p.y, p.x, q.y, q.x), top};
  if (p.y < bottom && bottom < q.y) q = {Interpolate(bottom, p.y, p.x, q.y, q.x), bottom};
  if (top < q.y && p.y < bottom) return VectorLength(static_cast<i32>(q.x - p.x), static_cast<i32>(q.y - p.y));
  return 0;
}

bool SegmentIntersectsRect(const CImageRect& rect, CImagePoint p, CImagePoint q) {
  if (std::max(p.x, q.x) < rect.left || std::min(p.x, q.x) > rect.right ||
      std::max(p.y, q.y) < rect.top || std::min(p.y, q.y) > rect.bottom)
    return false;
  auto f = [&](i64 x, i64 y) {
    return Sign(static_cast<i64>(q.y - p.y) * (x - p.x) - static_cast<i64>(q.x - p.x) * (y - p.y));
  };
  int sum = f(rect.left, rect.top) + f(rect.right, rect.top) + f(rect.left, rect.bottom) +
            f(rect.right, rect.bottom);
  // A sum of 4 or -4 means that all corners are strictly on one side of the line p-q. A corner on
  // the line adds 0, so a mere touch counts as meeting.
  return sum != 4 && sum != -4;
}

} // namespace VecTools
