/*
 * Checks the integer vector geometry against floating-point references, slow loop versions and
 * hand-computed cases. The lookup tables are verified first, because the loop versions read them
 * and then serve as the reference for the fast length and direction functions. The later tests
 * cover distances, intersections, rectangles and projections, with y growing downwards and results
 * rounded to whole pixels or degrees. Many cases sit on borders: collinear, touching, zero-length
 * or just outside.
 */
#include "Shared/RecTools/VecTools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(VecToolsTables, MatchDoubleReference) {
  for (int a = 0; a < 64; ++a) {
    for (int b = 0; b < 64; ++b) {
      // The tables hold rounded values indexed by absolute dx, then dy: v[3][4] is 5 as a length,
      // and v[1][1] is 45 as a direction.
      EXPECT_EQ(VectorLengthTable.v[a][b], static_cast<int>(std::floor(std::sqrt(a * a + b * b) + 0.5))) << a << "," << b;
      // The zero vector has no direction, so the table is required to hold 0 for it.
      double deg = (a == 0 && b == 0) ? 0 : std::atan2(b, a) * 180 / kPi;
      EXPECT_EQ(VectorDirectionTable.v[a][b], static_cast<int>(std::floor(deg + 0.5))) << a << "," << b;
    }
  }
  // 63 * sqrt(2) is 89.1, the largest length in the table.
  EXPECT_EQ(VectorLengthTable.v[63][63], 89);
  // Sines are integers scaled by 1024, so 30 degrees gives 512.
  for (int d = -180; d <= 180; ++d)
    EXPECT_EQ(GetSine(d), std::lround(std::sin(d * kPi / 180) * 1024)) << d;
}

// The rules as loops, to check the fast forms over wide ranges.
int LengthByLoop(int dx, int dy) {
  int a = std::abs(dx), b = std::abs(dy);
  if (a == 0) return b;
  if (b == 0) return a;
  int s = 0;
  while (a >= 64 || b >= 64) a >>= 1, b >>= 1, ++s;
  return VectorLengthTable.v[a][b] << s;
}
// Looks up the angle of the absolute values and mirrors it into the right quadrant: (-1, -1) gives
// 45, then 135, then -135. 180 is never negated: (-100, -1) halves to (50, 0), which gives 0 and
// then 180, and the result must stay in -179..180.
int DirectionByLoop(int dx, int dy) {
  int a = std::abs(dx), b = std::abs(dy);
  while (a >= 64 || b >= 64) a >>= 1, b >>= 1;
  int t = VectorDirectionTable.v[a][b];
  int r = dx < 0 ? 180 - t : t;
  return dy < 0 && r != 180 ? -r : r;
}
int NormalizeByLoop(int a) {
  while (a > 180) a -= 360;
  while (a < -179) a += 360;
  return a;
}

TEST(VecTools, FastFormsEqualTheLoops) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-40000, 40000);
  for (int i = 0; i < 20000; ++i) {
    int dx = coord(rng), dy = coord(rng);
    // Shrinks dx to at most 78 in every third case, giving steep vectors whose dx often vanishes
    // while dy is being halved.
    if (i % 3 == 0) dx /= 512;
    ASSERT_EQ(VectorLength(dx, dy), LengthByLoop(dx, dy)) << dx << "," << dy;
    ASSERT_EQ(VectorDirection(dx, dy), DirectionByLoop(dx, dy)) << dx << "," << dy;
  }
  for (int a = -2000; a <= 2000; ++a) ASSERT_EQ(VecTools::NormalizeAngle(a), NormalizeByLoop(a)) << a;
  // The largest int must not overflow on the way. It is 5965232 full turns plus 127, so the result
  // is 127.
  EXPECT_EQ(VecTools::NormalizeAngle(2147483647), NormalizeByLoop(2147483647));
}

TEST(VecTools, Primitives) {
  EXPECT_EQ(VectorLength(3, 4), 5);
  EXPECT_EQ(VectorLength(0, -7), 7);
  EXPECT_EQ(VectorLength(100, 0), 100);
  EXPECT_EQ(VectorLength(100, 100), 142);
  EXPECT_EQ(VectorDirection(1, 0), 0);
  EXPECT_EQ(VectorDirection(0, 1), 90);
  EXPECT_EQ(VectorDirection(0, -1), -90);
  EXPECT_EQ(VectorDirection(-1, 0), 180);
  EXPECT_EQ(VectorDirection(-1, -1), -135);
  EXPECT_EQ(VectorDirection(0, 0), 0);
  EXPECT_EQ(VecTools::NormalizeAngle(-180), 180);
  EXPECT_EQ(VecTools::NormalizeAngle(540), 180);
  EXPECT_EQ(VecTools::NormalizeAngle(-181), 179);
  EXPECT_EQ(MulSine(10, 30), 5);
  EXPECT_EQ(MulSine(-10, 30), -5);
  EXPECT_EQ(GetSine(390), GetSine(30));
  // -3 * 512 / 1024 is -1.5, which rounds to -2; plain integer division would give -1.
  EXPECT_EQ(MulDistanceFixedNumber(-3, 512), -2);
  // 2^40 / 2^10 is 2^30, which fits the result although the product does not fit 32 bits.
  EXPECT_EQ(MulDistanceFixedNumber(1 << 20, 1 << 20), 1 << 30); // the product needs 64 bits
}

TEST(VecTools, PointAndLineDistances) {
  // Below a line running along +x is the +y side.
  EXPECT_EQ(DistanceFromPointToDirectedLine({5, 3}, {0, 0}, 0), 3);
  EXPECT_EQ(DistanceFromPointToDirectedLine({5, -3}, {0, 0}, 0), -3);
  EXPECT_EQ(DistanceFromPointToDirectedLine({0, 0}, {0, 0}, 45), 0);
  EXPECT_GT(TurnCrossProduct({0, 0}, {1, 0}, {2, 1}), 0);
  EXPECT_EQ(SignedDistanceFromPointToLine({3, 4}, {0, 0}, {10, 0}), 4);
  EXPECT_EQ(SignedDistanceFromPointToLine({3, -4}, {0, 0}, {10, 0}), -4);
  // The point lies beyond the second line point, yet the distance is still 5, because the line is
  // endless. The segment function below measures to the nearest end instead: (-3, 4) gives 5 by
  // the 3-4-5 triangle.
  EXPECT_EQ(SignedDistanceFromPointToLine({3, 5}, {0, 0}, {2, 0}), 5);
  EXPECT_EQ(PointToSegmentDistance({5, 3}, {0, 0}, {10, 0}), 3);
  EXPECT_EQ(PointToSegmentDistance({-3, 4}, {0, 0}, {10, 0}), 5);
  EXPECT_EQ(PointToSegmentDistance({13, 4}, {0, 0}, {10, 0}), 5);
  // A segment of zero length counts as a point: (2, 3) away is 3.6, rounded to 4.
  EXPECT_EQ(PointToSegmentDistance({3, 4}, {1, 1}, {1, 1}), 4);
  // Two equal points define no line, so this is an error, unlike the zero-length segment above.
  // The error is thrown as a pointer, and the handler has to release it with Delete.
  try {
    SignedDistanceFromPointToLine({0, 0}, {1, 1}, {1, 1});
    ADD_FAILURE() << "no internal error";
  } catch (Corv::CInternalError* e) {
    EXPECT_EQ(e->Line(), 324);
    e->Delete();
  }
}

TEST(VecTools, LineIntersection) {
  CImagePoint p{0, 0};
  EXPECT_EQ(LineIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}, p), LI_Point);
  EXPECT_EQ(p, CImagePoint(5, 5));
  EXPECT_EQ(LineIntersection({0, 0}, {10, 0}, {0, 5}, {10, 5}, p), LI_Parallel);
  // The pieces do not overlap, but only the endless lines through them are compared.
  EXPECT_EQ(LineIntersection({0, 0}, {10, 0}, {20, 0}, {30, 0}, p), LI_SameLine);
  // Rounding half away from zero: the lines meet at x = 0.5 and -0.5.
  EXPECT_EQ(LineIntersection({0, 0}, {1, 0}, {1, -1}, {0, 1}, p), LI_Point);
  EXPECT_EQ(p, CImagePoint(1, 0));
  EXPECT_EQ(LineIntersection({0, 0}, {-1, 0}, {-1, -1}, {0, 1}, p), LI_Point);
  EXPECT_EQ(p, CImagePoint(-1, 0));
}

TEST(VecTools, IntersectSegments) {
  struct Case {
    CImagePoint a, b, r, s, first, second;
    bool meetsShifted; // the half-pixel test of SegmentsIntersect
  };
  const CImagePoint U = UNDEFINED_POINT;
  const Case cases[] = {
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, {5, 0}, {10, 0}, false},   // collinear overlap
      {{0, 0}, {10, 0}, {11, 0}, {15, 0}, U, U, false},             // collinear apart
      {{2, 0}, {3, 0}, {0, 0}, {10, 0}, {2, 0}, {3, 0}, false},     // inside the other
      {{0, 0}, {10, 0}, {2, 0}, {3, 0}, {2, 0}, {3, 0}, false},     // contains the other
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, {5, 5}, {5, 5}, true},   // crossing
      {{0, 0}, {10, 0}, {5, 0}, {5, 5}, {5, 0}, {5, 0}, true},      // touching
      {{0, 0}, {10, 0}, {0, 1}, {10, 2}, U, U, false},              // one side
      {{0, 0}, {4, 0}, {5, -5}, {5, 5}, U, U, false},               // the line only
  };
  for (const Case& c : cases) {
    CImagePoint f, g;
    VecTools::IntersectSegments(c.a, c.b, c.r, c.s, f, g);
    EXPECT_EQ(f, c.first) << c.a.x << "," << c.a.y << " " << c.r.x << "," << c.r.y;
    EXPECT_EQ(g, c.second);
    // Not interchangeable with the function above: for collinear segments that overlap,
    // IntersectSegments returns the shared part while SegmentsIntersect says false.
    EXPECT_EQ(VecTools::SegmentsIntersect(c.a, c.b, c.r, c.s), c.meetsShifted);
  }

  EXPECT_EQ(VecTools::IntersectSegmentWithLine({0, -5}, {0, 5}, {-3, 0}, {3, 0}), CImagePoint(0, 0));
  // The first two points bound a segment that ends before the line, so there is no result. The
  // other two only define a line: (7, 0) below is outside -3..3 and still counts.
  EXPECT_EQ(VecTools::IntersectSegmentWithLine({0, 1}, {0, 5}, {-3, 0}, {3, 0}), UNDEFINED_POINT);
  EXPECT_EQ(VecTools::IntersectSegmentWithLine({3, 0}, {0, 5}, {-3, 0}, {3, 0}), CImagePoint(3, 0));
  EXPECT_EQ(VecTools::IntersectSegmentWithLine({7, 0}, {0, 5}, {-3, 0}, {3, 0}), CImagePoint(7, 0));
}

TEST(VecTools, DirectionApproachesLine) {
  EXPECT_TRUE(DirectionApproachesLine({0, 5}, {0, 4}, {0, 0}, {10, 0}));
  EXPECT_FALSE(DirectionApproachesLine({0, 5}, {0, 6}, {0, 0}, {10, 0}));
  EXPECT_TRUE(DirectionApproachesLine({0, -5}, {0, -4}, {0, 0}, {10, 0}));
  // Moving parallel to the line is not approaching it, but starting on the line and moving along
  // it, as in the next case, is.
  EXPECT_FALSE(DirectionApproachesLine({0, 5}, {3, 5}, {0, 0}, {10, 0}));
  EXPECT_TRUE(DirectionApproachesLine({3, 0}, {5, 0}, {0, 0}, {10, 0}));
}

TEST(VecTools, SegmentsDistance) {
  struct Case {
    CImagePoint a, b, r, s;
    int distance;
  };
  const Case cases[] = {
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 0},   // crossing
      {{0, 0}, {10, 0}, {0, 5}, {10, 5}, 5},     // parallel
      {{0, 0}, {10, 0}, {3, 2}, {4, 9}, 2},      // end of rs above ab
      {{0, 0}, {10, 0}, {13, 4}, {20, 4}, 5},    // beyond b
      {{0, 0}, {10, 0}, {-3, -4}, {-9, -4}, 5},  // before a
      {{0, 0}, {10, 0}, {5, 3}, {5, -3}, 0},     // rs crosses ab
      {{0, 0}, {10, 0}, {14, 2}, {14, -2}, 4},   // rs crosses the line ab beyond b
      {{0, 0}, {10, 0}, {13, 0}, {20, 0}, 3},    // collinear after
      {{0, 0}, {10, 0}, {-5, 0}, {-2, 0}, 2},    // collinear before
      {{0, 0}, {10, 0}, {20, 0}, {13, 0}, 3},    // collinear reversed
      {{0, 0}, {10, 0}, {5, 0}, {15, 0}, 0},     // collinear overlap
      {{0, 0}, {10, 0}, {5, 0}, {5, 0}, 0},      // a point on the segment
  };
  for (const Case& c : cases)
    EXPECT_EQ(CalculateSegmentsDistance(c.a, c.b, c.r, c.s), c.distance)
        << c.r.x << "," << c.r.y << "-" << c.s.x << "," << c.s.y;
}

TEST(VecTools, SegmentInRect) {
  // The borders belong to the rectangle: a segment running along x = 5 has its full 20 - 5 = 15
  // inside.
  const CImageRect r{5, 5, 20, 20};
  struct Case {
    CImagePoint p, q;
    int length;
    bool meets;
  };
  const Case cases[] = {
      {{0, 0}, {10, 10}, 7, true},
      {{10, 10}, {0, 0}, 7, true},
      {{0, 0}, {5, 5}, 0, true},       // touches a corner only
      {{5, 0}, {5, 30}, 15, true},     // vertical on the border
      {{0, 7}, {8, 7}, 3, true},       // horizontal
      {{0, 21}, {30, 21}, 0, false},   // below
      {{10, 0}, {30, 12}, 2, true},    // enters at the top, leaves at the right
      {{0, 30}, {30, 0}, 14, true},    // diagonal across
      {{0, 4}, {4, 0}, 0, false},      // misses the corner
  };
  for (const Case& c : cases) {
    // A length of 0 does not mean a miss. Touching the corner (5, 5) gives length 0 and still
    // meets the rectangle, which is why both functions are checked on each case.
    EXPECT_EQ(VecTools::SegmentLengthInRect(r, c.p, c.q), c.length) << c.p.x << "," << c.p.y;
    EXPECT_EQ(VecTools::SegmentIntersectsRect(r, c.p, c.q), c.meets) << c.p.x << "," << c.p.y;
  }
}

// The projection is the length from the start point times the cosine of the angle to the given
// direction, so points behind the start come out negative: (13, 4) is 10 away at 0 degrees, which
// gives -10 along 180.
TEST(VecTools, SignedProjection) {
  struct {
    CImagePoint p;
    TDirection d;
    Corv::i32 expected;
  } cases[] = {
      {{8, 4}, 0, 5},     // length 5 at 0 degrees
      {{-1, 4}, 0, -4},   // behind the start
      {{3, 11}, 90, 7},   // along +y
      {{6, 4}, 90, 0},    // square to the direction
      {{13, 4}, 180, -10},
      {{8, 7}, 0, 5},     // length 6 at 31 degrees: 5.14
      {{8, 7}, 720, 5},   // directions outside one turn read as their equivalent
  };
  const CImagePoint a{3, 4};
  // A point equal to the start projects to 0, although it has no direction of its own.
  EXPECT_EQ(SignedProjection(a, a, 45), 0);
  for (const auto& c : cases) {
    EXPECT_EQ(SignedProjection(a, c.p, c.d), c.expected) << c.p.x << "," << c.p.y << " " << c.d;
  }
}

} // namespace
