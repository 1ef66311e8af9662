// Constructors of geometric values and fuzzy intervals run as byte code:
// values, errors with their texts, and the order in which operands raise.
#include "support/GlobalOperationRun.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace Support;

namespace {

using CRun = CAssembledRun;

constexpr char BAD_RECT[] = "Неправильный прямоугольник";
constexpr char UNDEFINED_POINT_ERROR[] = "Неопределённая точка";

TEST(ConstructorOperations, PointsLinesSegmentsAndVectors) {
  // Coordinates are cut to 16 bits: 40000 - 65536 = -25536.
  ExpectValue(Call<PTD_CImagePoint, PTD_TCoordX, PTD_TCoordY>(u"Точка", 40000, 5), CImagePoint(-25536, 5));
  ExpectValue(Call<PTD_CImagePoint, PTD_TCoordX, PTD_TCoordY>(u"Точка", -32768, 0), CImagePoint(-32768, 0));
  // The direction is stored as given, without normalising 400 to 40.
  ExpectValue(Call<PTD_CImageLine, PTD_CImagePoint, PTD_TDirection>(u"Прямая", {1, 2}, 400),
              CImageLine({1, 2}, 400));
  // Coinciding points give no direction, so a line rejects them, while the segment below accepts
  // them.
  ExpectError(Call<PTD_CImageLine, PTD_CImagePoint, PTD_CImagePoint>(u"Прямая", {3, 4}, {3, 4}),
              "прямая не может быть задана совпадающими точками");
  // The direction runs from the first point to the second, and growing y counts as 90.
  ExpectValue(Call<PTD_CImageLine, PTD_CImagePoint, PTD_CImagePoint>(u"Прямая", {0, 0}, {0, 10}),
              CImageLine({0, 0}, 90));
  ExpectValue(Call<PTD_CImageLine, PTD_CImagePoint, PTD_CImagePoint>(u"Прямая", {0, 0}, {-10, 0}),
              CImageLine({0, 0}, 180));
  ExpectValue(Call<PTD_CImageSegment, PTD_CImagePoint, PTD_CImagePoint>(u"@Segment", {3, 3}, {3, 3}),
              CImageSegment({3, 3}, {3, 3}));
  // Vector parts are not cut to 16 bits, so 70000 survives.
  ExpectValue(Call<PTD_CImageVector, PTD_TCoordX, PTD_TCoordY>(u"Вектор", 70000, -2), CImageVector(70000, -2));
}

TEST(ConstructorOperations, Rectangles) {
  using P = CImagePoint;
  // Edges are inclusive, so equal corners make a rectangle of one pixel.
  ExpectValue(Call<PTD_CImageRect, PTD_CImagePoint, PTD_CImagePoint>(u"Прямоугольник", P{5, 5}, P{5, 5}),
              CImageRect(5, 5, 5, 5));
  // The left edge 6 lies beyond the right edge 5; the valid order of 5 and 9 vertically does not
  // help.
  ExpectError(Call<PTD_CImageRect, PTD_CImagePoint, PTD_CImagePoint>(u"Прямоугольник", P{6, 5}, P{5, 9}), BAD_RECT);
  ExpectError(Call<PTD_CImageRect, PTD_CImagePoint, PTD_CImagePoint>(u"Прямоугольник", UNDEFINED_POINT, P{5, 9}),
              UNDEFINED_POINT_ERROR);
  struct CRow {
    TDistance half;
    CImageRect rect;
    const char* error;
  };
  // 1536 is 1.5 pixels: 10 - 1.5 = 8.5 rounds up to 9 and 10 + 1.5 = 11.5 to 12, so the result is
  // not symmetric. The sign is checked before rounding, since -1 would round to zero pixels but
  // still raises.
  for (CRow row : {CRow{1536, {9, 9, 12, 12}, ""}, CRow{1024, {9, 9, 11, 11}, ""}, CRow{0, {10, 10, 10, 10}, ""},
                   CRow{-1, {}, BAD_RECT}}) {
    auto outcome = Call<PTD_CImageRect, PTD_CImagePoint, PTD_TDistance>(u"Прямоугольник", P{10, 10}, row.half);
    // An empty error text marks a row that expects a value.
    if (*row.error) ExpectError(outcome, row.error);
    else ExpectValue(outcome, row.rect);
  }
  ExpectError(Call<PTD_CImageRect, PTD_CImagePoint, PTD_TDistance>(u"Прямоугольник", UNDEFINED_POINT, 0),
              UNDEFINED_POINT_ERROR);
  // The first distance widens the rectangle horizontally and the second vertically.
  ExpectValue(Call<PTD_CImageRect, PTD_CImagePoint, PTD_TDistance, PTD_TDistance>(u"Прямоугольник", P{10, 10},
                                                                                  1536, 0),
              CImageRect(9, 10, 12, 10));
  // The distances are signed offsets from the point: 2048 puts the right edge at 10 + 2 = 12 and
  // -1024 the left edge at 10 - 1 = 9.
  auto five = [](TDistance up) {
    return Call<PTD_CImageRect, PTD_CImagePoint, PTD_TDistance, PTD_TDistance, PTD_TDistance, PTD_TDistance>(
        u"Прямоугольник", P{10, 10}, 2048, -1024, 0, up);
  };
  ExpectValue(five(0), CImageRect(9, 10, 12, 10));
  // 1 / 1024 of a pixel would round to no pixels, but the offsets are compared unrounded, and 1 is
  // greater than the 0 before it.
  ExpectError(five(1), BAD_RECT);
  ExpectValue(Call<PTD_CImageRect, PTD_TCoordX, PTD_TCoordY, PTD_TCoordX, PTD_TCoordY>(u"Прямоугольник", 1, 2, 3, 4),
              CImageRect(1, 2, 3, 4));
  // 0x18000 cut to 16 bits is -32768, and one such coordinate is enough to make the corner
  // undefined.
  ExpectError(Call<PTD_CImageRect, PTD_TCoordX, PTD_TCoordY, PTD_TCoordX, PTD_TCoordY>(u"Прямоугольник", 0x18000, 2,
                                                                                      3, 4),
              UNDEFINED_POINT_ERROR);
  // Inclusive edges give 4 - 2 + 1 = 3 columns and 3 - 3 + 1 = 1 row.
  ExpectValue(Call<PTD_int, PTD_CImageRect>(u"площадь", {2, 3, 4, 3}), 3);
  // An empty rectangle does not give 0. Each side is -32768 - 32767 + 1 = -65534, and their
  // product 4294705156 wraps to -262140.
  ExpectValue(Call<PTD_int, PTD_CImageRect>(u"площадь", EMPTY_RECT), -262140);
}

TEST(ConstructorOperations, SameContour) {
  auto* contour = reinterpret_cast<CContour*>(0x100);
  auto* other = reinterpret_cast<CContour*>(0x200);
  auto same = [](CContourPixel a, CContourPixel b) {
    return CallOnVariables<PTD_Logic, PTD_CContourPixel>(u"На_одном_контуре", a, b);
  };
  // Only the contour counts: different indices on one contour match, and equal indices on two
  // contours do not.
  ExpectValue(same({contour, 1}, {contour, 7}), true);
  ExpectValue(same({contour, 1}, {other, 1}), false);
  // A pixel without a contour raises an error and does not merely give false.
  ExpectError(same({contour, 1}, {nullptr, 0}), "не все точки определены.");
}

// Flattens an interval into a tuple so that one comparison covers its four bounds and both
// qualities.
template <class T> auto Bounds(const T& r) { return std::tuple(r.a, r.b, r.c, r.d, r.q1.value, r.q2.value); }

TEST(ConstructorOperations, FuzzyThresholdsAndIntervals) {
  auto crisp = Call<PTD_CFuzzyIntRange, PTD_int, PTD_int>(u"Интервал", 5, 5);
  ASSERT_TRUE(crisp.value);
  // Two bounds make a crisp interval: each is doubled, and the qualities are 0.
  EXPECT_EQ(Bounds(*crisp.value), std::tuple(5, 5, 5, 5, 0.0, 0.0));
  ExpectError(Call<PTD_CFuzzyIntRange, PTD_int, PTD_int>(u"Интервал", 6, 5), "Неправильный интервал");
  // Direction bounds are compared as plain numbers, so an interval cannot run across the cut at
  // 180.
  ExpectError(Call<PTD_CFuzzyDirectionRange, PTD_TDirection, PTD_TDirection>(u"Интервал", 170, -170),
              "Неправильный интервал");
  // The bounds are in order here; the quality 1.5 lies above 1 and alone causes the error.
  ExpectError(Call<PTD_CFuzzyIntBoundary, PTD_int, PTD_int, PTD_CQuality>(u"@Interval", 1, 2, 1.5),
              "Неправильный порог");
  ExpectError(Call<PTD_CFuzzyIntBoundary, PTD_int, PTD_int>(u"@Interval", 2, 1), "Неправильный порог");
  auto threshold = Call<PTD_CFuzzyDistanceBoundary, PTD_TDistance, PTD_TDistance, PTD_CQuality>(u"@Interval", 1024,
                                                                                                2048, 0.25);
  ASSERT_TRUE(threshold.value);
  EXPECT_EQ(std::tuple(threshold.value->low, threshold.value->high, threshold.value->quality.value),
            std::tuple(1024, 2048, 0.25));

  auto fromThresholds = [](CFuzzyIntBoundary lower, CFuzzyIntBoundary upper) {
    return Call<PTD_CFuzzyIntRange, PTD_CFuzzyIntBoundary, PTD_CFuzzyIntBoundary>(u"@Interval", lower, upper);
  };
  // The lower threshold ends at 5, after the upper one starts at 4. Meeting at the same value, as
  // 4 and 4 do below, is allowed.
  ExpectError(fromThresholds({0, 5, 0.0}, {4, 9, 0.0}), "Неправильный интервал");
  auto joined = fromThresholds({0, 4, 0.25}, {4, 9, 0.5});
  ASSERT_TRUE(joined.value);
  EXPECT_EQ(Bounds(*joined.value), std::tuple(0, 4, 4, 9, 0.25, 0.5));

  auto six = Call<PTD_CFuzzyAngleRange, PTD_TAngle, PTD_TAngle, PTD_TAngle, PTD_TAngle, PTD_CQuality, PTD_CQuality>(
      u"@Interval", 10, 20, 30, 40, 0.5, 0.25);
  ASSERT_TRUE(six.value);
  EXPECT_EQ(Bounds(*six.value), std::tuple(10, 20, 30, 40, 0.5, 0.25));
  // Without quality arguments both qualities are 0.
  auto four = Call<PTD_CFuzzyFixedNumberRange, PTD_CFixedNumber, PTD_CFixedNumber, PTD_CFixedNumber,
                   PTD_CFixedNumber>(u"@Interval", 1, 2, 3, 4);
  ASSERT_TRUE(four.value);
  EXPECT_EQ(Bounds(*four.value), std::tuple(1, 2, 3, 4, 0.0, 0.0));
}

TEST(ConstructorOperations, OperandsAreReadLastFirst) {
  // "Точка": "у" raises first; the code holds it first.
  CRun point;
  // The missing variable stands first, as y, and the undefined instruction second, as x; they
  // raise different errors, so the text shows which was read first.
  point.assembler.Word(GlobalInstruction(PTD_CImagePoint, u"Точка", {PTD_TCoordX, PTD_TCoordY}))
      .ReadVariable(5)
      .Word(INSTRUCTION_UNDEFINED);
  ExpectError(Evaluate<PTD_CImagePoint>(point),
              InterpreterTests::Utf8(InterpreterMessageText(ERR_INTERPRETER_INVALID_BYTE_CODE)));
  // An interval with qualities evaluates them before its bounds: a failing
  // quality raises although a bound would fail too.
  CRun range;
  range.assembler.Word(GlobalInstruction(PTD_CFuzzyIntRange, u"@Interval",
                                         {PTD_int, PTD_int, PTD_int, PTD_int, PTD_CQuality, PTD_CQuality}));
  // Stands first in the code and so feeds the last argument. The integer 2 lies outside 0 to 1 and
  // raises while it is converted.
  range.assembler.Word(GlobalInstruction(PTD_CQuality, u"Нечеткое_Булевское_Значение", {PTD_int})).Literal<PTD_int>(2);
  range.assembler.Literal<PTD_CQuality>(0.5);
  // One failing bound is enough, because evaluation has to stop at the quality before it gets
  // here.
  range.assembler.Word(INSTRUCTION_UNDEFINED);
  ExpectError(Evaluate<PTD_CFuzzyIntRange>(range), "Число должно быть в интервале от 0 до 1");
}

} // namespace
