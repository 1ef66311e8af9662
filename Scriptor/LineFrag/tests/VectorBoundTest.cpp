#include "Scriptor/LineFrag/VectorBound.h"

#include "Scriptor/Scriptor/VectorLine.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"
#include "support/VectorLineFixtures.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Corv::i32;
using Support::DenseBitmap;
using TLimits = CVectorBound::TLimits;

TLimits Limits(std::initializer_list<i32> values) {
  TLimits out;
  for (i32 v : values) out.Add(v);
  return out;
}
TLimits Same(i32 rows, i32 v) {
  TLimits out;
  for (i32 y = 0; y < rows; ++y) out.Add(v);
  return out;
}

struct PathCase {
  const char* name;
  std::vector<std::string> picture;
  TLimits left, right;
  i32 center;
  bool crossing;
  bool ok;
  std::vector<i32> x; // the expected column per row
};

TEST(VectorBound, PathThroughTheCorridor) {
  const std::vector<PathCase> cases = {
      // The white gaps of rows 0 and 1 do not overlap, but the ink between
      // them does not touch: the rows connect where they were placed.
      {"diagonal white passage",
       {"##.......####",
        "#####.....###"},
       Same(2, 1), Same(2, 11), 6, false, true, {9, 10}},
      // One run covers the corridor of row 1: a crossing cut goes through
      // the middle of it, a clean cut fails. The row below the ink goes on
      // in the white that lies right of the ink's column.
      {"covered corridor, crossing",
       {"##.....##",
        "#########",
        "##.....##"},
       Same(3, 2), Same(3, 6), 4, true, true, {7, 4, 7}},
      {"covered corridor, clean", {"##.....##", "#########", "##.....##"}, Same(3, 2), Same(3, 6), 4, false, false, {}},
      // A row inside ink below a row inside ink takes the column above,
      // clamped to [L + 1, R] (to L when the column lies left of L).
      {"ink below ink, inside",
       {"#########",
        "#########"},
       Limits({3, 3}), Limits({5, 8}), 4, true, true, {4, 4}},
      {"ink below ink, left of L",
       {"#########",
        "#########"},
       Limits({1, 6}), Limits({3, 8}), 2, true, true, {3, 6}},
      // White rows that connect only by moving a row to another gap.
      {"moved to the gap that connects",
       {"####.....",
        "#####.###",
        ".....####"},
       Same(3, 0), Same(3, 8), 4, true, true, {0, 0, 5}},
      // Two white rows whose gaps are split by touching ink: a clean cut
      // fails, a crossing cut keeps the positions found.
      {"no white connection, clean",
       {"#...#####",
        "#####...#"},
       Same(2, 1), Same(2, 7), 4, false, false, {}},
      {"no white connection, crossing",
       {"#...#####",
        "#####...#"},
       Same(2, 1), Same(2, 7), 4, true, true, {4, 8}},
  };
  for (const PathCase& c : cases) {
    const CRLEImage image = Support::MakeImageFromText(c.picture);
    CRLEBound bound(image);
    ASSERT_EQ(CVectorBound::BuildPath(image, c.left, c.right, c.center, c.crossing, bound), c.ok) << c.name;
    if (!c.ok) continue;
    const CRLEBoundRow* rows = bound.Body().GetRows();
    std::vector<i32> x;
    for (i32 y = 0; y < image.GetHeight(); ++y) x.push_back(rows[y].X);
    EXPECT_EQ(x, c.x) << c.name;
  }
}

// Vertical strokes at the columns, rows 10 to 30 of a 40-row line.
DenseBitmap Strokes(int width, const std::vector<int>& columns) {
  DenseBitmap ink(width, 40);
  for (int x : columns) Support::DrawStroke(ink, x, 10, x, 30, 1.5);
  return ink;
}

// The columns of row y left of the bound.
i32 LeftEnd(const CGraphBound& bound, i32 y) {
  const CRLEBoundRow& row = bound.Bound().Body().GetRows()[y];
  return row.X > row.Run->Start ? row.X : (row.Run - 1)->End;
}
i32 RightStart(const CGraphBound& bound, i32 y) { return bound.Bound().Body().GetRows()[y].X; }

// A prepared line of strokes at 20, 32, 44 and 100 (a space before the last).
struct StrokeLine {
  // narrow: every inner gap narrow.
  explicit StrokeLine(bool narrow = false)
      : image(Strokes(140, {20, 32, 44, 100}).ToImage()),
        line(image, Support::VectorLineDescription(20, 30), narrow ? 1000 : 15, 0, narrow ? 1000 : 2,
             narrow ? 1000 : 3) {
    EXPECT_TRUE(line.Prepare());
    EXPECT_EQ(line.GetDivision().GetPartCount(), 4);
  }
  CRLEImage image;
  Support::CFixedGapsLine line;
};

TEST(VectorBound, WhiteGapOfTheCut) {
  StrokeLine s;
  const CGapFinder& gaps = *s.line.GetGaps();
  ASSERT_EQ(gaps.GetGapCount(), 5);
  ASSERT_EQ(gaps[3].Kind, 0);
  ASSERT_EQ(gaps[1].Kind, 1);
  // The cut before the last stroke lies in the space.
  CGraphBound bound(s.line);
  ASSERT_TRUE(CVectorBound(s.line, 3).Calculate(bound, 140));
  EXPECT_EQ(bound.GetGapIndex(), 3);
  // A white interval widened over the character gaps still takes the space.
  CVectorCutPoint& cut = s.line.GetDivision().GetCut(3);
  cut.LeftLimit = gaps[1].Left - 1;
  CGraphBound wide(s.line);
  ASSERT_TRUE(CVectorBound(s.line, 3).Calculate(wide, 140));
  EXPECT_EQ(wide.GetGapIndex(), 3);
  EXPECT_EQ(Support::InternalErrorOf([&] { CVectorBound(s.line, -1); }),
            std::make_pair(std::string("LineFrag/VectorBound.h"), 44));
}

TEST(VectorBound, NarrowGapsThatTheLeftStrokesReach) {
  // Every inner gap narrow; the cut before the last stroke widened over all
  // of them. Its left strokes reach into the first two, so the bound takes
  // the third.
  StrokeLine s(true);
  const CGapFinder& gaps = *s.line.GetGaps();
  for (i32 g = 1; g <= 3; ++g) ASSERT_EQ(gaps[g].Kind, 2) << g;
  CVectorCutPoint& cut = s.line.GetDivision().GetCut(3);
  cut.LeftLimit = gaps[1].Left - 1;
  CGraphBound bound(s.line);
  ASSERT_TRUE(CVectorBound(s.line, 3).Calculate(bound, 140));
  EXPECT_EQ(bound.GetGapIndex(), 3);
  // With the third gap out of the cut's white interval the strokes reach
  // every candidate: the white-gap attempt fails and a path is built between
  // the strokes at 44 and 100.
  cut.RightLimit = gaps[2].Right;
  CGraphBound path(s.line);
  ASSERT_TRUE(CVectorBound(s.line, 3).Calculate(path, 140));
  for (i32 y = 10; y <= 30; ++y) {
    EXPECT_GE(LeftEnd(path, y), 46) << y;
    EXPECT_LE(RightStart(path, y), 99) << y;
  }
}

TEST(VectorBound, StrokesBetweenTwoCuts) {
  StrokeLine s;
  const CVectorBound from(s.line, 1), to(s.line, 3);
  const Corv::CPtr<CVectorImage> middle = from.ExtractVectorImage(to);
  ASSERT_TRUE(middle);
  EXPECT_EQ(middle->GetChainCount(), 2);
  EXPECT_EQ(middle->Rect().left, 32);
  EXPECT_EQ(middle->Rect().right, 44);
  EXPECT_EQ(middle->GetVertexCount(), 4);
  EXPECT_FALSE(from.ExtractVectorImage(from));
  EXPECT_EQ(Support::InternalErrorOf([&] { to.ExtractVectorImage(from); }),
            std::make_pair(std::string("LineFrag/VectorBound"), 671));
  // Separate strokes never meet; outer cuts have no range.
  for (i32 k : {0, 1, 4}) {
    i32 top = 0, bottom = 0;
    CVectorBound(s.line, k).GetMeetingRange(top, bottom);
    EXPECT_EQ(top, 32767) << k;
    EXPECT_EQ(bottom, -32768) << k;
  }
}

TEST(VectorBound, MeetingRowsOfJoinedParts) {
  // Two boxes sharing their middle side: two parts through a shared
  // stroke, meeting over the side's rows.
  DenseBitmap ink(100, 50);
  for (const auto& s : std::vector<std::array<int, 4>>{
           {25, 15, 55, 15}, {25, 35, 55, 35}, {25, 15, 25, 35}, {40, 15, 40, 35}, {55, 15, 55, 35}})
    Support::DrawStroke(ink, s[0], s[1], s[2], s[3], 1.5);
  Support::CFixedGapsLine line(ink.ToImage(), Support::VectorLineDescription(40, 40), 15);
  ASSERT_TRUE(line.Prepare());
  const CVectorImageDivision& d = line.GetDivision();
  ASSERT_EQ(d.GetPartCount(), 2);
  ASSERT_LE(d.GetCut(1).Class, CUT_SAME_COMPONENT);
  i32 top = 0, bottom = 0;
  CVectorBound(line, 1).GetMeetingRange(top, bottom);
  EXPECT_NEAR(top, 15, 2);
  EXPECT_NEAR(bottom, 35, 2);
}

TEST(VectorBound, FailedStraightCorridorFallsBackToTheWindingPath) {
  // Two strokes and a bar above them that is no part of the division: the
  // straight corridor between the strokes' rectangles meets the bar in one
  // run and fails; the winding path passes left of the bar.
  DenseBitmap ink = Strokes(100, {20, 60});
  Support::DrawStroke(ink, 18, 5, 62, 5, 1.5);
  const CRLEImage image = ink.ToImage();
  Support::CFixedGapsLine line(image, Support::VectorLineDescription(20, 30), 15);
  ASSERT_TRUE(line.Prepare());
  CVectorImageDivision& d = line.GetDivision();
  ASSERT_EQ(d.GetPartCount(), 3);
  // The left half of the bar taken out of the division, and no white
  // interval left at the cut.
  d.RemovePart(1);
  d.GetCut(1).RightLimit = d.GetCut(1).LeftLimit;
  CGraphBound bound(line);
  ASSERT_TRUE(CVectorBound(line, 1).Calculate(bound, 100));
  for (i32 y = 10; y <= 30; ++y) {
    EXPECT_GE(LeftEnd(bound, y), 22) << y;
    EXPECT_LE(RightStart(bound, y), 59) << y;
  }
}

} // namespace
