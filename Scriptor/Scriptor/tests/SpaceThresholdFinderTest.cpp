/*
 * Checks the search for the gap width that separates spaces from gaps between letters. Helpers
 * turn a list of widths into the division points the finder takes, and one test feeds it a
 * fragment instead. The finder counts widths in a histogram and looks for an empty valley between
 * the narrow and the wide gaps; Find must succeed before the threshold is read.
 */
#include "Scriptor/Scriptor/SpaceThresholdFinder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A division whose inner points have the given widths, 10 columns of ink apart.
std::vector<CGapRecord> Division(const std::vector<int>& widths) {
  std::vector<CGapRecord> points;
  int x = 0;
  // The first and last points have no width and mark the ends of the line. Widths {2, 3} give
  // points at 0, 10 to 12, 22 to 25, and 35.
  points.push_back({0, 0, 0, 0, 0, 0, 0});
  for (int w : widths) {
    x += 10;
    points.push_back({static_cast<Corv::i16>(x), static_cast<Corv::i16>(x + w), static_cast<Corv::i16>(w), 0, 0, 0, 0});
    x += w;
  }
  points.push_back({static_cast<Corv::i16>(x + 10), static_cast<Corv::i16>(x + 10), 0, 0, 0, 0, 0});
  return points;
}

CSpaceThresholdFinder Finder(const std::vector<int>& widths, Corv::rational resolution = 300) {
  // The points end with this function, so the finder must take what it needs from them in its
  // constructor.
  const std::vector<CGapRecord> points = Division(widths);
  return CSpaceThresholdFinder(points.data(), static_cast<Corv::i32>(points.size()), 20, resolution);
}

const std::vector<int> kNarrow = {2, 3, 4, 5, 3, 4, 2, 5, 3, 4, 2, 3};

} // namespace

TEST(SpaceThresholdFinderTest, ValleyBetweenLetterGapsAndSpaces) {
  std::vector<int> widths = kNarrow;
  widths.insert(widths.end(), {24, 25, 24, 26});
  CSpaceThresholdFinder finder = Finder(widths);
  ASSERT_TRUE(finder.Find());
  // The truncated geometric mean of the valley 6..24.
  EXPECT_EQ(finder.GetValleyStart(), 6);
  EXPECT_EQ(finder.GetValleyEnd(), 24);
  EXPECT_EQ(finder.GetThreshold(), 12);
  EXPECT_EQ(finder.GetLowerThreshold(), 12);
  EXPECT_TRUE(finder.GetFlags() & CSpaceThresholdFinder::FOUND);

  // A valley from 5 to 21 gives 10.
  std::vector<int> lower = {2, 3, 4, 3, 4, 2, 3, 4, 2, 3, 4, 2, 21, 22, 21, 22};
  CSpaceThresholdFinder second = Finder(lower);
  ASSERT_TRUE(second.Find());
  // The root of 5 * 21 = 105 is about 10.2, cut to 10.
  EXPECT_EQ(second.GetThreshold(), 10);
}

TEST(SpaceThresholdFinderTest, TooFewGapsGiveNoThreshold) {
  // 5 narrow and 4 wide gaps make 9, too few, although the valley is as clear as with the 16
  // above.
  std::vector<int> widths(kNarrow.begin(), kNarrow.begin() + 5);
  widths.insert(widths.end(), {24, 25, 24, 26});
  EXPECT_FALSE(Finder(widths).Find());
}

TEST(SpaceThresholdFinderTest, EvenWidthsFillTheOddBins) {
  CSpaceThresholdFinder finder = Finder({2, 2, 4, 4, 6, 6, 8, 8, 10, 10});
  const Corv::CArray<Corv::i32>& h = finder.Histogram();
  // Each odd bin takes the count of the even bin below it, so bin 3 holds the 2 gaps of width 2.
  // Otherwise the gaps between even widths would look like valleys.
  for (int bin = 1; bin <= 11; bin += 2) EXPECT_EQ(h[bin], h[bin - 1]) << bin;
  EXPECT_EQ(h[3], 2);
}

TEST(SpaceThresholdFinderTest, BinLimitFromResolution) {
  // round(10 * 20 / 150) - 1 = 0; round(200 / 10) - 1 = 19; no resolution: 0.
  EXPECT_EQ(Finder(kNarrow, 150).GetBinLimit(), 0);
  EXPECT_EQ(Finder(kNarrow, 10).GetBinLimit(), 19);
  EXPECT_EQ(Finder(kNarrow, 0).GetBinLimit(), 0);
  // A negative resolution counts as none, so the formula is not applied.
  EXPECT_EQ(Finder(kNarrow, -5).GetBinLimit(), 0);
}

TEST(SpaceThresholdFinderTest, FragmentInput) {
  CSpaceFragmentInput fragment;
  fragment.Resolution = 300;
  fragment.XHeight = 20;
  for (int w : kNarrow) fragment.CutGapWidths.Add(w);
  // With the closing gap of 0 there are 17 gaps, one for each of the 17 pieces.
  for (int w : {24, 25, 24, 26, 0}) fragment.CutGapWidths.Add(w);
  for (int i = 0; i < 17; ++i) fragment.PieceWidths.Add(10);
  CSpaceThresholdFinder finder(&fragment);
  // Compared as a whole before the search, so FOUND is not yet set.
  EXPECT_EQ(finder.GetFlags(), CSpaceThresholdFinder::FROM_FRAGMENT);
  ASSERT_TRUE(finder.Find());
  EXPECT_EQ(finder.GetThreshold(), 12);
}
