// Crisp comparisons run as byte code: signed orderings, angles normalised
// before ordering but not before equality, qualities without tolerance and
// field-by-field equality of geometry and strings.
#include "support/GlobalOperationRun.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Support;

namespace {


// Checks that the run raised nothing and consumed all its code. A run without a value returns
// false, but the check of the error has then already failed the test, so an expected false cannot
// hide it.
template <int T> bool Compare(Corv::i32 op, const TPredefinedValue<T>& a, const TPredefinedValue<T>& b) {
  auto outcome = Call<PTD_Logic, T, T>(Operator(op), a, b);
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.offset, outcome.length);
  return outcome.value.value_or(false);
}

TEST(ComparisonOperations, AnglesAreOrderedOnTheCutCircleButEqualAsNumbers) {
  struct CRow {
    Corv::i32 op;
    TAngle a, b;
    bool result;
  };
  // Orderings normalise both sides first: 190 becomes -170, which is below -160, and -180 becomes
  // 180, which is not below 170. Equality takes the raw numbers, so 360 and 0 satisfy both <= and
  // >= and are still unequal.
  for (CRow row : {CRow{'<', 190, -160, true}, CRow{'<', -180, 170, false}, CRow{OP_LE, 180, -180, true},
                   CRow{OP_EQ, 190, -170, false}, CRow{OP_EQ, 360, 0, false}, CRow{OP_LE, 360, 0, true},
                   CRow{OP_GE, 360, 0, true}, CRow{'>', 179, -179, true}, CRow{OP_NE, 360, 0, true}}) {
    EXPECT_EQ(Compare<PTD_TAngle>(row.op, row.a, row.b), row.result) << row.a << " " << row.b;
    EXPECT_EQ(Compare<PTD_TDirection>(row.op, row.a, row.b), row.result) << row.a << " " << row.b;
  }
  EXPECT_TRUE(Compare<PTD_TDirection>(OP_EQ, -32768, -32768));
  // -32768 is ordered by its normalised value, -8.
  EXPECT_TRUE(Compare<PTD_TDirection>('<', -32768, 0));
}

TEST(ComparisonOperations, NumbersAndQualities) {
  EXPECT_TRUE(Compare<PTD_int>('<', -5, 3));
  EXPECT_FALSE(Compare<PTD_TDistance>('>', -5, 3));
  EXPECT_TRUE(Compare<PTD_CFixedNumber>(OP_GE, 3, 3));
  EXPECT_TRUE(Compare<PTD_TCoordY>(OP_NE, 3, 4));
  EXPECT_TRUE(Compare<PTD_CQuality>('<', -1.0, 0.0));
  // The two values are neighbouring doubles, so even the smallest tolerance would make them equal.
  EXPECT_FALSE(Compare<PTD_CQuality>(OP_EQ, 0.3, std::nextafter(0.3, 1.0)));
  double nan = std::nan("");
  // As in IEEE arithmetic, NaN is unequal even to itself and fails every ordering.
  EXPECT_FALSE(Compare<PTD_CQuality>(OP_EQ, nan, nan));
  EXPECT_FALSE(Compare<PTD_CQuality>(OP_LE, nan, 1.0));
  EXPECT_TRUE(Compare<PTD_TVectorImagePointIndex>(OP_EQ, NOT_FOUND, NOT_FOUND));
}

TEST(ComparisonOperations, GeometryIsEqualFieldByField) {
  using S = CImageSegment;
  using L = CImageLine;
  // The same segment with its ends swapped is a different value.
  EXPECT_FALSE(Compare<PTD_CImageSegment>(OP_EQ, S{{1, 2}, {5, 6}}, S{{5, 6}, {1, 2}}));
  EXPECT_TRUE(Compare<PTD_CImageSegment>(OP_NE, S{{1, 2}, {5, 6}}, S{{5, 6}, {1, 2}}));
  // Directions 0 and 180 describe the same line, and 190 and -170 the same direction, but the
  // fields differ as numbers.
  EXPECT_FALSE(Compare<PTD_CImageLine>(OP_EQ, L{{1, 1}, 0}, L{{1, 1}, 180}));
  EXPECT_FALSE(Compare<PTD_CImageLine>(OP_EQ, L{{1, 1}, 190}, L{{1, 1}, -170}));
  EXPECT_TRUE(Compare<PTD_CImageLine>(OP_EQ, L{{1, 1}, 190}, L{{1, 1}, 190}));
  // Both rectangles are empty, yet only equal edges make them equal.
  EXPECT_FALSE(Compare<PTD_CImageRect>(OP_EQ, EMPTY_RECT, {5, 5, 3, 3}));
  EXPECT_TRUE(Compare<PTD_CImageRect>(OP_EQ, {1, 2, 3, 4}, {1, 2, 3, 4}));
  EXPECT_TRUE(Compare<PTD_CImageVector>(OP_NE, {1, 2}, {1, 3}));
  EXPECT_TRUE(Compare<PTD_CImagePoint>(OP_EQ, {1, 2}, {1, 2}));
  // Made-up addresses; the pixels are compared by pointer and index without reading a contour.
  auto* contour = reinterpret_cast<CContour*>(0x100);
  auto pixels = [](Corv::i32 op, CContourPixel a, CContourPixel b) {
    return CallOnVariables<PTD_Logic, PTD_CContourPixel>(Operator(op), a, b);
  };
  ExpectValue(pixels(OP_EQ, {contour, 1}, {contour, 2}), false);
  ExpectValue(pixels(OP_EQ, {contour, 2}, {contour, 2}), true);
  ExpectValue(pixels(OP_NE, {contour, 1}, {nullptr, 1}), true);
}

TEST(ComparisonOperations, StringsAreEqualInLengthAndEveryUnit) {
  using T = Corv::CUnicodeString;
  EXPECT_TRUE(Compare<PTD_CUnicodeString>(OP_EQ, T(u"abc"), T(u"abc")));
  EXPECT_FALSE(Compare<PTD_CUnicodeString>(OP_EQ, T(u"abc"), T(u"abd")));
  // A common prefix is not enough.
  EXPECT_FALSE(Compare<PTD_CUnicodeString>(OP_EQ, T(u"ab"), T(u"abc")));
  EXPECT_TRUE(Compare<PTD_CUnicodeString>(OP_EQ, T(), T()));
}

} // namespace
