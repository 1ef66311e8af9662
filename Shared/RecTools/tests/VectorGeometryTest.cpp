/*
 * Checks the arithmetic and edge values of the image geometry types: points, vectors, segments,
 * lines and rectangles. Plain values go through a table of named conditions, segment orientation
 * gets its own test at the angles where the result flips, and misuse is checked by the line number
 * carried in the raised internal error. InternalErrorLine turns such an error into a number, so a
 * table row can hold the expected one. The tests share no state.
 */
#include "Shared/RecTools/VectorGeometry.h"

#include "corvel/Testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using Corv::i16;

// Runs f and answers the line of the internal error it raised, or -1.
int InternalErrorLine(const std::function<void()>& f) {
  try {
    f();
  } catch (Corv::CInternalError* e) {
    // The line and the source text are copied out before Delete, because the exception is caught
    // by pointer and must not be read once it has been deleted.
    int line = e->Line();
    std::string source = e->Source().c_str();
    e->Delete();
    EXPECT_EQ(source, "Shared\\RecTools\\VectorGeometry");
    return line;
  }
  // Reached when f raises nothing. The expected lines below are 0, 14 and 23, so -1 cannot be
  // mistaken for one of them.
  return -1;
}

CImageSegment Seg(int x0, int y0, int x1, int y1) { return {{x0, y0}, {x1, y1}}; }

TEST(VectorGeometry, ValuesAndMarkers) {
  struct Case {
    const char* what;
    // Evaluated while the array is being built, before the loop runs. A failing row therefore
    // reports its name but not the values compared, and an internal error raised by any row ends
    // the test before a single row is reported.
    bool actual;
  };
  // Width and height differ so that a swap of x and y shows up. At 256 and 768 of 1024 the middle
  // point is 10 x 0.25 = 2.5, rounded to 3, and 20 x 0.75 = 15.
  const CImageRect r{0, 0, 10, 20};
  // Fractions and scaled lengths are in units of 1/1024: 1536 stands for 1.5 and 2048 for 2.
  // Halves round up, also below zero: (3, -5) x 1.5 = (4.5, -7.5) gives (5, -7), and divided by 2
  // it is (1.5, -2.5) and gives (2, -2). The centre truncates instead, -1.5 to -1. Halves of an
  // even extent share the middle column (0..5 and 5..10), while those of an odd one do not (0..4
  // and 5..9). A segment's Length is in whole pixels, but a vector's carries the factor 1024.
  const Case cases[] = {
      {"undefined point", !UNDEFINED_POINT.IsDefined()},
      {"point with x = -32768 only", !CImagePoint(-32768, 7).IsDefined()},
      {"defined point", CImagePoint(0, -32768).IsDefined()},
      {"undefined segment", !UNDEFINED_SEGMENT.IsDefined() && !CImageSegment(UNDEFINED_POINT, {1, 1}).IsDefined()},
      {"undefined line", !UNDEFINED_LINE.IsDefined()},
      {"empty rect undefined", !EMPTY_RECT.IsDefined() && EMPTY_RECT.IsEmpty()},
      {"inverted rect defined but empty", CImageRect(5, 0, 4, 0).IsDefined() && CImageRect(5, 0, 4, 0).IsEmpty()},
      {"one-pixel rect", !CImageRect(3, 3, 3, 3).IsEmpty() && CImageRect(3, 3, 3, 3).Width() == 0},
      {"point + vector wraps in 16 bits", CImagePoint(32767, -32768) + CImageVector(1, -1) == CImagePoint(-32768, 32767)},
      {"point - vector uses the low 16 bits", CImagePoint(0, 0) - CImageVector(0x10001, -0x10001) == CImagePoint(-1, 1)},
      {"rect + vector wraps", CImageRect(32767, 0, 32767, 0) + CImageVector(1, 0) == CImageRect(-32768, 0, -32768, 0)},
      {"segment + vector", Seg(0, 0, 1, 2) + CImageVector(3, 4) == Seg(3, 4, 4, 6)},
      {"point rect", CImagePoint(4, 5).Rect() == CImageRect(4, 5, 4, 5)},
      {"middle forward", Seg(0, 0, 3, 5).Middle() == CImagePoint(2, 3)},
      {"middle backward", Seg(3, 5, 0, 0).Middle() == CImagePoint(2, 3)},
      {"segment rect", Seg(3, 1, 0, 5).Rect() == CImageRect(0, 1, 3, 5)},
      {"segment sizes", Seg(3, 1, 0, 5).Width() == 3 && Seg(3, 1, 0, 5).Height() == 4 &&
                            Seg(3, 1, 0, 5).Left() == 0 && Seg(3, 1, 0, 5).Bottom() == 5},
      {"extremes on ties", Seg(1, 1, 1, 1).LeftPoint() == CImagePoint(1, 1) &&
                               Seg(0, 0, 0, 9).LeftPoint() == CImagePoint(0, 0) &&
                               Seg(0, 0, 0, 9).RightPoint() == CImagePoint(0, 9) &&
                               Seg(0, 0, 9, 0).TopPoint() == CImagePoint(0, 0) &&
                               Seg(0, 0, 9, 0).BottomPoint() == CImagePoint(9, 0)},
      {"segment length", Seg(0, 0, 3, 4).Length() == 5 && Seg(0, 0, 3, 4).Reversed() == Seg(3, 4, 0, 0)},
      {"left half even", CImageRect(0, 0, 10, 10).LeftHalf() == CImageRect(0, 0, 5, 10)},
      {"right half even", CImageRect(0, 0, 10, 10).RightHalf() == CImageRect(5, 0, 10, 10)},
      {"left half odd", CImageRect(0, 0, 9, 9).LeftHalf() == CImageRect(0, 0, 4, 9)},
      {"right half odd", CImageRect(0, 0, 9, 9).RightHalf() == CImageRect(5, 0, 9, 9)},
      {"top and bottom halves", CImageRect(0, 0, 9, 9).TopHalf() == CImageRect(0, 0, 9, 4) &&
                                    CImageRect(0, 0, 9, 9).BottomHalf() == CImageRect(0, 5, 9, 9)},
      {"middle point halves", r.GetMiddlePoint(512, 512) == CImagePoint(5, 10)},
      {"middle point quarters", r.GetMiddlePoint(256, 768) == CImagePoint(3, 15)},
      {"relative rect of empty", EMPTY_RECT.RelativeRect(0, 0, 512, 1024) == EMPTY_RECT},
      {"relative rect", CImageRect(0, 0, 100, 50).RelativeRect(0, 0, 512, 1024) == CImageRect(0, 0, 50, 50)},
      {"centre truncates toward zero", CImageRect(-3, -3, 0, 0).Center() == CImagePoint(-1, -1)},
      {"corners", r.LeftTop() == CImagePoint(0, 0) && r.RightTop() == CImagePoint(10, 0) &&
                      r.LeftBottom() == CImagePoint(0, 20) && r.RightBottom() == CImagePoint(10, 20)},
      {"sides", r.LeftSide() == Seg(0, 0, 0, 20) && r.RightSide() == Seg(10, 0, 10, 20) &&
                    r.TopSide() == Seg(0, 0, 10, 0) && r.BottomSide() == Seg(0, 20, 10, 20)},
      {"border inside", r.PtInRect({0, 0}) && r.PtInRect({10, 20}) && !r.PtInRect({11, 20})},
      {"empty contains nothing", !EMPTY_RECT.PtInRect({0, 0}) && !EMPTY_RECT.PtInRect({-32768, -32768})},
      {"union with empty", CImageRect::Union(EMPTY_RECT, {1, 2, 3, 4}) == CImageRect(1, 2, 3, 4)},
      {"union", CImageRect::Union({0, 5, 1, 6}, {3, 2, 4, 3}) == CImageRect(0, 2, 4, 6)},
      {"diagonal", DiagonalLength({0, 0, 3, 4}) == 5 * 1024},
      {"vector times 1.5", CImageVector(3, -5) * 1536 == CImageVector(5, -7) && 1536 * CImageVector(3, -5) == CImageVector(5, -7)},
      {"vector divided by 2", CImageVector(3, -5) / 2048 == CImageVector(2, -2)},
      {"vector length and direction", CImageVector(3, 4).Length() == 5 * 1024 && CImageVector(0, -2).Direction() == -90},
      {"vector default", CImageVector() == CImageVector(0, 0)},
      {"line from points", CImageLine(CImagePoint(1, 1), CImagePoint(1, 5)) == CImageLine({1, 1}, 90)},
      {"line equality is bitwise", CImageLine({1, 1}, 90) != CImageLine({1, 1}, -270)},
      {"normalize 360", NormalizeAngle360(-1) == 359 && NormalizeAngle360(360) == 0 && NormalizeAngle360(725) == 5},
      {"contour pixel", !CContourPixel().IsDefined()},
  };
  // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
  for (const Case& c : cases) EXPECT_TRUE(c.actual) << c.what;
}

TEST(VectorGeometry, OrientTurnsTowardsDirection) {
  const CImageSegment s = Seg(0, 0, 10, 0);
  // The segment's own direction is 0, so d is the whole difference. Exactly 90 degrees either way
  // already reverses it, while 89 leaves it alone. Both 180 and -180 are accepted, which makes 181
  // and -181 in the next test the first values out of range.
  for (int d : {180, 90, -90, -180}) EXPECT_EQ(s.Orient(d), s.Reversed()) << d;
  for (int d : {89, 0, -89}) EXPECT_EQ(s.Orient(d), s) << d;
  // Direction 90 against -91: d = 181 normalises to -179.
  EXPECT_EQ(Seg(0, 0, 0, 10).Orient(-91), Seg(0, 10, 0, 0));
}

TEST(VectorGeometry, InternalErrors) {
  struct Case {
    const char* what;
    std::function<void()> f;
    // The line number stored in the error, which is part of what is being tested; it is unrelated
    // to positions in this test.
    int line;
  };
  const Case cases[] = {
      {"line through equal points", [] { CImageLine l(CImagePoint(2, 3), CImagePoint(2, 3)); (void)l; }, 14},
      {"segment line through equal ends", [] { (void)Seg(1, 1, 1, 1).Line(); }, 14},
      {"orient 181", [] { (void)Seg(0, 0, 10, 0).Orient(181); }, 23},
      {"orient -181", [] { (void)Seg(0, 0, 10, 0).Orient(-181); }, 23},
      {"vector divided by zero", [] { (void)(CImageVector(1, 1) / 0); }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(InternalErrorLine(c.f), c.line) << c.what;
}

} // namespace
