// Numeric and geometric functions run as byte code, with the values and
// errors of their edge cases.
#include "support/GlobalOperationRun.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace Support;

namespace {

using P = CImagePoint;
using S = CImageSegment;

TEST(FunctionOperations, AbsoluteValuesAndLengths) {
  ExpectValue(Call<PTD_TAngle, PTD_TAngle>(u"@Abs", -200), 200);
  // INT_MIN has no positive counterpart in 32 bits, so it comes back unchanged and the result can
  // still be negative.
  ExpectValue(Call<PTD_int, PTD_int>(u"@Abs", INT_MIN), INT_MIN);
  ExpectValue(Call<PTD_CFixedNumber, PTD_CFixedNumber>(u"@Abs", -5), CFixedNumber(5));
  ExpectValue(Call<PTD_TDistance, PTD_TDistance>(u"@Abs", -1024), 1024);
  // Distances count 1024 units to a pixel: the length of (3, 4) is 5, hence 5120.
  ExpectValue(Call<PTD_TDistance, PTD_CImageVector>(u"@Abs", {3, 4}), 5120);
  ExpectValue(Call<PTD_TDistance, PTD_CImageSegment>(u"@Abs", S{{2, 2}, {2, 2}}), 0);
  ExpectValue(Call<PTD_TDistance, PTD_CImageSegment>(u"@Abs", S{{0, 0}, {0, -7}}), 7168);
}

TEST(FunctionOperations, SectorsAndAnglesBetweenDirections) {
  struct CRow {
    TDirection d, from, to;
    bool inside;
  };
  // The sector from 350 to 10 runs through 0, and its bounds belong to it, so 10..10 still holds
  // the direction 10. An undefined direction, -32768, gives false here and no error.
  for (CRow row : {CRow{0, 350, 10, true}, CRow{180, 350, 10, false}, CRow{10, 10, 10, true},
                   CRow{-32768, 0, 10, false}, CRow{0, -32768, 10, false}}) {
    ExpectValue(Call<PTD_Logic, PTD_TDirection, PTD_TDirection, PTD_TDirection>(u"в_секторе", row.d, row.from, row.to),
                row.inside);
  }
  auto clockwise = [](TDirection a, TDirection b) {
    return Call<PTD_TAngle, PTD_TDirection, PTD_TDirection>(u"угол_по_часовой", a, b);
  };
  // The result is brought into one turn: 10 - 350 = -340, and -340 + 360 = 20. Opposite directions
  // give 180 in either order.
  ExpectValue(clockwise(350, 10), 20);
  ExpectValue(clockwise(0, 180), 180);
  ExpectValue(clockwise(180, 0), 180);
  // Same operands as the first clockwise case, opposite sign: 20 becomes -20.
  ExpectValue(Call<PTD_TAngle, PTD_TDirection, PTD_TDirection>(u"угол_против_часовой", 350, 10), -20);
  ExpectError(clockwise(-32768, 0), "не все направления определены");
}

TEST(FunctionOperations, MinimaAndMaxima) {
  ExpectValue(Call<PTD_int, PTD_int, PTD_int>(u"минимум", 3, -4), -4);
  ExpectValue(Call<PTD_TCoordX, PTD_TCoordX, PTD_TCoordX, PTD_TCoordX>(u"максимум", 3, 9, -4), 9);
  ExpectValue(Call<PTD_TDistance, PTD_TDistance, PTD_TDistance, PTD_TDistance, PTD_TDistance>(u"минимум", 5, 2, 8, 3),
              2);
  ExpectValue(Call<PTD_CFixedNumber, PTD_CFixedNumber, PTD_CFixedNumber>(u"максимум", -1, -2), CFixedNumber(-1));
  ExpectValue(Call<PTD_CQuality, PTD_CQuality, PTD_CQuality, PTD_CQuality>(u"оценка_минимум", 0.5, 0.25, 0.75),
              CQuality(0.25));
  // Neither smaller nor larger (a NaN): the second argument.
  double nan = std::nan("");
  ExpectValue(Call<PTD_CQuality, PTD_CQuality, PTD_CQuality>(u"минимум", nan, 0.5), CQuality(0.5));
  // Comparisons with a NaN are false, so the second argument is returned even when it is the NaN.
  // NaN differs from itself, so the result is tested with isnan and not with ExpectValue.
  auto second = Call<PTD_CQuality, PTD_CQuality, PTD_CQuality>(u"оценка_максимум", 0.5, nan);
  ASSERT_TRUE(second.value);
  EXPECT_TRUE(std::isnan(second.value->value));
}

TEST(FunctionOperations, FramesAndOffsets) {
  // The point is widened to both sides: 5 - 2, 5 - 3, 5 + 2, 5 + 3 for left, top, right and
  // bottom.
  ExpectValue(Call<PTD_CImageRect, PTD_CImagePoint, PTD_TCoordX, PTD_TCoordY>(u"Рамка", P{5, 5}, 2, 3),
              CImageRect(3, 2, 7, 8));
  ExpectError(Call<PTD_CImageRect, PTD_CImagePoint, PTD_TCoordX, PTD_TCoordY>(u"Рамка", UNDEFINED_POINT, 2, 3),
              "Неопределенная точка");
  ExpectValue(Call<PTD_CImageRect, PTD_CImageRect, PTD_CImageRect>(u"Рамка", {0, 0, 4, 4}, EMPTY_RECT),
              CImageRect(0, 0, 4, 4));
  // The frame takes the smallest left and top and the largest right and bottom. The inverted
  // rectangle {5, 5, 3, 3} moves none of these edges.
  ExpectValue(Call<PTD_CImageRect, PTD_CImageRect, PTD_CImageRect, PTD_CImageRect>(u"Рамка", {0, 0, 4, 4},
                                                                                   {5, 5, 3, 3}, {-1, 2, 0, 9}),
              CImageRect(-1, 0, 4, 9));
  // y grows downwards, so "above by" is the second coordinate minus the first: (30 - 10) * 1024 =
  // 20480. "Below by" negates it.
  ExpectValue(Call<PTD_TDistance, PTD_TCoordY, PTD_TCoordY>(u"Выше_на", 10, 30), 20480);
  ExpectValue(Call<PTD_TDistance, PTD_TCoordY, PTD_TCoordY>(u"Ниже_на", 10, 30), -20480);
  // Horizontal offsets use x alone: (4 - 1) * 1024 = 3072, and the point's y of 7 plays no part.
  ExpectValue(Call<PTD_TDistance, PTD_CImagePoint, PTD_TCoordX>(u"Левее_на", P{1, 7}, 4), 3072);
  ExpectValue(Call<PTD_TDistance, PTD_CImagePoint, PTD_CImagePoint>(u"Правее_на", P{9, 0}, P{4, 100}), 5120);
  ExpectValue(Call<PTD_TDistance, PTD_TCoordY, PTD_CImagePoint>(u"Выше_на", 1, P{0, 3}), 2048);
}

TEST(FunctionOperations, Distances) {
  using L = CImageLine;
  auto between = [](P a, P b) { return Call<PTD_TDistance, PTD_CImagePoint, PTD_CImagePoint>(u"расстояние", a, b); };
  ExpectValue(between({0, 0}, {3, 4}), 5120);
  // The square root of 2 times 1024 would be about 1448. The expected 1440 shows that the length
  // is an approximation, and replacing it with an exact root would change results.
  ExpectValue(between({0, 0}, {1, 1}), 1440);
  ExpectError(between({0, 0}, UNDEFINED_POINT), "Неопределенная точка");
  auto toLine = [](P p, L l) {
    return Call<PTD_TDistance, PTD_CImagePoint, PTD_CImageLine>(u"расстояние_со_знаком", p, l);
  };
  // The sign tells the side of the line: for direction 0, points with larger y are positive and
  // those with smaller y negative.
  ExpectValue(toLine({5, 3}, {{0, 0}, 0}), 3072);
  ExpectValue(toLine({5, -3}, {{0, 0}, 0}), -3072);
  ExpectError(toLine({5, 3}, UNDEFINED_LINE), "Неопределенная прямая");
  auto toSegment = [](P p, S s) {
    return Call<PTD_TDistance, PTD_CImagePoint, PTD_CImageSegment>(u"расстояние_со_знаком", p, s);
  };
  const S axis{{0, 0}, {10, 0}};
  ExpectValue(toSegment({5, 3}, axis), 3072);
  // Beyond an end the distance runs to that end and not to the extended line: from (10, 0) to (13,
  // 4) it is 5, hence 5120. The next case measures from the start and keeps the sign of its side.
  ExpectValue(toSegment({13, 4}, axis), 5120);
  ExpectValue(toSegment({-3, -4}, axis), -5120);
  // Coinciding ends give no direction and so no side for the sign. The unsigned distance below
  // accepts such a segment as a point: 5 - 1 = 4, hence 4096.
  ExpectError(toSegment({1, 1}, S{{2, 2}, {2, 2}}), "Начало и конец отрезка совпадают ");
  ExpectError(toSegment({1, 1}, UNDEFINED_SEGMENT), "Неопределенный отрезок");
  ExpectValue(Call<PTD_TDistance, PTD_CImagePoint, PTD_CImageSegment>(u"расстояние", P{5, 5}, S{{5, 1}, {5, 1}}),
              4096);
  ExpectValue(Call<PTD_TDistance, PTD_CImageSegment, PTD_CImageSegment>(u"расстояние", axis, S{{5, -5}, {5, 5}}), 0);
  auto projection = [](P p, S s) {
    return Call<PTD_CFixedNumber, PTD_CImagePoint, PTD_CImageSegment>(u"проекция_точки_на_отрезок", p, s);
  };
  // The projection is a share of the segment's length, with 1024 for the whole: 5 / 10 gives 512.
  // It is not clamped, so 15 / 10 gives 1536 and -5 / 10 gives -512.
  ExpectValue(projection({5, 3}, axis), CFixedNumber(512));
  ExpectValue(projection({15, 0}, axis), CFixedNumber(1536));
  ExpectValue(projection({-5, 2}, axis), CFixedNumber(-512));
  ExpectError(projection({1, 1}, S{{2, 2}, {2, 2}}), "Вырожденный отрезок");
}

TEST(FunctionOperations, SineAndCosine) {
  struct CRow {
    TAngle a;
    Corv::i32 sine, cosine;
  };
  // Values are rounded to the nearest 1/1024: the cosine of 30 is 0.8660, times 1024 about 886.8,
  // hence 887.
  for (CRow row : {CRow{30, 512, 887}, CRow{-90, -1024, 0}, CRow{60, 887, 512}, CRow{180, 0, -1024},
                   CRow{-270, 1024, 0}, CRow{400, 658, 784}}) {
    ExpectValue(Call<PTD_CFixedNumber, PTD_TAngle>(u"Синус", row.a), CFixedNumber(row.sine));
    ExpectValue(Call<PTD_CFixedNumber, PTD_TAngle>(u"Косинус", row.a), CFixedNumber(row.cosine));
  }
  // Any angle reads inside the table, as its equivalent within a turn.
  for (TAngle a : {INT_MIN, INT_MAX, 40000})
    ExpectValue(Call<PTD_CFixedNumber, PTD_TAngle>(u"Синус", a),
                *Call<PTD_CFixedNumber, PTD_TAngle>(u"Синус", VecTools::NormalizeAngle(a)).value);
  // The loop above compares the function with itself; together with the row for 400 this ties the
  // wrapped angle to real values, 400 - 360 = 40.
  ExpectValue(Call<PTD_CFixedNumber, PTD_TAngle>(u"Синус", 400),
              *Call<PTD_CFixedNumber, PTD_TAngle>(u"Синус", 40).value);
}

} // namespace
