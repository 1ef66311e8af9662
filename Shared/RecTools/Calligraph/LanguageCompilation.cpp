/*
 * Computes the geometric, angular and fuzzy operations that need more than a one-line body. Most
 * routines test their operands first, raising an interpreter error on the first failure, so the
 * order of the tests decides which text is reported. The results are then worked out in pixels,
 * degrees or doubles and brought to the 1024-per-unit scale of distances and fixed numbers.
 * Nothing is kept between calls.
 */
#include "Shared/RecTools/Calligraph/LanguageCompilation.h"

using Corv::i32;
using Corv::i64;

namespace {

// These helpers raise the texts spelt with "е"; newRect, newRect1 and CheckedSegmentDirection use
// the interpreter's own messages, so exchanging one check for another changes the reported text.
void CheckPoint(CImagePoint p) { CheckInterpreterCondition(p.IsDefined(), UNDEFINED_POINT_TEXT); }
void CheckSegment(const CImageSegment& s) { CheckInterpreterCondition(s.IsDefined(), UNDEFINED_SEGMENT_TEXT); }
bool IsPointLike(const CImageSegment& s) { return s.source == s.dest; }
void CheckDivisor(bool nonZero) { CheckInterpreterCondition(nonZero, DIVISION_BY_ZERO_TEXT); }
void CheckDirections(TDirection d1, TDirection d2) {
  CheckInterpreterCondition(d1 != UNDEFINED_DIRECTION && d2 != UNDEFINED_DIRECTION, UNDEFINED_DIRECTIONS_TEXT);
}
// A fraction a / b as a fixed number: trunc(a / b * 1024) in doubles.
CFixedNumber Fraction(double a, double b) { return Toolvane::TruncateToInt32(a / b * 1024.0); }

// The direction of a segment after the two tests, point-like first.
TDirection CheckedSegmentDirection(const CImageSegment& s) {
  CheckInterpreterCondition(!IsPointLike(s), SEGMENT_ENDS_COINCIDE_TEXT);
  CheckInterpreterCondition(s.IsDefined(), UNDEFINED_SEGMENT_MESSAGE);
  return s.Direction();
}

} // namespace

TDirection ImageLineToDirection(const CImageLine& line) {
  CheckInterpreterCondition(line.IsDefined(), UNDEFINED_LINE_TEXT);
  return line.direction;
}

CImagePoint ContourPixelToImagePoint(const CContourPixel& pixel) {
  CheckInterpreterCondition(pixel.IsDefined(), UNDEFINED_CONTOUR_POINT_TEXT);
  return pixel.Point();
}

CImageLine CreateImageLine(CImagePoint p1, CImagePoint p2) {
  CheckInterpreterCondition(p1 != p2, COINCIDING_LINE_POINTS_TEXT);
  return {p1, VectorDirection(p2.x - p1.x, p2.y - p1.y)};
}

CImageRect newRect(CImagePoint p1, CImagePoint p2) {
  CheckInterpreterCondition(p1.IsDefined(), UNDEFINED_POINT_MESSAGE);
  CheckInterpreterCondition(p2.IsDefined(), UNDEFINED_POINT_MESSAGE);
  // Equal corners pass and give a rectangle of one pixel.
  CheckInterpreterCondition(p1.x <= p2.x && p1.y <= p2.y, BAD_RECT_TEXT);
  return {p1.x, p1.y, p2.x, p2.y};
}

CImageRect newRect1(CImagePoint centre, TDistance right, TDistance left, TDistance down, TDistance up) {
  CheckInterpreterCondition(centre.IsDefined(), UNDEFINED_POINT_MESSAGE);
  CheckInterpreterCondition(right >= 0 && down >= 0 && left <= 0 && up <= 0, BAD_RECT_TEXT);
  // left and up are zero or negative, hence added. Halves round up, so offsets of -1536 and 1536
  // (1.5 pixels) become -1 and 2, and a symmetric request may give an uneven rectangle.
  return {centre.x + DistanceToPixels(left), centre.y + DistanceToPixels(up), centre.x + DistanceToPixels(right),
          centre.y + DistanceToPixels(down)};
}

CImageRect Rect(CImagePoint centre, TCoordX dx, TCoordY dy) {
  CheckPoint(centre);
  // dx and dy are whole pixels here, not distances as in newRect1.
  return {Toolvane::WrapSub(centre.x, dx), Toolvane::WrapSub(centre.y, dy), Toolvane::WrapAdd(centre.x, dx),
          Toolvane::WrapAdd(centre.y, dy)};
}

CLocalizerQualityCalculator NewLocalizerQualityCalculator(CQuality q, TDirection place, TDirection segment,
                                                          CQuality q2) {
  CLocalizerQualityCalculator value;
  value.localizationQuality = q;
  // The parameters come place first, segment second; both are TDirection, so swapped arguments
  // would compile unnoticed.
  value.segmentDirection = static_cast<Corv::i16>(segment);
  value.localizationPlace = static_cast<Corv::i16>(place);
  value.shortChainPenalty = q2;
  return value;
}

CImagePoint GetSafeSegmentMiddlePoint(const CImageSegment& s, CFixedNumber t) {
  if (!s.IsDefined()) return UNDEFINED_POINT;
  using VectorGeometryDetail::MulFixed32;
  // t is not limited to 0..1024: from x 10 to x 50, t = 256 gives 20 and t = 2048 gives 90, beyond
  // the second point.
  return {s.source.x + MulFixed32(s.dest.x - s.source.x, t), s.source.y + MulFixed32(s.dest.y - s.source.y, t)};
}

TDirection SafeSegmentAngle(const CImageSegment& s) { return CheckedSegmentDirection(s); }

CImageLine SafeSegmentLine(const CImageSegment& s) { return {s.source, CheckedSegmentDirection(s)}; }

TDistance preciseDistance(const CImageSegment& s) {
  DefinedSegment(s);
  return PreciseLengthToDistance(VectorLength(32 * s.Width(), 32 * s.Height()));
}

CImageSegment safeOrient(const CImageSegment& s, TDirection direction) {
  return s.IsDefined() && !IsPointLike(s) ? s.Orient(direction) : s;
}

CFixedNumber fixedNumberDiv(i32 a, i32 b) {
  CheckDivisor(b != 0);
  // Doubles hold a * 1024 without wrapping; 7 / 2 gives 3584 and -1 / 3 gives -341.
  return Fraction(a, b);
}

CFixedNumber qualitiesDiv(CQuality q1, CQuality q2) {
  // A greater-than test, so a q2 below WORST_QUALITY is refused as well as one equal to it.
  CheckDivisor(q2 > WORST_QUALITY);
  return Fraction(q1, q2);
}

CFixedNumber intDivRetFixedNumber(i32 a, i32 b) {
  CheckDivisor(b != 0);
  // The scaled dividend wraps from a = 2097152 upward, where fixedNumberDiv would still carry the
  // full value.
  return Toolvane::WrapDiv(PixelsToDistance(a), b);
}

TAngle DivAngleFixedNumber(TAngle a, CFixedNumber f) {
  CheckDivisor(f.Raw() != 0);
  // The first 1024 cancels the scale of f, the second keeps a fraction for rounding: 45 by 2.0
  // (raw 2048) gives 23040, then 23 degrees, while -45 gives -22.
  i32 t = Toolvane::TruncateToInt32(static_cast<double>(a) * 1024.0 / f.Raw() * 1024.0);
  return DegreesToAngle(DistanceToPixels(t));
}

CImageVector DivideVector(const CImageVector& v, CFixedNumber f) {
  CheckDivisor(f.Raw() != 0);
  auto divide = [f](i32 c) {
    return DistanceToPixels(Toolvane::TruncateToInt32(static_cast<double>(c) * 1024.0 / f.Raw() * 1024.0));
  };
  return {divide(v.x), divide(v.y)};
}

TAngle AngleClockWise(TDirection d1, TDirection d2) {
  CheckDirections(d1, d2);
  // Widened before subtracting so the difference cannot overflow: from 350 to 10 is -340,
  // normalised to 20.
  return DegreesToAngle(static_cast<i64>(d2) - d1);
}

TAngle AngleCounterClockWise(TDirection d1, TDirection d2) {
  CheckDirections(d1, d2);
  // The negative of AngleClockWise except for opposite directions, where both give 180.
  return DegreesToAngle(static_cast<i64>(d1) - d2);
}

bool IsInSector(TDirection d, TDirection from, TDirection to) {
  if (d == UNDEFINED_DIRECTION || from == UNDEFINED_DIRECTION || to == UNDEFINED_DIRECTION) return false;
  // Measuring both from the start lets the sector cross 0: from 350 to 10, direction 0 gives 10 <=
  // 20 and is inside, 180 gives 190 and is not. Both bounds belong to the sector.
  return NormalizeAngle360(static_cast<i64>(d) - from) <= NormalizeAngle360(static_cast<i64>(to) - from);
}

CQuality CompareDirectionRange(TDirection value, const CFuzzyIntRange& range) {
  const i64 a = range.a;
  const i32 g1 = NormalizeAngle360(range.b - a), g2 = NormalizeAngle360(static_cast<i64>(range.c) - range.b),
            g3 = NormalizeAngle360(static_cast<i64>(range.d) - range.c);
  // With the gaps below a whole turn, the bounds turned by -a stay in ascending order: 350, 10,
  // 20, 40 has gaps 20, 10, 20 and becomes 0, 20, 30, 50.
  CheckInterpreterCondition(g1 + g2 + g3 < 360, BAD_DIRECTION_RANGE_TEXT);
  const CFuzzyIntRange turned =
      MakeFuzzyRange<CFuzzyIntRange>(0, g1, NormalizeAngle360(range.c - a), NormalizeAngle360(range.d - a),
                                     range.q1, range.q2);
  // The comparison with a fuzzy range yields a membership quality, not a yes or no. The value is
  // turned by the same -a, so 0 becomes 10 in the example above.
  return NormalizeAngle360(value - a) == turned;
}

TDistance DistanceFromPointToLine(CImagePoint p, const CImageLine& line) {
  CheckPoint(p);
  CheckInterpreterCondition(line.IsDefined(), UNDEFINED_LINE_TEXT);
  return PixelsToDistance(DistanceFromPointToDirectedLine(p, line.point, line.direction));
}

TDistance DistanceFromPointToSegment(CImagePoint p, const CImageSegment& s) {
  CheckPoint(p);
  CheckSegment(s);
  // A single point has no line, so there would be no side to take the sign from.
  CheckInterpreterCondition(!IsPointLike(s), SEGMENT_ENDS_COINCIDE_BLANK_TEXT);
  i32 d = PointToSegmentDistance(p, s.source, s.dest);
  // The sign comes from the line through the ends, so a point past either end gets one too.
  if (d != 0 && SignedDistanceFromPointToLine(p, s.source, s.dest) < 0) d = -d;
  return PixelsToDistance(d);
}

TDistance NonSignedDistanceFromPointToSegment(CImagePoint p, const CImageSegment& s) {
  CheckPoint(p);
  CheckSegment(s);
  // A point-like segment measures the distance to its point.
  return PixelsToDistance(PointToSegmentDistance(p, s.source, s.dest));
}

TDistance DistanceBetweenPoints(CImagePoint p1, CImagePoint p2) {
  CheckPoint(p1);
  CheckPoint(p2);
  // Scaling by 32 before the integer length keeps part of the fraction: points one pixel apart on
  // both axes give length 45 and distance 1440, against 1024 from a whole-pixel length of 1.
  return PreciseLengthToDistance(VectorLength(32 * (p1.x - p2.x), 32 * (p1.y - p2.y)));
}

TDistance DistanceBetweenSegments(const CImageSegment& s1, const CImageSegment& s2) {
  CheckSegment(s1);
  CheckSegment(s2);
  // Two point-like segments also end here, as the called routine accepts a point-like s2.
  if (IsPointLike(s1)) return NonSignedDistanceFromPointToSegment(s1.source, s2);
  if (IsPointLike(s2)) return NonSignedDistanceFromPointToSegment(s2.source, s1);
  return PixelsToDistance(CalculateSegmentsDistance(s1.source, s1.dest, s2.source, s2.dest));
}

CFixedNumber ProjectionPointToSegment(CImagePoint p, const CImageSegment& s) {
  CheckPoint(p);
  CheckSegment(s);
  CheckInterpreterCondition(!IsPointLike(s), DEGENERATE_SEGMENT_TEXT);
  // The test above keeps the length from being zero. A projection of 25 on a length of 100 gives
  // 256; points projecting beyond the ends give values below 0 or above 1024.
  return Fraction(SignedProjection(s.source, p, s.Direction()), s.Length());
}
