#include "Scriptor/LineFrag/PreBound.h"

#include "Shared/RecTools/VectorImage.h"

#include "support/InternalErrorCheck.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Corv::i32;
using Support::InternalErrorOf;

const std::string kSource = "LineFrag/PreBound";

// A division of one part per polyline, in order.
struct Strokes {
  Corv::CPtr<CVectorImage> image;
  CVectorImageDivision division;

  explicit Strokes(const std::vector<std::vector<CImagePoint>>& chains) : image(Support::PolylineImage(chains)) {
    for (i32 c = 0; c < image->GetChainCount(); ++c) {
      division.AppendPart();
      division.AddChainToLast(image->GetChain(c));
    }
    image->EndEdit();
  }
};

TEST(PreBound, OverlappingRectanglesResolveToTheStrokes) {
  // Two parallel slanted strokes 6 columns apart over 31 rows.
  Strokes s({{{10, 30}, {20, 0}}, {{16, 30}, {26, 0}}});
  CPreBound bound(31, 1, s.division, 1);
  bound.AddLeftPart(0);
  bound.AddRightPart(1);
  for (i32 y = 0; y < 31; ++y) EXPECT_TRUE(bound.ResolveRow(y)) << y;
  Corv::CFastArray<i32, 100> left, right;
  bound.GetLimits(left, right);
  ASSERT_EQ(left.GetSize(), 31);
  for (i32 y = 0; y < 31; ++y) {
    // One column right of the left stroke; the right stroke's own column.
    EXPECT_EQ(left[y], 21 + static_cast<i32>(std::floor(-10.0 * y / 30))) << y;
    EXPECT_EQ(right[y], 26 + static_cast<i32>(std::ceil(-10.0 * y / 30))) << y;
  }
}

TEST(PreBound, CrossingStrokesFailWhereTheyCross) {
  Strokes s({{{10, 0}, {30, 30}}, {{30, 0}, {10, 30}}});
  CPreBound bound(31, 1, s.division, 1);
  bound.AddLeftPart(0);
  bound.AddRightPart(1);
  struct Case {
    i32 y;
    bool resolves;
  };
  // Row 16: left 21, right 20 (one column past is allowed); in row 17 the
  // left limit 22 lies two columns right of the right stroke's 19.
  for (const Case& c : {Case{0, true}, Case{16, true}, Case{17, false}, Case{30, false}})
    EXPECT_EQ(bound.ResolveRow(c.y), c.resolves) << c.y;
}

TEST(PreBound, RowWithOneSideEmpty) {
  // The left stroke in rows 0-10, the right one in rows 20-30: rows 0-10 have
  // no right ink. Clear of the cut, nothing is refined; a left part reaching
  // past the cut's right limit is.
  struct Case {
    i32 leftRight;
    bool refined;
  };
  for (const Case& c : {Case{15, false}, Case{25, true}}) {
    Strokes s({{{5, 0}, {c.leftRight, 10}}, {{20, 20}, {30, 30}}});
    CPreBound bound(31, 1, s.division, 1);
    bound.AddLeftPart(0);
    bound.AddRightPart(1);
    EXPECT_TRUE(bound.ResolveRow(5));
    EXPECT_EQ(bound.LeftRow(5).Exact != -1, c.refined) << c.leftRight;
  }
}

TEST(PreBound, ClampBoundsBothSides) {
  Strokes s({{{10, 0}, {12, 10}}, {{30, 0}, {32, 10}}});
  CPreBound bound(11, 2, s.division, 1);
  bound.AddLeftPart(0);
  bound.AddRightPart(1);
  bound.Clamp(5, 40);
  Corv::CFastArray<i32, 100> left, right;
  bound.GetLimits(left, right);
  EXPECT_EQ(left[0], 12);
  EXPECT_EQ(right[0], 30);
  EXPECT_EQ(InternalErrorOf([&] { bound.Clamp(5, 5); }), std::make_pair(kSource, 242));
  EXPECT_EQ(InternalErrorOf([&] { bound.Clamp(0, 11); }), std::make_pair(kSource, 246));
  EXPECT_EQ(InternalErrorOf([&] { bound.Clamp(31, 50); }), std::make_pair(kSource, 248));
}

} // namespace
