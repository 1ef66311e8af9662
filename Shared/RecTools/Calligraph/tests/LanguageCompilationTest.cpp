// The run-time library: one table of values per family of routines, and one
// table of the errors with their exact texts.
#include "Shared/RecTools/Calligraph/LanguageCompilation.h"
#include "Shared/Interpreter/Literals.h"
#include "Shared/Interpreter/tests/TestHelpers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace InterpreterTests;

namespace {

constexpr Corv::i32 I32_MIN = std::numeric_limits<Corv::i32>::min();
constexpr Corv::i32 I32_MAX = std::numeric_limits<Corv::i32>::max();
// Serves as a divisor below: qualitiesDiv must report NaN as a division by zero, not return it.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Both numbers are 64 bits wide so that a packed rectangle or segment fits beside plain integers.
// The values are computed while the table is being built, so a routine that throws ends the test
// before any row is compared.
struct CIntCase {
  const char* name;
  Corv::i64 value;
  Corv::i64 expected;
};
// EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the name tells which
// row failed.
void ExpectCases(std::initializer_list<CIntCase> cases) {
  for (const CIntCase& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}
Corv::i64 Pack(CImagePoint p) { return Literals::PackHalves(p.x, p.y); }
// The left top corner goes into the upper 32 bits and the right bottom one into the lower, so a
// single comparison covers all four coordinates.
Corv::i64 Pack(CImageRect r) {
  return static_cast<Corv::i64>(Literals::PackHalves(r.left, r.top)) << 32 | Literals::PackHalves(r.right, r.bottom);
}
Corv::i64 Pack(CImageSegment s) { return Pack(s.source) << 32 | Pack(s.dest); }

const CImageSegment Horizontal{{0, 0}, {10, 0}};
const CImageSegment Vertical{{5, 1}, {5, 9}};
// Both ends are defined but equal, so there is a position and no direction. Some routines accept
// this, such as the unsigned distance, while those that need a direction raise an error.
const CImageSegment PointLike{{1, 1}, {1, 1}};
// Only one end is undefined, so the two ends differ. UNDEFINED_SEGMENT has equal ends, and
// SafeSegmentAngle then reports coinciding ends instead of an undefined segment; the error table
// needs both forms.
const CImageSegment FirstEndUndefined{UNDEFINED_POINT, {1, 1}};

TEST(LanguageCompilation, ConversionsAndConstructors) {
  // A distance has 1024 units to the pixel. Going back to pixels adds 512 and rounds down, so -512
  // gives 0 and -513 gives -1; near the limit the addition wraps, and I32_MAX comes out as
  // -2097152. The same rounding makes rect3 uneven: 1.5 pixels around 10 give 10 - 1 = 9 on one
  // side and 10 + 2 = 12 on the other. Rect does not check the order of its sides, so a width of
  // -2 yields left 12 and right 8. RectUnion passes over the empty rectangle.
  ExpectCases({
      {"pixels to distance", PixelsToDistance(-3), -3072},
      {"distance 511 to pixels", DistanceToPixels(511), 0},
      {"distance 512 to pixels", DistanceToPixels(512), 1},
      {"distance -512 to pixels", DistanceToPixels(-512), 0},
      {"distance -513 to pixels", DistanceToPixels(-513), -1},
      {"distance near the limit wraps", DistanceToPixels(I32_MAX), -(1 << 21)},
      {"degrees", DegreesToAngle(-180), 180},
      {"line direction", ImageLineToDirection({{1, 1}, 45}), 45},
      {"line from points", CreateImageLine({0, 0}, {-10, 0}).direction, 180},
      {"rect", Pack(newRect({5, 5}, {5, 5})), Pack(CImageRect{5, 5, 5, 5})},
      {"rect1 at 511", Pack(newRect1({10, 20}, 511, -511, 511, -511)), Pack(CImageRect{10, 20, 10, 20})},
      {"rect1 at 512", Pack(newRect1({10, 20}, 512, -512, 512, -512)), Pack(CImageRect{10, 20, 11, 21})},
      {"rect1 uneven", Pack(newRect1({10, 10}, 2048, -1024, 0, 0)), Pack(CImageRect{9, 10, 12, 10})},
      {"rect3 1.5", Pack(newRect3({10, 10}, 1536)), Pack(CImageRect{9, 9, 12, 12})},
      {"rect3 0", Pack(newRect3({10, 10}, 0)), Pack(CImageRect{10, 10, 10, 10})},
      {"rect of a point", Pack(Rect({10, 10}, -2, 3)), Pack(CImageRect{12, 7, 8, 13})},
      {"union", Pack(RectUnion({0, 0, 1, 1}, EMPTY_RECT, {5, -2, 6, 0}, {-1, 3, 0, 4})), Pack(CImageRect{-1, -2, 6, 4})},
  });
  // The argument is in 1024ths, with both ends of 0..1024 allowed; the error table holds the
  // neighbours -1 and 1025. A whole 1 arrives as PixelsToDistance(1), which is the same 1024.
  EXPECT_EQ(double(SafeQuality(0)), 0.0);
  EXPECT_EQ(double(SafeQuality(1024)), 1.0);
  EXPECT_EQ(double(SafeQuality(PixelsToDistance(1))), 1.0);
  EXPECT_EQ(double(LogicToQuality(true)), BEST_QUALITY);

  CLocalizerQualityCalculator calculator = NewLocalizerQualityCalculator(0.5, 30, -40, 0.25);
  EXPECT_EQ(calculator.localizationQuality, 0.5);
  EXPECT_EQ(calculator.localizationPlace, 30);
  EXPECT_EQ(calculator.segmentDirection, -40);
  // The request is not among the arguments, so it must start out null.
  EXPECT_EQ(calculator.request, nullptr);
  EXPECT_EQ(calculator.shortChainPenalty, 0.25);
}

TEST(LanguageCompilation, SegmentAndRectangleAccessors) {
  // The source lies to the right of the dest, so left must be taken from the second end and right
  // from the first. The width is 3 pixels, or 3072 units, and the height 6 pixels, or 6144.
  const CImageSegment s{{4, 2}, {1, 8}};
  // When both ends tie, the left and top extrema are the source and the right and bottom ones the
  // dest. Extrema and middle points of undefined segments come back as UNDEFINED_POINT, whereas
  // width and angle raise errors. The middle of 0..21 at 512 is 10.5, rounded to 11. The
  // rectangle's centre is rounded differently: -3 / 2 gives -1, not -2.
  ExpectCases({
      {"left extremum of a vertical", Pack(SafeSegmentLeftExtremum(Vertical)), Pack(Vertical.source)},
      {"right extremum of a vertical", Pack(SafeSegmentRightExtremum(Vertical)), Pack(Vertical.dest)},
      {"top extremum of a horizontal", Pack(SafeSegmentTopExtremum(Horizontal)), Pack(Horizontal.source)},
      {"bottom extremum of a horizontal", Pack(SafeSegmentBottomExtremum(Horizontal)), Pack(Horizontal.dest)},
      {"extremum of undefined", Pack(SafeSegmentLeftExtremum(UNDEFINED_SEGMENT)), Pack(UNDEFINED_POINT)},
      {"width", SafeSegmentWidth(s), 3072},
      {"height", SafeSegmentHeight(s), 6144},
      {"left", SafeSegmentLeft(s), 1},
      {"right", SafeSegmentRight(s), 4},
      {"top", SafeSegmentTop(s), 2},
      {"bottom", SafeSegmentBottom(s), 8},
      {"middle point", Pack(GetSafeSegmentMiddlePoint({{0, 0}, {10, 21}}, 512)), Pack(CImagePoint{5, 11})},
      {"middle of undefined", Pack(GetSafeSegmentMiddlePoint(FirstEndUndefined, 512)), Pack(UNDEFINED_POINT)},
      {"angle", SafeSegmentAngle(Vertical), 90},
      {"line", SafeSegmentLine(s).direction, SafeSegmentAngle(s)},
      {"precise length", preciseDistance({{0, 0}, {3, 4}}), 5120},
      {"orient", Pack(safeOrient(Horizontal, 180)), Pack(Horizontal.Reversed())},
      {"orient point-like", Pack(safeOrient(PointLike, 180)), Pack(PointLike)},
      {"rect width", SafeRectWidth({1, 2, 4, 8}), 3072},
      {"rect height", SafeRectHeight({1, 2, 4, 8}), 6144},
      {"rect corner", Pack(SafeRectRightBottom({1, 2, 4, 8})), Pack(CImagePoint{4, 8})},
      {"centre truncates toward zero", Pack(SafeRectCenter({-3, 0, 0, 0})), Pack(CImagePoint{-1, 0})},
  });
}

TEST(LanguageCompilation, Arithmetic) {
  // Quotients are in 1024ths: 3072 * 1024 / 2048 = 1536. A fixedNumberDiv result beyond 32 bits
  // becomes I32_MIN, not its low 32 bits, which would be -1024 here. Angles are brought back into
  // a single turn after the operation: 1.5 * 170 = 255 becomes -105, and 100 / 0.5 = 200 becomes
  // -160, while 180 stays 180.
  ExpectCases({
      {"3.0 / 2.0", fixedNumberDiv(3072, 2048), 1536},
      {"-3.0 / 2.0", fixedNumberDiv(-3072, 2048), -1536},
      {"quotient beyond 32 bits", fixedNumberDiv(I32_MAX, 1), I32_MIN},
      {"qualities", qualitiesDiv(0.25, 0.5), 512},
      {"int by int", intDivRetFixedNumber(-7, 2), -3584},
      {"int minimum by -1 wraps", intDivRetFixedNumber(-(1 << 21), -1), I32_MIN},
      {"fixed times angle", MulFixedNumberAngle(1536, 170), -105},
      {"angle by 0.5", DivAngleFixedNumber(90, 512), 180},
      {"angle by 0.5 normalised", DivAngleFixedNumber(100, 512), -160},
      {"coordinate difference", CoordinatesDifference(3, 5), -2048},
  });
}

TEST(LanguageCompilation, AnglesAndDirectionRanges) {
  // Angles are normalised before they are compared, so 190 counts as -170 and is greater than
  // -175, and 540 equals 180. A sector may pass through 0: 350 to 10 contains 5 but not 20. An
  // undefined direction in any position makes IsInSector false, while the two turning functions
  // raise an error for it.
  ExpectCases({
      {"190 < -175", IsAngleLess(190, -175), false},
      {"190 > -175", IsAngleMore(190, -175), true},
      {"540 <= 180", IsAngleLessOrEqual(540, 180), true},
      {"-180 >= 180", IsAngleMoreOrEqual(-180, 180), true},
      {"clockwise", AngleClockWise(170, -170), 20},
      {"counter-clockwise", AngleCounterClockWise(170, -170), -20},
      {"in sector through 0", IsInSector(5, 350, 10), true},
      {"outside sector", IsInSector(20, 350, 10), false},
      {"undefined direction", IsInSector(UNDEFINED_DIRECTION, 350, 10), false},
      {"undefined start", IsInSector(5, UNDEFINED_DIRECTION, 10), false},
      {"undefined end", IsInSector(5, 350, UNDEFINED_DIRECTION), false},
  });
  // Quality is 1 between the two middle bounds and changes linearly towards the outer ones, where
  // it equals the given edge value. With 170, 180 and an edge of 0.5, the value 175 is halfway
  // from 0.5 to 1, hence 0.75; beyond the outer bounds it is 0. Values are taken modulo a turn, so
  // -175 is tested as 185 and -160 as 200. The range 0, 0, 360, 360 is accepted and matches
  // direction 0 but not 1, although 0, 100, 200, 360 is an error.
  struct {
    CFuzzyIntRange range;
    TDirection value;
    double expected;
  } cases[] = {
      {{0, 100, 200, 300, 0.0, 0.0}, 150, 1.0},
      {{350, 355, 5, 10, 0.0, 0.0}, 0, 1.0},
      {{350, 355, 5, 10, 0.0, 0.0}, 20, 0.0},
      {{170, 180, 190, 200, 0.5, 0.5}, 175, 0.75},
      {{170, 180, 190, 200, 0.5, 0.5}, -175, 1.0},
      {{170, 180, 190, 200, 0.5, 0.5}, -160, 0.5},
      {{170, 180, 190, 200, 0.5, 0.5}, 0, 0.0},
      {{0, 0, 360, 360, 0.0, 0.0}, 0, 1.0},
      {{0, 0, 360, 360, 0.0, 0.0}, 1, 0.0},
  };
  // Exact comparison of doubles works because 0.5, 0.75 and the other expected values have exact
  // binary forms.
  for (const auto& c : cases)
    EXPECT_EQ(double(CompareDirectionRange(c.value, c.range)), c.expected) << c.range.a << ".." << c.value;
}

TEST(LanguageCompilation, DistancesAndProjections) {
  // The signed distance to a segment is positive on the +y side of Horizontal and negative on the
  // other. Past an end, the distance is measured to that end: from x = 15 to x = 10 is 5 pixels,
  // or 5120. Lengths between points are cut to 1/32 pixel: the root of 2 is 45.25 thirty-seconds,
  // so 45 * 32 = 1440 and not 1448. A projection is a fraction of the segment in 1024ths and is
  // not clamped: 15 of 10 pixels gives 1536, and -5 gives -512.
  ExpectCases({
      {"point to line", DistanceFromPointToLine({0, 5}, {{0, 0}, 0}), 5120},
      {"point to segment, +y side", DistanceFromPointToSegment({5, 3}, Horizontal), 3072},
      {"point to segment, -y side", DistanceFromPointToSegment({5, -3}, Horizontal), -3072},
      {"beyond the end, on the line", DistanceFromPointToSegment({15, 0}, Horizontal), 5120},
      {"on the segment", DistanceFromPointToSegment({4, 0}, Horizontal), 0},
      {"unsigned", NonSignedDistanceFromPointToSegment({5, -3}, Horizontal), 3072},
      {"unsigned to a point", NonSignedDistanceFromPointToSegment({4, 5}, PointLike), 5120},
      {"between points", DistanceBetweenPoints({0, 0}, {3, 4}), 5120},
      {"between points, 1/32 precision", DistanceBetweenPoints({0, 0}, {1, 1}), 1440},
      {"between segments", DistanceBetweenSegments(Horizontal, {{0, 5}, {10, 5}}), 5120},
      {"point-like first", DistanceBetweenSegments(PointLike, Vertical), 4096},
      {"point-like second", DistanceBetweenSegments(Vertical, PointLike), 4096},
      {"projection inside", ProjectionPointToSegment({5, 3}, Horizontal), 512},
      {"projection beyond", ProjectionPointToSegment({15, 0}, Horizontal), 1536},
      {"projection before", ProjectionPointToSegment({-5, 0}, Horizontal), -512},
  });
}

// Where several arguments are bad, the expected text also fixes which check comes first: an
// undefined point is reported before an undefined line or a point-like segment. The row "rect1
// left +1" shows that signs are checked before rounding, since a distance of 1 would round to 0
// pixels and leave the rectangle in order.
TEST(LanguageCompilation, ErrorsCarryTheirExactTexts) {
  struct {
    const char* name;
    // A plain function pointer accepts only lambdas without captures, so the rows can use nothing
    // but literals and the constants at namespace level.
    void (*call)();
    // Texts are compared in full. Some differ only in "е" against "ё", and one ends with a space,
    // so they must not be unified or trimmed here.
    const char16_t* message;
  } cases[] = {
      {"quality -1", [] { SafeQuality(-1); }, u"Число должно быть в интервале от 0 до 1"},
      {"quality 1025", [] { SafeQuality(1025); }, u"Число должно быть в интервале от 0 до 1"},
      {"integer quality 2", [] { SafeQuality(PixelsToDistance(2)); }, u"Число должно быть в интервале от 0 до 1"},
      {"undefined line", [] { ImageLineToDirection(UNDEFINED_LINE); }, u"Неопределенная прямая"},
      {"pixel without contour", [] { ContourPixelToImagePoint({}); }, u"неопределенная точка_на_контуре"},
      {"line of one point", [] { CreateImageLine({3, 4}, {3, 4}); }, u"прямая не может быть задана совпадающими точками"},
      {"rect, first point", [] { newRect(UNDEFINED_POINT, {6, 7}); }, u"Неопределённая точка"},
      {"rect, second point", [] { newRect({0, 0}, UNDEFINED_POINT); }, u"Неопределённая точка"},
      {"rect out of order", [] { newRect({6, 5}, {5, 9}); }, u"Неправильный прямоугольник"},
      {"rect1 centre", [] { newRect1(UNDEFINED_POINT, -1, 1, 0, 0); }, u"Неопределённая точка"},
      {"rect1 left +1", [] { newRect1({0, 0}, 0, 1, 0, 0); }, u"Неправильный прямоугольник"},
      {"rect2 negative", [] { newRect2({10, 10}, -1, 0); }, u"Неправильный прямоугольник"},
      {"rect3 centre", [] { newRect3(UNDEFINED_POINT, 0); }, u"Неопределённая точка"},
      {"rect of a point", [] { Rect(UNDEFINED_POINT, 1, 1); }, u"Неопределенная точка"},
      {"segment width", [] { SafeSegmentWidth(FirstEndUndefined); }, u"Неопределённый отрезок"},
      {"segment bottom", [] { SafeSegmentBottom(UNDEFINED_SEGMENT); }, u"Неопределённый отрезок"},
      {"angle, both ends undefined", [] { SafeSegmentAngle(UNDEFINED_SEGMENT); }, u"Начало и конец отрезка совпадают"},
      {"angle, first end undefined", [] { SafeSegmentAngle(FirstEndUndefined); }, u"Неопределённый отрезок"},
      {"angle, point-like", [] { SafeSegmentAngle(PointLike); }, u"Начало и конец отрезка совпадают"},
      {"line, both ends undefined", [] { SafeSegmentLine(UNDEFINED_SEGMENT); }, u"Начало и конец отрезка совпадают"},
      {"line, first end undefined", [] { SafeSegmentLine(FirstEndUndefined); }, u"Неопределённый отрезок"},
      {"precise length", [] { preciseDistance(FirstEndUndefined); }, u"Неопределённый отрезок"},
      {"rect centre", [] { SafeRectCenter(EMPTY_RECT); }, u"Неопределённый прямоугольник"},
      {"rect width", [] { SafeRectWidth(EMPTY_RECT); }, u"Неопределённый прямоугольник"},
      {"fixed by 0", [] { fixedNumberDiv(3072, 0); }, u"Деление на ноль"},
      {"quality by 0", [] { qualitiesDiv(0.5, 0.0); }, u"Деление на ноль"},
      {"quality by NaN", [] { qualitiesDiv(0.5, NaN); }, u"Деление на ноль"},
      {"int by 0", [] { intDivRetFixedNumber(1, 0); }, u"Деление на ноль"},
      {"angle by 0", [] { DivAngleFixedNumber(90, 0); }, u"Деление на ноль"},
      {"clockwise", [] { AngleClockWise(UNDEFINED_DIRECTION, 0); }, u"не все направления определены"},
      {"counter-clockwise", [] { AngleCounterClockWise(0, UNDEFINED_DIRECTION); }, u"не все направления определены"},
      {"range of a turn", [] { CompareDirectionRange(0, {0, 100, 200, 360, 0.0, 0.0}); }, u"Неправильный диапазон!"},
      {"range beyond a turn", [] { CompareDirectionRange(0, {0, 100, 200, 400, 0.0, 0.0}); }, u"Неправильный диапазон!"},
      {"point before line", [] { DistanceFromPointToLine(UNDEFINED_POINT, UNDEFINED_LINE); }, u"Неопределенная точка"},
      {"line", [] { DistanceFromPointToLine({0, 0}, UNDEFINED_LINE); }, u"Неопределенная прямая"},
      {"segment", [] { DistanceFromPointToSegment({0, 0}, UNDEFINED_SEGMENT); }, u"Неопределенный отрезок"},
      {"segment point-like", [] { DistanceFromPointToSegment({0, 0}, PointLike); }, u"Начало и конец отрезка совпадают "},
      {"unsigned point", [] { NonSignedDistanceFromPointToSegment(UNDEFINED_POINT, Horizontal); }, u"Неопределенная точка"},
      {"between points", [] { DistanceBetweenPoints({0, 0}, UNDEFINED_POINT); }, u"Неопределенная точка"},
      {"between segments", [] { DistanceBetweenSegments(Horizontal, FirstEndUndefined); }, u"Неопределенный отрезок"},
      {"projection point", [] { ProjectionPointToSegment(UNDEFINED_POINT, PointLike); }, u"Неопределенная точка"},
      {"projection segment", [] { ProjectionPointToSegment({0, 0}, UNDEFINED_SEGMENT); }, u"Неопределенный отрезок"},
      {"projection point-like", [] { ProjectionPointToSegment({0, 0}, PointLike); }, u"Вырожденный отрезок"},
  };
  for (const auto& c : cases) {
    // Names the row in any failure reported inside the helper, which otherwise could not tell the
    // rows apart.
    SCOPED_TRACE(c.name);
    ExpectInterpreterError(c.call, Corv::CUnicodeString(c.message));
  }
}

} // namespace
