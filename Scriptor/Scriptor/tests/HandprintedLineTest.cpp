#include "Scriptor/Scriptor/HandprintedLine.h"

#include "Scriptor/Scriptor/PageStatistics.h"

#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Support::DenseBitmap;

// Vertical bars 3 wide over rows 10..29 of a 36-row line (x-height 20,
// baseline 30), at the given left columns.
CRLEImage Bars(int width, const std::vector<int>& lefts) {
  DenseBitmap b(width, 36);
  for (int left : lefts)
    for (int y = 10; y < 30; ++y)
      for (int x = left; x < left + 3; ++x) b.Set(x, y);
  return b.ToImage();
}

CLineDescription Description(int width) {
  CLineDescription d;
  d.XHeight = 20;
  d.BaselineRow = 30;
  d.Width = width;
  d.Height = 36;
  d.Resolution = 1;
  d.Flags = LINE_DESCRIPTION_MADE;
  return d;
}

// Words of `letters` bars 3 wide with `gap` columns of white between
// them, words `space` apart, from column 10.
std::vector<int> Words(int words, int letters, int gap, int space) {
  std::vector<int> lefts;
  int x = 10;
  for (int w = 0; w < words; ++w) {
    for (int l = 0; l < letters; ++l) {
      lefts.push_back(x);
      x += 3 + gap;
    }
    x += space - gap;
  }
  return lefts;
}

} // namespace

TEST(HandprintedLine, LimitsFromTheLineStatistics) {
  // Two short bars: at most two x-heights of ink, so the limit is at least
  // three x-heights and the 20-column gap is no space.
  const CRLEImage shortLine = Bars(60, {10, 33});
  CHandprintedLine line(shortLine, Description(60), 0, 0, 0);
  ASSERT_TRUE(line.Prepare());
  EXPECT_EQ(line.GetSpaceLimitHigh(), 60);
  EXPECT_EQ(line.GetSpaceLimitLow(), 60);
  EXPECT_EQ((*line.GetGaps())[1].Kind, 1);
  EXPECT_EQ(line.GetMeanSpaceWidth(), -1);
}

TEST(HandprintedLine, LimitsFromTheGapHistogram) {
  // Eight words of four letters: 24 gaps of 4 and 7 spaces of 26 columns.
  const std::vector<int> lefts = Words(8, 4, 4, 26);
  const int width = lefts.back() + 13;
  CHandprintedLine line(Bars(width, lefts), Description(width), 0, 0, 0);
  ASSERT_TRUE(line.Prepare());
  EXPECT_GT(line.GetSpaceLimitHigh(), 4);
  EXPECT_LT(line.GetSpaceLimitHigh(), 26);
  const CGapFinder& gaps = *line.GetGaps();
  int spaces = 0;
  for (int i = 1; i < gaps.GetGapCount() - 1; ++i) spaces += gaps[i].Kind == 0;
  EXPECT_EQ(spaces, 7);
  EXPECT_EQ(line.GetMeanSpaceWidth(), 26);
}

TEST(HandprintedLine, RememberedPitchOnlyForCombFields) {
  const std::vector<int> lefts = Words(8, 4, 4, 26);
  const int width = lefts.back() + 13;
  CPageStatistics statistics;
  statistics.RememberedPitch = 20;
  CPageStatisticsScope scope(&statistics);
  CHandprintedLine field(Bars(width, lefts), Description(width), LINE_COMB_REQUESTED, 0, 0);
  ASSERT_TRUE(field.Prepare());
  EXPECT_EQ(field.GetSpaceLimitHigh(), 22);
  EXPECT_EQ(field.GetSpaceLimitLow(), 18);
  // A free line of no comb field does not read it.
  CHandprintedLine free(Bars(width, lefts), Description(width), 0, 0, 0);
  ASSERT_TRUE(free.Prepare());
  EXPECT_NE(free.GetSpaceLimitHigh(), 22);
}
