#include "Scriptor/LineFrag/GRAPHBND.h"

#include "Scriptor/Scriptor/Line.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

namespace {

using Corv::i32;
using Support::InternalErrorOf;

const std::string kSource = "LineFrag/GRAPHBND";

// A line of four vertical strokes 30 columns apart, its gaps built.
Corv::CPtr<CLine> StrokeLine() {
  Support::DenseBitmap ink(140, 40);
  for (int x : {20, 50, 80, 110}) Support::DrawStroke(ink, x, 10, x, 30, 1.5);
  CLineDescription d;
  d.XHeight = 20;
  d.BaselineRow = 30;
  d.Flags = LINE_DESCRIPTION_MADE;
  Corv::CPtr<CLine> line(new CLine(ink.ToImage(), d, 0, 0));
  line->CreateDivision();
  return line;
}

TEST(GraphBound, MovesOnlyForward) {
  auto line = StrokeLine();
  ASSERT_GE(line->GetGaps()->GetGapCount(), 4);
  CGraphBound bound(*line);
  EXPECT_EQ(bound.GetGapIndex(), 0);
  bound.MoveTo(2);
  EXPECT_EQ(bound.GetGapIndex(), 2);
  const CGapRecord& gap = bound.CurrentGap();
  EXPECT_LE(bound.Bound().Body().GetLeftLimit(), gap.Right);
  EXPECT_GE(bound.Bound().Body().GetRightLimit(), gap.Left);
  // The same gap again leaves a shared body alone.
  CGraphBound copy = bound;
  const CRLEBoundBody* shared = &copy.Bound().Body();
  copy.MoveTo(2);
  EXPECT_EQ(&copy.Bound().Body(), shared);
  EXPECT_EQ(&bound.Bound().Body(), shared);
  EXPECT_EQ(InternalErrorOf([&] { bound.MoveTo(1); }), std::make_pair(kSource, 40));
}

TEST(GraphBound, FollowsAnotherBoundToTheRight) {
  auto line = StrokeLine();
  CGraphBound left(*line), right(*line);
  right.MoveTo(3);
  left.MoveTo(1);
  left.MoveToBound(right);
  EXPECT_EQ(left.GetGapIndex(), 3);
  EXPECT_EQ(&left.Bound().Body(), &right.Bound().Body());
  CGraphBound first(*line);
  EXPECT_EQ(InternalErrorOf([&] { right.MoveToBound(first); }), std::make_pair(kSource, 60));
}

TEST(GraphBound, StraightAtAColumn) {
  auto line = StrokeLine();
  CGraphBound bound(*line);
  // Column 65 lies in the white between the second and third strokes.
  bound.MoveToColumn(65);
  EXPECT_LE(bound.CurrentGap().Left, 65);
  EXPECT_GE(bound.CurrentGap().Right, 65);
}

TEST(GraphBound, DistanceToInterval) {
  struct Case {
    i32 x, a, b, distance;
  };
  for (const Case& c : {Case{5, 10, 20, 5}, Case{15, 10, 20, 0}, Case{26, 10, 20, 6}, Case{10, 10, 20, 0}})
    EXPECT_EQ(CGraphBound::DistanceToInterval(c.x, c.a, c.b), c.distance) << c.x;
}

} // namespace
