#include "Scriptor/LineFrag/GRAPHBND.h"

#include "Scriptor/Scriptor/Line.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"
#include "support/VectorLineFixtures.h"

#include <gtest/gtest.h>

#include <array>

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

// A line of the ink with h 20, baseline 30 and the zone rows 12 and 35,
// its gaps built.
Corv::CPtr<CLine> ZonedLine(const Support::DenseBitmap& ink) {
  CLineDescription d = Support::VectorLineDescription(20, 30);
  d.ZoneTop = 12;
  d.ZoneBottom = 35;
  Corv::CPtr<CLine> line(new CLine(ink.ToImage(), d, 0, 0));
  line->CreateDivision();
  return line;
}

// The piece between gaps first and end, cut whole.
bool IsGarbageBetween(const CLine& line, i32 first, i32 end) {
  CGraphBound left(line), right(line);
  left.MoveTo(first);
  right.MoveTo(end);
  const CBoundPiece piece = left.ExtractImage(right, false, false, 0x7FFFFFFF, -1);
  EXPECT_TRUE(piece.Image.GetImage());
  const bool garbage = left.IsGarbage(piece, right);
  EXPECT_EQ(!left.ExtractImage(right, false, true, 0x7FFFFFFF, -1).Image.GetImage(), garbage);
  return garbage;
}

TEST(GraphBound, GarbagePieces) {
  struct Case {
    const char* name;
    std::vector<std::array<double, 4>> strokes;
    double radius;
    bool garbage;
  };
  const std::vector<Case> cases = {
      // One pixel wide in front of a second gap a third of h wide, or narrower.
      {"speck before a wide gap", {{5, 10, 5, 30}, {20, 10, 20, 30}}, 0.5, true},
      {"speck before a narrow gap", {{5, 10, 5, 30}, {10, 10, 10, 30}}, 0.5, false},
      // A flat stroke above the upper limit, and one in the body.
      {"underline of the line above", {{5, 10, 5, 30}, {20, 2, 50, 2}, {65, 10, 65, 30}}, 1.0, true},
      {"bar in the body", {{5, 10, 5, 30}, {20, 21, 50, 21}, {65, 10, 65, 30}}, 1.0, false},
  };
  for (const Case& c : cases) {
    Support::DenseBitmap ink(100, 40);
    for (const auto& s : c.strokes) Support::DrawStroke(ink, s[0], s[1], s[2], s[3], c.radius);
    auto line = ZonedLine(ink);
    const bool speck = c.strokes.size() == 2;
    EXPECT_EQ(IsGarbageBetween(*line, speck ? 0 : 1, speck ? 1 : 2), c.garbage) << c.name;
  }
}

TEST(GraphBound, WeightIsThePiecesOwn) {
  // A 2 x 2 dot between two strokes weighs little; a metrics calculation of
  // a large image between cutting and weighing changes nothing.
  Support::DenseBitmap ink(100, 40);
  Support::DrawStroke(ink, 20, 10, 20, 30, 1.5);
  Support::DrawStroke(ink, 70, 10, 70, 30, 1.5);
  for (int x : {44, 45})
    for (int y : {20, 21}) ink.Set(x, y);
  Support::CFixedGapsLine line(ink.ToImage(), Support::VectorLineDescription(20, 30), 15);
  ASSERT_TRUE(line.Prepare());
  ASSERT_EQ(line.GetGaps()->GetGapCount(), 4);
  CGraphBound left(line), right(line);
  left.MoveTo(1);
  right.MoveTo(2);
  const CBoundPiece piece = left.ExtractImage(right, false, false, 0x7FFFFFFF, -1);
  ASSERT_TRUE(piece.Image.GetImage());
  EXPECT_EQ(piece.Total, 4);
  EXPECT_TRUE(left.IsGarbage(piece, right));
  Support::DenseBitmap block(30, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) block.Set(x, y);
  const CImageWithMetrics other(block.ToImage(), Corv::CRect{0, 0, 30, 30}, 25, 20, 0x7FFFFFFF, -1);
  ASSERT_EQ(CImageWithMetrics::LastCalculation().Total(), 900);
  EXPECT_TRUE(left.IsGarbage(piece, right));
}

TEST(GraphBound, DistanceToInterval) {
  struct Case {
    i32 x, a, b, distance;
  };
  for (const Case& c : {Case{5, 10, 20, 5}, Case{15, 10, 20, 0}, Case{26, 10, 20, 6}, Case{10, 10, 20, 0}})
    EXPECT_EQ(CGraphBound::DistanceToInterval(c.x, c.a, c.b), c.distance) << c.x;
}

} // namespace
