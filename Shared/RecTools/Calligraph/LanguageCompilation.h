// The run-time library of compiled descriptions: the routines that the code
// templates of the built-in operations call, shared by the interpreter's
// handlers and the compiled description functions so that both give the
// same results and raise the same errors. Every routine is stateless and
// allocates nothing; errors are interpreter errors with fixed texts.
//
// Map:
//   messages             the fixed texts with "е" (those with "ё" are shared
//                        with the interpreter)
//   unit conversions     pixels and distances, angles
//   conversions          ImageLineToDirection .. LogicToQuality
//   constructors         CreateImageLine, newRect .. newRect3, Rect, RectUnion,
//                        NewLocalizerQualityCalculator
//   segment accessors    the extremum points, SafeSegment*, preciseDistance,
//                        safeOrient
//   rectangle accessors  SafeRect*
//   arithmetic           fixedNumberDiv, qualitiesDiv, intDivRetFixedNumber,
//                        MulFixedNumberAngle, DivAngleFixedNumber
//   angles               IsAngle*, AngleClockWise, AngleCounterClockWise,
//                        IsInSector, CompareDirectionRange
//   distances            DistanceFromPointToLine .. ProjectionPointToSegment
//   language routines    the rest that the global operations' templates name:
//                        newPoint .. sameContours, the fold steps, Round,
//                        IntDiv, the offsets, minima and maxima, Length,
//                        FixedSine, FixedCosine
//
// 32-bit sums, differences and products wrap modulo 2^32; every double is
// truncated to 32 bits by Toolvane::TruncateToInt32.
#pragma once

#include "Shared/Interpreter/FuzzyValues.h"
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/RecTools/VecTools.h"
#include "Toolvane/Int32Arithmetic.h"

// Messages of the run-time library (Windows-1251 texts).
// "Неопределенная точка"
inline constexpr char UNDEFINED_POINT_TEXT[] =
    "\xCD\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED\xED\xE0\xFF \xF2\xEE\xF7\xEA\xE0";
// "Неопределенный отрезок"
inline constexpr char UNDEFINED_SEGMENT_TEXT[] =
    "\xCD\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED\xED\xFB\xE9 \xEE\xF2\xF0\xE5\xE7\xEE\xEA";
// "Неопределенная прямая"
inline constexpr char UNDEFINED_LINE_TEXT[] =
    "\xCD\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED\xED\xE0\xFF \xEF\xF0\xFF\xEC\xE0\xFF";
// "неопределенная точка_на_контуре"
inline constexpr char UNDEFINED_CONTOUR_POINT_TEXT[] =
    "\xED\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED\xED\xE0\xFF \xF2\xEE\xF7\xEA\xE0_\xED\xE0_"
    "\xEA\xEE\xED\xF2\xF3\xF0\xE5";
// "Число должно быть в интервале от 0 до 1"
inline constexpr char QUALITY_RANGE_TEXT[] =
    "\xD7\xE8\xF1\xEB\xEE \xE4\xEE\xEB\xE6\xED\xEE \xE1\xFB\xF2\xFC \xE2 "
    "\xE8\xED\xF2\xE5\xF0\xE2\xE0\xEB\xE5 \xEE\xF2 0 \xE4\xEE 1";
// "прямая не может быть задана совпадающими точками"
inline constexpr char COINCIDING_LINE_POINTS_TEXT[] =
    "\xEF\xF0\xFF\xEC\xE0\xFF \xED\xE5 \xEC\xEE\xE6\xE5\xF2 \xE1\xFB\xF2\xFC \xE7\xE0\xE4\xE0\xED\xE0 "
    "\xF1\xEE\xE2\xEF\xE0\xE4\xE0\xFE\xF9\xE8\xEC\xE8 \xF2\xEE\xF7\xEA\xE0\xEC\xE8";
// "Начало и конец отрезка совпадают"
inline constexpr char SEGMENT_ENDS_COINCIDE_TEXT[] =
    "\xCD\xE0\xF7\xE0\xEB\xEE \xE8 \xEA\xEE\xED\xE5\xF6 \xEE\xF2\xF0\xE5\xE7\xEA\xE0 "
    "\xF1\xEE\xE2\xEF\xE0\xE4\xE0\xFE\xF2";
// "Начало и конец отрезка совпадают " (with a trailing blank)
inline constexpr char SEGMENT_ENDS_COINCIDE_BLANK_TEXT[] =
    "\xCD\xE0\xF7\xE0\xEB\xEE \xE8 \xEA\xEE\xED\xE5\xF6 \xEE\xF2\xF0\xE5\xE7\xEA\xE0 "
    "\xF1\xEE\xE2\xEF\xE0\xE4\xE0\xFE\xF2 ";
// "Вырожденный отрезок"
inline constexpr char DEGENERATE_SEGMENT_TEXT[] =
    "\xC2\xFB\xF0\xEE\xE6\xE4\xE5\xED\xED\xFB\xE9 \xEE\xF2\xF0\xE5\xE7\xEE\xEA";
// "Неправильный прямоугольник"
inline constexpr char BAD_RECT_TEXT[] =
    "\xCD\xE5\xEF\xF0\xE0\xE2\xE8\xEB\xFC\xED\xFB\xE9 \xEF\xF0\xFF\xEC\xEE\xF3\xE3\xEE\xEB\xFC\xED\xE8\xEA";
// "Деление на ноль"
inline constexpr char DIVISION_BY_ZERO_TEXT[] = "\xC4\xE5\xEB\xE5\xED\xE8\xE5 \xED\xE0 \xED\xEE\xEB\xFC";
// "Неправильный диапазон!"
inline constexpr char BAD_DIRECTION_RANGE_TEXT[] =
    "\xCD\xE5\xEF\xF0\xE0\xE2\xE8\xEB\xFC\xED\xFB\xE9 \xE4\xE8\xE0\xEF\xE0\xE7\xEE\xED!";
// "не все направления определены"
inline constexpr char UNDEFINED_DIRECTIONS_TEXT[] =
    "\xED\xE5 \xE2\xF1\xE5 \xED\xE0\xEF\xF0\xE0\xE2\xEB\xE5\xED\xE8\xFF \xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED\xFB";

// "не все точки определены."
inline constexpr char UNDEFINED_POINTS_TEXT[] =
    "\xED\xE5 \xE2\xF1\xE5 \xF2\xEE\xF7\xEA\xE8 \xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED\xFB.";

// Unit conversions.
// Whole pixels as a distance: times 1024.
constexpr TDistance PixelsToDistance(Corv::i32 pixels) { return Toolvane::WrapMul(pixels, 1024); }
// A distance rounded to whole pixels: (d + 512) >> 10, halves up.
constexpr Corv::i32 DistanceToPixels(TDistance d) { return Toolvane::WrapAdd(d, 512) >> 10; }
// Degrees brought into (-180, 180].
inline TAngle DegreesToAngle(Corv::i64 degrees) { return VecTools::NormalizeAngle(degrees); }
// A length measured in 1/32 pixel as a distance: trunc(L / 32 * 1024) = L * 32.
constexpr TDistance PreciseLengthToDistance(Corv::i32 length) { return Toolvane::WrapMul(length, 32); }

// Conversions.
// The direction of a line; "Неопределенная прямая" for an undefined line.
TDirection ImageLineToDirection(const CImageLine& line);
// The point of a contour pixel; "неопределенная точка_на_контуре" without a contour.
CImagePoint ContourPixelToImagePoint(const CContourPixel& pixel);
// v / 1024 for 0 <= v <= 1024, else "Число должно быть в интервале от 0 до 1".
inline CQuality SafeQuality(CFixedNumber v) {
  CheckInterpreterCondition(v.Raw() >= 0 && v.Raw() <= 1024, QUALITY_RANGE_TEXT);
  return QualityFromFixedNumber(v);
}
constexpr CQuality LogicToQuality(Logic v) { return v ? BEST_QUALITY : WORST_QUALITY; }

// Constructors.
// {p1, direction from p1 to p2}; equal points raise
// "прямая не может быть задана совпадающими точками".
CImageLine CreateImageLine(CImagePoint p1, CImagePoint p2);
// {p1.x, p1.y, p2.x, p2.y}: "Неопределённая точка" for an undefined point
// (p1 first), "Неправильный прямоугольник" unless p1 <= p2 in x and y.
CImageRect newRect(CImagePoint p1, CImagePoint p2);
// The rectangle of offsets (distances, rounded to pixels) around the centre:
// "Неопределённая точка" for an undefined centre, "Неправильный
// прямоугольник" unless right, down >= 0 and left, up <= 0.
CImageRect newRect1(CImagePoint centre, TDistance right, TDistance left, TDistance down, TDistance up);
inline CImageRect newRect2(CImagePoint centre, TDistance dx, TDistance dy) {
  return newRect1(centre, dx, Toolvane::WrapNeg(dx), dy, Toolvane::WrapNeg(dy));
}
inline CImageRect newRect3(CImagePoint centre, TDistance d) { return newRect2(centre, d, d); }
// {c.x - dx, c.y - dy, c.x + dx, c.y + dy}; "Неопределенная точка" for an
// undefined centre; the signs are not checked.
CImageRect Rect(CImagePoint centre, TCoordX dx, TCoordY dy);
inline CImageRect RectUnion(CImageRect r1, const CImageRect& r2, const CImageRect& r3) {
  return r1.Union(r2).Union(r3);
}
inline CImageRect RectUnion(CImageRect r1, const CImageRect& r2, const CImageRect& r3, const CImageRect& r4) {
  return r1.Union(r2).Union(r3).Union(r4);
}
// {q, 16-bit segment direction, 16-bit place, no back pointer, q2}. Writing
// it into a result keeps the result's own back pointer (see its assignment).
CLocalizerQualityCalculator NewLocalizerQualityCalculator(CQuality q, TDirection place, TDirection segment,
                                                          CQuality q2);

// Segment accessors. The extremum points give the undefined point for an
// undefined segment; ties give the first point for left and top, the second
// for right and bottom.
inline CImagePoint SafeSegmentLeftExtremum(const CImageSegment& s) {
  return s.IsDefined() ? s.LeftPoint() : UNDEFINED_POINT;
}
inline CImagePoint SafeSegmentRightExtremum(const CImageSegment& s) {
  return s.IsDefined() ? s.RightPoint() : UNDEFINED_POINT;
}
inline CImagePoint SafeSegmentTopExtremum(const CImageSegment& s) {
  return s.IsDefined() ? s.TopPoint() : UNDEFINED_POINT;
}
inline CImagePoint SafeSegmentBottomExtremum(const CImageSegment& s) {
  return s.IsDefined() ? s.BottomPoint() : UNDEFINED_POINT;
}
// The checked accessors raise "Неопределённый отрезок".
inline const CImageSegment& DefinedSegment(const CImageSegment& s) {
  CheckInterpreterCondition(s.IsDefined(), UNDEFINED_SEGMENT_MESSAGE);
  return s;
}
inline TDistance SafeSegmentWidth(const CImageSegment& s) { return PixelsToDistance(DefinedSegment(s).Width()); }
inline TDistance SafeSegmentHeight(const CImageSegment& s) { return PixelsToDistance(DefinedSegment(s).Height()); }
inline TCoordX SafeSegmentLeft(const CImageSegment& s) { return DefinedSegment(s).Left(); }
inline TCoordX SafeSegmentRight(const CImageSegment& s) { return DefinedSegment(s).Rect().right; }
inline TCoordY SafeSegmentTop(const CImageSegment& s) { return DefinedSegment(s).Rect().top; }
inline TCoordY SafeSegmentBottom(const CImageSegment& s) { return DefinedSegment(s).Bottom(); }
// The point at the fraction t (1024 = the second point); the undefined point
// for an undefined segment.
CImagePoint GetSafeSegmentMiddlePoint(const CImageSegment& s, CFixedNumber t);
// The direction from the first point to the second. Tested in this order:
// "Начало и конец отрезка совпадают" for equal ends (also two undefined
// ends), then "Неопределённый отрезок".
TDirection SafeSegmentAngle(const CImageSegment& s);
// {first point, SafeSegmentAngle}, with the same tests.
CImageLine SafeSegmentLine(const CImageSegment& s);
// The length in 1/32-pixel precision; "Неопределённый отрезок".
TDistance preciseDistance(const CImageSegment& s);
// The segment oriented along the direction; an undefined or point-like
// segment unchanged.
CImageSegment safeOrient(const CImageSegment& s, TDirection direction);

// Rectangle accessors; a rectangle whose left is 32767 raises
// "Неопределённый прямоугольник".
inline const CImageRect& DefinedRect(const CImageRect& r) {
  CheckInterpreterCondition(r.IsDefined(), UNDEFINED_RECT_MESSAGE);
  return r;
}
inline TDistance SafeRectWidth(const CImageRect& r) { return PixelsToDistance(DefinedRect(r).Width()); }
inline TDistance SafeRectHeight(const CImageRect& r) { return PixelsToDistance(DefinedRect(r).Height()); }
inline CImagePoint SafeRectLeftTop(const CImageRect& r) { return DefinedRect(r).LeftTop(); }
inline CImagePoint SafeRectRightTop(const CImageRect& r) { return DefinedRect(r).RightTop(); }
inline CImagePoint SafeRectLeftBottom(const CImageRect& r) { return DefinedRect(r).LeftBottom(); }
inline CImagePoint SafeRectRightBottom(const CImageRect& r) { return DefinedRect(r).RightBottom(); }
// Integer halves truncating toward zero.
inline CImagePoint SafeRectCenter(const CImageRect& r) { return DefinedRect(r).Center(); }

// Arithmetic; every division refuses a zero divisor with "Деление на ноль".
// a / b as a fixed number (an integer operand is multiplied by 1024 first).
CFixedNumber fixedNumberDiv(Corv::i32 a, Corv::i32 b);
// trunc(q1 / q2 * 1024); q2 must be above WORST_QUALITY.
CFixedNumber qualitiesDiv(CQuality q1, CQuality q2);
// (a * 1024) / b in integers, truncating toward zero.
CFixedNumber intDivRetFixedNumber(Corv::i32 a, Corv::i32 b);
// (f * a + 512) >> 10, normalised.
inline TAngle MulFixedNumberAngle(CFixedNumber f, TAngle a) {
  return DegreesToAngle(VectorGeometryDetail::MulFixed32(a, f));
}
// (trunc(a * 1024 / f * 1024) + 512) >> 10, normalised.
TAngle DivAngleFixedNumber(TAngle a, CFixedNumber f);
// The difference of two coordinates as a distance.
constexpr TDistance CoordinatesDifference(Corv::i32 a, Corv::i32 b) {
  return PixelsToDistance(Toolvane::WrapSub(a, b));
}

// Angles and directions: the comparisons normalise both operands first.
inline bool IsAngleLess(TAngle a, TAngle b) { return DegreesToAngle(a) < DegreesToAngle(b); }
inline bool IsAngleMore(TAngle a, TAngle b) { return DegreesToAngle(a) > DegreesToAngle(b); }
inline bool IsAngleLessOrEqual(TAngle a, TAngle b) { return DegreesToAngle(a) <= DegreesToAngle(b); }
inline bool IsAngleMoreOrEqual(TAngle a, TAngle b) { return DegreesToAngle(a) >= DegreesToAngle(b); }
// d2 - d1 and d1 - d2 normalised; "не все направления определены" when
// either direction is undefined.
TAngle AngleClockWise(TDirection d1, TDirection d2);
TAngle AngleCounterClockWise(TDirection d1, TDirection d2);
// (d - from) mod 360 <= (to - from) mod 360; false when any is undefined.
bool IsInSector(TDirection d, TDirection from, TDirection to);
// The membership of a direction or angle in a range read counter-clockwise
// from a to d; "Неправильный диапазон!" when its three gaps, each modulo 360,
// add up to a whole turn or more. The value is not tested for -32768.
CQuality CompareDirectionRange(TDirection value, const CFuzzyIntRange& range);

// Distances and projections; the operands are tested in order and the first
// error found is raised.
// The signed distance of p from the line; "Неопределенная точка",
// "Неопределенная прямая".
TDistance DistanceFromPointToLine(CImagePoint p, const CImageLine& line);
// The distance of p from the segment, negative on the -y side of its line;
// "Неопределенная точка", "Неопределенный отрезок", "Начало и конец отрезка
// совпадают " (trailing blank) for a point-like segment.
TDistance DistanceFromPointToSegment(CImagePoint p, const CImageSegment& s);
// The same without sign; a point-like segment measures to its point.
TDistance NonSignedDistanceFromPointToSegment(CImagePoint p, const CImageSegment& s);
// 1/32-pixel precision; "Неопределенная точка" for either point.
TDistance DistanceBetweenPoints(CImagePoint p1, CImagePoint p2);
// "Неопределенный отрезок" for either segment; point-like segments measure
// from their point.
TDistance DistanceBetweenSegments(const CImageSegment& s1, const CImageSegment& s2);
// Where p projects onto the segment's line as a fraction of the segment (0 at
// the first point, 1024 at the second); "Неопределенная точка",
// "Неопределенный отрезок", "Вырожденный отрезок" for a point-like segment.
CFixedNumber ProjectionPointToSegment(CImagePoint p, const CImageSegment& s);

// Language routines.
// {x, y}, each cut to its low 16 bits; no test.
constexpr CImagePoint newPoint(TCoordX x, TCoordY y) { return {x, y}; }
// newRect of the corners {x1, y1} and {x2, y2}.
inline CImageRect newRect4(TCoordX x1, TCoordY y1, TCoordX x2, TCoordY y2) { return newRect({x1, y1}, {x2, y2}); }
// (right - left + 1) * (bottom - top + 1) in 64 bits, cut to 32; no test for
// an empty rectangle.
constexpr Corv::i32 rectSquare(const CImageRect& r) {
  return static_cast<Corv::i32>(static_cast<Corv::i64>(r.right - r.left + 1) * (r.bottom - r.top + 1));
}
// Whether both pixels lie on one contour; "не все точки определены." when
// either has none.
inline Logic sameContours(const CContourPixel& p1, const CContourPixel& p2) {
  CheckInterpreterCondition(p1.IsDefined() && p2.IsDefined(), UNDEFINED_POINTS_TEXT);
  return p1.contour == p2.contour;
}
// One step of a block fold: the fold after item and fold (the second
// operand and the first). The block ends once it is false or WORST_QUALITY.
constexpr Logic LogicAdapter(Logic first, Logic second) { return second && first; }
constexpr CQuality QualityAdapter(CQuality first, CQuality second) { return second.value * first.value; }
// A distance rounded to whole pixels, halves up.
constexpr Corv::i32 Round(TDistance d) { return DistanceToPixels(d); }
// a / b truncating toward zero, INT_MIN / -1 wrapping; "Деление на ноль".
inline Corv::i32 IntDiv(Corv::i32 a, Corv::i32 b) {
  CheckInterpreterCondition(b != 0, DIVISION_BY_ZERO_TEXT);
  return Toolvane::WrapDiv(a, b);
}
// How far a lies above (y) or left of (x) b, and the reverse, as distances.
constexpr TDistance HigherBy(TCoordY a, TCoordY b) { return CoordinatesDifference(b, a); }
constexpr TDistance LowerBy(TCoordY a, TCoordY b) { return CoordinatesDifference(a, b); }
constexpr TDistance LefterBy(TCoordX a, TCoordX b) { return CoordinatesDifference(b, a); }
constexpr TDistance RighterBy(TCoordX a, TCoordX b) { return CoordinatesDifference(a, b); }
// The smaller and the larger of two values; when neither is (a NaN
// quality), the second.
template <class T> constexpr T Min(T a, T b) { return a < b ? a : b; }
template <class T> constexpr T Max(T a, T b) { return a > b ? a : b; }
constexpr Corv::i32 nonTemplateMin(Corv::i32 a, Corv::i32 b) { return Min(a, b); }
constexpr Corv::i32 nonTemplateMax(Corv::i32 a, Corv::i32 b) { return Max(a, b); }
// (a * f + 512) >> 10 normalised, and the product of a fixed number and a
// distance, (f * d) >> 10 in 64 bits.
inline TAngle MulAngleFixedNumber(TAngle a, CFixedNumber f) { return MulFixedNumberAngle(f, a); }
inline TDistance MulFixedNumberDistance(CFixedNumber f, TDistance d) { return MulDistanceFixedNumber(d, f); }
// Lengths in whole pixels as distances; a segment is not tested.
inline TDistance Length(const CImageVector& v) { return PixelsToDistance(VectorLength(v.x, v.y)); }
inline TDistance Length(const CImageSegment& s) {
  return PixelsToDistance(VectorLength(s.dest.x - s.source.x, s.dest.y - s.source.y));
}
// Sine and cosine in 1/1024 from the sine table; the angle is brought into
// (-180, 180] first, so every angle reads inside the table.
inline CFixedNumber FixedSine(TAngle a) { return GetSine(VecTools::NormalizeAngle(a)); }
inline CFixedNumber FixedCosine(TAngle a) {
  TAngle n = VecTools::NormalizeAngle(a);
  return GetSine(n > 90 ? n - 270 : n + 90);
}
// Each component c / f rounded to whole pixels: trunc(c * 1024 / f * 1024)
// then halves up; "Деление на ноль" for f = 0.
CImageVector DivideVector(const CImageVector& v, CFixedNumber f);
