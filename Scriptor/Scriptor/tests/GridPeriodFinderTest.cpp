#include "Scriptor/Scriptor/GridPeriodFinder.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using Corv::rational;

CGapRecord Point(int left, int right) {
  return {static_cast<Corv::i16>(left), static_cast<Corv::i16>(right), static_cast<Corv::i16>(right - left), 0, 0,
          0, 0};
}

// A comb field of 30-pixel cells from column 0; a character fills columns
// 8..22 of each written cell. The division has the margins and the gaps
// between neighbouring characters.
std::vector<CGapRecord> CombDivision(const std::vector<bool>& written) {
  std::vector<CGapRecord> points;
  int previousEnd = 0;
  for (int c = 0; c < static_cast<int>(written.size()); ++c)
    if (written[c]) {
      points.push_back(Point(previousEnd, 30 * c + 6));
      previousEnd = 30 * c + 24;
    }
  points.push_back(Point(previousEnd, 30 * static_cast<int>(written.size())));
  return points;
}

std::pair<std::string, int> Error(const char* source, int line) { return {source, line}; }

} // namespace

// True when x lies in one of the finder's gaps (a pixel of slack).
bool InWhite(const CGapsPeriodFinder& f, int x) {
  for (int i = 0; i < f.GetGapCount(); ++i)
    if (f.GetGap(i).Left - 1 <= x && x <= f.GetGap(i).Right + 1) return true;
  return false;
}

TEST(GridPeriodFinderTest, CombFieldWithEmptyCells) {
  const std::vector<CGapRecord> d = CombDivision({true, true, false, true, true, false, true, true});
  // Around a known pitch (mode 2), and over a wide range (mode 1).
  const std::pair<rational, rational> ranges[] = {{29, 31}, {20, 40}};
  for (const auto& [lo, hi] : ranges) {
    CGapsPeriodFinder finder(d.data(), static_cast<Corv::i32>(d.size()), rational::make(1, 10), 2, 20, 300);
    ASSERT_EQ(finder.GetGapCount(), 7);
    finder.SetMarkWide(false);
    finder.SetPeriodRange(lo, hi);
    ASSERT_TRUE(finder.FindPeriod(lo == 29 ? 2 : 1));
    EXPECT_GE(finder.GetBestScore(), 850);
    if (lo == 29) {
      EXPECT_NEAR(finder.GetBestPeriod().ToDouble(), 30.0, 1.0);
    }
    // Every boundary lies in white; an empty cell lies whole inside its gap.
    for (int k = 0; k < finder.GetCellCount(); ++k) EXPECT_TRUE(InWhite(finder, finder.GetCellBoundary(k))) << k;
    for (int emptyGap : {2, 4}) {
      const CGridGap& g = finder.GetGap(emptyGap);
      const int first = finder.FindFirstCellFrom(g.Left);
      ASSERT_GE(first, 0);
      EXPECT_LE(finder.GetCellBoundary(first + 1), g.Right) << emptyGap;
    }
    EXPECT_EQ(finder.FindFirstCellFrom(1000), -1);
    EXPECT_EQ(finder.FindLastCellUpTo(-50), -1);
    EXPECT_EQ(finder.FindLastCellUpTo(1000), finder.GetCellCount() - 1);
  }
}

TEST(GridPeriodFinderTest, EqualScoresTakeTheLargerPeriod) {
  // Periods 31.1 to 31.3 all put one line well inside each narrow gap and
  // two inside each empty cell's gap.
  const std::vector<CGapRecord> d = CombDivision({true, true, false, true, true, false, true, true});
  CGapsPeriodFinder finder(d.data(), static_cast<Corv::i32>(d.size()), rational::make(1, 10), 2, 20, 300);
  finder.SetMarkWide(false);
  finder.SetPeriodRange(rational::make(311, 10), rational::make(313, 10));
  ASSERT_TRUE(finder.FindPeriod(1));
  EXPECT_EQ(finder.GetBestScore(), 1000);
  EXPECT_EQ(finder.GetBestPeriod(), rational::make(313, 10));
}

TEST(GridPeriodFinderTest, RangeAndErrors) {
  const std::vector<CGridGap> three = {{0, 8, 0}, {22, 38, 0}, {52, 60, 0}};
  CGridPeriodFinder finder(three.data(), 3, 0, rational::make(1, 10));
  EXPECT_EQ(Support::InternalErrorOf([&] { finder.FindPeriod(1); }), Error("Scriptor/GridPeriodFinder", 164));
  finder.SetPeriodRange(rational::make(2, 5), rational::make(3, 10));
  EXPECT_EQ(finder.GetMinPeriod(), 1);
  EXPECT_EQ(finder.GetMaxPeriod(), 1);
  // Three gaps leave the whole-line segment too few: no period.
  finder.SetPeriodRange(20, 40);
  EXPECT_FALSE(finder.FindPeriod(1));
  EXPECT_FALSE(finder.IsFound());

  EXPECT_EQ(Support::InternalErrorOf([&] { CGridPeriodFinder(three.data(), 3, 0, 0); }),
            Error("Scriptor/GridPeriodFinder", 157));
  EXPECT_EQ(Support::InternalErrorOf([&] { CGridPeriodFinder(three.data(), 3, -1, 1); }),
            Error("Scriptor/GridPeriodFinder", 157));
  const std::vector<CGapRecord> d = CombDivision(std::vector<bool>(4, true));
  EXPECT_EQ(Support::InternalErrorOf([&] { CGapsPeriodFinder(d.data(), 5, 1, -1, 20, 300); }),
            Error("Scriptor/TYPEWRIT", 46));
}

TEST(GridPeriodFinderTest, UndefinedSegmentPhases) {
  constexpr Corv::i32 U = CGridPeriodFinder::UNDEFINED_PHASE;
  const std::vector<CGridGap> none;
  CGridPeriodFinder finder(none.data(), 0, 0, 1);
  const Corv::i32 two[] = {3, U, U, 5, 6, 7, 8, 9};
  finder.SetSegmentPhasesForTest(two, 8, 11);
  ASSERT_TRUE(finder.FillUndefinedPhases());
  EXPECT_EQ(finder.GetSegmentPhase(1), 3);
  EXPECT_EQ(finder.GetSegmentPhase(2), 3);
  const Corv::i32 three[] = {U, U, U, 5, 6, 7, 8, 9};
  finder.SetSegmentPhasesForTest(three, 8, 11);
  ASSERT_TRUE(finder.FillUndefinedPhases());
  EXPECT_EQ(finder.GetSegmentPhase(0), 11);
  // Nothing defined anywhere: no grid.
  const Corv::i32 all[] = {U, U};
  finder.SetSegmentPhasesForTest(all, 2, U);
  EXPECT_FALSE(finder.FillUndefinedPhases());
}
