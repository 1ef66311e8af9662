#include "Shared/RecTools/GapFinder.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Support::MakeImage;
using Support::MakeImageFromText;
using Support::RunList;

namespace {

std::vector<std::pair<int, int>> Spans(const CGapFinder& f) {
  std::vector<std::pair<int, int>> spans;
  for (int i = 0; i < f.GetGapCount(); ++i) spans.emplace_back(f[i].Left, f[i].Right);
  return spans;
}

// A white passage two columns wide that moves one column right per row:
// its straight opening closes by rows - 3 columns.
CRLEImage LeaningCorridor(int rows) {
  std::vector<RunList> runs;
  for (int y = 0; y < rows; ++y) runs.push_back({{0, 5 + y}, {7 + y, 20}});
  return MakeImage(20, runs);
}

} // namespace

TEST(GapFinderTest, CorridorCases) {
  // Blank line: the one corridor becomes [0, width).
  CGapFinder blank(MakeImage(30, std::vector<RunList>(6)), 5, 10);
  blank.FindGaps();
  EXPECT_EQ(Spans(blank), (std::vector<std::pair<int, int>>{{0, 30}}));
  EXPECT_EQ(blank.CalculateBlackWidth(), 0);

  // Two letters with a white column between them.
  CGapFinder two(MakeImageFromText({"..##.##...", "..##.##...", "..#..##..."}), 2, 3);
  two.FindGaps();
  EXPECT_EQ(Spans(two), (std::vector<std::pair<int, int>>{{0, 2}, {4, 5}, {7, 10}}));
  EXPECT_EQ(two.CalculateBlackWidth(), 4);
}

TEST(GapFinderTest, LeaningCorridorNeedsTheLeanTolerance) {
  CGapFinder strict(LeaningCorridor(8), 7, 12);
  strict.SetMinWidth(4);
  strict.FindGaps();
  EXPECT_EQ(Spans(strict), (std::vector<std::pair<int, int>>{{0, 0}, {20, 20}}));

  CGapFinder lenient(LeaningCorridor(8), 7, 12);
  lenient.SetMinWidth(6);
  lenient.FindGaps();
  // Opening from the largest start (12) to the smallest end (7).
  EXPECT_EQ(Spans(lenient), (std::vector<std::pair<int, int>>{{0, 0}, {12, 7}, {20, 20}}));
  EXPECT_EQ(lenient.CalculateBlackWidth(), 20);

  // The passage forks in its last rows: two leaning corridors, {10, 7} and
  // {13, 7} (lean 6). The tolerance of 4 drops the second in the search;
  // with 6 it survives and is collapsed into the first, which leans less.
  std::vector<RunList> fork;
  for (int y = 0; y < 5; ++y) fork.push_back({{0, 5 + y}, {7 + y, 20}});
  fork.push_back({{0, 10}, {14, 20}});
  for (int y = 6; y < 8; ++y) fork.push_back({{0, 10}, {12, 13}, {15, 20}});
  for (int minWidth : {4, 6}) {
    CGapFinder forked(MakeImage(20, fork), 7, 12);
    forked.SetMinWidth(minWidth);
    ASSERT_TRUE(forked.FindWhiteCorridors());
    // The corridors of the search, up to the end record: both edges and one
    // or two leaning ones.
    int corridors = 0;
    while (forked.GetGaps()[corridors].RowStart != 32767) ++corridors;
    EXPECT_EQ(corridors, minWidth == 4 ? 3 : 4);
    forked.BuildGapsFromCorridors();
    EXPECT_EQ(Spans(forked), (std::vector<std::pair<int, int>>{{0, 0}, {10, 7}, {20, 20}})) << minWidth;
  }
}

TEST(GapFinderTest, OverflowFallsBackToProjection) {
  // 25 dots in one row of a line 3 x-heights long: capacity 20.
  std::string dots;
  for (int i = 0; i < 25; ++i) dots += "#.";
  dots += "..........";
  CGapFinder finder(MakeImageFromText({dots, std::string(60, '.')}), 1, 20);
  EXPECT_EQ(finder.GetMaxCorridors(), 20);
  EXPECT_FALSE(finder.FindWhiteCorridors());
  finder.FindGaps();
  ASSERT_EQ(finder.GetGapCount(), 26);
  EXPECT_EQ(finder[0].Left, 0);
  EXPECT_EQ(finder[0].Right, 0);
  EXPECT_EQ(finder[1].Left, 1);
  EXPECT_EQ(finder[1].Right, 2);
  EXPECT_EQ(finder[25].Left, 49);
  EXPECT_EQ(finder[25].Right, 60);
  EXPECT_EQ(finder[25].Width, 11);
}

TEST(GapFinderTest, OverlappingGapsAreAllBlack) {
  std::vector<CGapRecord> gaps(3);
  gaps[0] = {0, 5, 5, 0, 0, 0, 0};
  gaps[1] = {9, 7, -2, 0, 0, 0, 0};
  gaps[2] = {12, 10, -2, 0, 0, 0, 0};
  // Only the first gap is white: 10 - 0 - 5.
  EXPECT_EQ(CGapFinder::CalculateBlackWidth(gaps.data(), 3), 5);
  gaps[0].Right = 0;
  EXPECT_EQ(CGapFinder::CalculateBlackWidth(gaps.data(), 3), 10);
  // White wider than the span between the ends is no list of gaps.
  gaps[1] = {2, 9, 7, 0, 0, 0, 0};
  gaps[2] = {4, 8, 4, 0, 0, 0, 0};
  EXPECT_EQ(Support::InternalErrorOf([&] { CGapFinder::CalculateBlackWidth(gaps.data(), 3); }),
            std::make_pair(std::string("Shared/RecTools/GAPFIND"), 308));
}

TEST(GapFinderTest, PenWidth) {
  std::vector<RunList> rows;
  for (int i = 0; i < 50; ++i) rows.push_back({{1, 4}});
  for (int i = 0; i < 30; ++i) rows.push_back({{2, 6}});
  EXPECT_EQ(EstimatePenWidth(MakeImage(10, rows), 30), Corv::rational::make(27, 8));
  // Fewer short runs than the x-height: the fallback max(2, h / 10).
  EXPECT_EQ(EstimatePenWidth(MakeImage(10, {{{1, 4}}, {{1, 4}}}), 35), Corv::rational(3));
}
