// Integer geometry on image points: distances, turns, crossings and the
// length of a segment inside a rectangle. Lengths are whole pixels, angles
// whole degrees; every result is exact and repeatable.
#pragma once

#include "Shared/RecTools/VectorGeometry.h"
#include "Shared/RecTools/VectorTables.h"

#include "corvel/Exception.h"

// Signed distance of p from the line through origin with direction d,
// positive to the +y side of a line running along +x.
inline Corv::i32 DistanceFromPointToDirectedLine(CImagePoint p, CImagePoint origin, TDirection d) {
  Corv::i32 dx = p.x - origin.x, dy = p.y - origin.y;
  Corv::i32 length = VectorLength(dx, dy);
  if (length == 0) return 0;
  return MulSine(length, VecTools::NormalizeAngle(static_cast<Corv::i64>(VectorDirection(dx, dy)) - d));
}

// The signed length of the projection of p - a on the direction d, in whole
// pixels: len(p - a) * cos(dir(p - a) - d) with the sine table, rounded half
// away from zero; 0 for p = a.
inline Corv::i32 SignedProjection(CImagePoint a, CImagePoint p, TDirection d) {
  Corv::i32 dx = p.x - a.x, dy = p.y - a.y;
  Corv::i32 length = VectorLength(dx, dy);
  if (length == 0) return 0;
  return MulSine(length, VecTools::NormalizeAngle(static_cast<Corv::i64>(VectorDirection(dx, dy)) - d + 90));
}

// Cross product of (p1 - p0) and (p2 - p1): positive when the path turns
// towards +y while moving along +x.
inline Corv::i32 TurnCrossProduct(CImagePoint p0, CImagePoint p1, CImagePoint p2) {
  Corv::i64 c = static_cast<Corv::i64>(p1.x - p0.x) * (p2.y - p1.y) -
                static_cast<Corv::i64>(p1.y - p0.y) * (p2.x - p1.x);
  return static_cast<Corv::i32>(c);
}

// Distance of p from the line through a and b in whole pixels, rounded half
// away from zero and signed by the side; a = b is an internal error.
inline Corv::i32 SignedDistanceFromPointToLine(CImagePoint p, CImagePoint a, CImagePoint b) {
  if (a == b) CORV_INTERNAL_ERROR("Shared/RecTools/VecTools", 324);
  Corv::i64 c = (static_cast<Corv::i64>(a.x - p.x) * (b.y - p.y) -
                 static_cast<Corv::i64>(a.y - p.y) * (b.x - p.x)) * 32;
  Corv::i64 n = VectorLength(static_cast<Corv::i32>(b.x > a.x ? b.x - a.x : a.x - b.x) * 32,
                             static_cast<Corv::i32>(b.y > a.y ? b.y - a.y : a.y - b.y) * 32);
  return static_cast<Corv::i32>(c > 0 ? (c + n / 2) / n : (c - n / 2) / n);
}

// Distance of p from the segment q-r in whole pixels.
Corv::i32 PointToSegmentDistance(CImagePoint p, CImagePoint q, CImagePoint r);

// Status of LineIntersection.
enum ELineIntersection { LI_Point = 0, LI_Parallel = 1, LI_SameLine = 2 };

// Where the lines a-b and r-s meet, rounded to whole pixels half away from
// zero; the point is written only for LI_Point.
int LineIntersection(CImagePoint a, CImagePoint b, CImagePoint r, CImagePoint s, CImagePoint& out);

// Whether moving from p1 towards p2 approaches the line r-s; for p1-p2
// parallel to it, whether p1 lies on it.
bool DirectionApproachesLine(CImagePoint p1, CImagePoint p2, CImagePoint r, CImagePoint s);

// Distance in whole pixels between the segments a-b and r-s; 0 when they
// cross or touch.
Corv::i32 CalculateSegmentsDistance(CImagePoint a, CImagePoint b, CImagePoint r, CImagePoint s);

namespace VecTools {

// Where segment a-b meets segment r-s: one point given twice, the ends of the
// common part of collinear segments, or two undefined points.
void IntersectSegments(CImagePoint a, CImagePoint b, CImagePoint r, CImagePoint s,
                       CImagePoint& first, CImagePoint& second);

// Where segment a-b meets the line r-s, or the undefined point.
CImagePoint IntersectSegmentWithLine(CImagePoint a, CImagePoint b, CImagePoint r, CImagePoint s);

// Whether the segments meet.
bool SegmentsIntersect(CImagePoint a, CImagePoint b, CImagePoint r, CImagePoint s);

// Length in whole pixels of the part of p-q inside the inclusive rectangle;
// a segment that only touches it at one point measures 0.
Corv::i32 SegmentLengthInRect(const CImageRect& rect, CImagePoint p, CImagePoint q);

// Whether the segment p-q meets the rectangle.
bool SegmentIntersectsRect(const CImageRect& rect, CImagePoint p, CImagePoint q);

} // namespace VecTools
