#include "Scriptor/Scriptor/BaselineAdjuster.h"
#include "Scriptor/Scriptor/Line.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using Support::MakeImage;
using Support::RunList;

namespace {

CLineDescription Description(Corv::i32 xHeight, Corv::i32 baseline) {
  CLineDescription d;
  d.XHeight = xHeight;
  d.BaselineRow = baseline;
  d.Flags = LINE_DESCRIPTION_MADE;
  return d;
}

// Twelve hollow letters of x-height 16 standing on row 30 (ink to row 29),
// with an ascender on every third letter; 40 rows.
CRLEImage Letters() {
  std::vector<RunList> rows(40);
  for (int i = 0; i < 12; ++i) {
    const int left = 4 + 16 * i;
    const int top = i % 3 == 0 ? 4 : 14;
    for (int y = top; y < 30; ++y) {
      if (y < 16 || y >= 28)
        rows[y].emplace_back(left, left + 10);
      else {
        rows[y].emplace_back(left, left + 2);
        rows[y].emplace_back(left + 8, left + 10);
      }
    }
  }
  return MakeImage(200, rows);
}

std::vector<CRLERowProfile> Runs(const std::vector<Corv::i32>& runs) {
  std::vector<CRLERowProfile> p;
  for (Corv::i32 r : runs) p.push_back({0, 0, r, r});
  return p;
}

} // namespace

TEST(BaselineAdjusterTest, LineGetsItsBaselineBack) {
  // Without the whole-image fallback only the stretch of letters can answer.
  for (Corv::i32 given : {24, 30}) {
    CLineDescription d = Description(16, given);
    d.Flags = 0;
    CLine line(Letters(), d, 0, 0);
    line.CreateDivision();
    line.AdjustBaseline();
    EXPECT_TRUE(line.IsBaselineAdjusted());
    EXPECT_EQ(line.GetBaselineRow(), 30) << given;
  }
  // A blank line has a single gap: no stretch, and the whole image has no runs.
  CLine blank(MakeImage(200, std::vector<RunList>(40)), Description(16, 24), 0, 0);
  blank.CreateDivision();
  blank.AdjustBaseline();
  EXPECT_EQ(blank.GetBaselineRow(), 24);
  // Without gaps there is no stretch to search.
  CLine undivided(Letters(), Description(16, 24), 0, 0);
  EXPECT_EQ(Support::InternalErrorOf([&] { undivided.AdjustBaseline(); }),
            std::make_pair(std::string("Scriptor/BLINEADJ"), 138));
}

TEST(BaselineAdjusterTest, WholeImageMeasure) {
  const CRLEImage image = Letters();
  CBaselineAdjuster adjuster(&image, nullptr, 16, 24);
  EXPECT_EQ(adjuster.Calculate(), 30);
}

TEST(BaselineAdjusterTest, FilterDepthsAndSteps) {
  EXPECT_EQ(CBaselineAdjuster::FilterSteps(CBaselineAdjuster::FilterDepth(47), 100), (std::vector<Corv::i32>{1}));
  EXPECT_EQ(CBaselineAdjuster::FilterSteps(CBaselineAdjuster::FilterDepth(96), 100),
            (std::vector<Corv::i32>{1, 2, 1, 4, 1, 2, 1}));
  // Too few rows for the wider steps.
  EXPECT_EQ(CBaselineAdjuster::FilterSteps(4, 5), (std::vector<Corv::i32>{1, 2, 1}));

  const CRLEImage image = Letters();
  CBaselineAdjuster adjuster(&image, nullptr, 16, 24);
  const std::vector<CRLERowProfile> peak = Runs({5, 5, 5, 5, 5, 0, 9, 0, 0});
  adjuster.SetProfile(peak.data(), static_cast<Corv::i32>(peak.size()));
  EXPECT_EQ(adjuster.FindBaseRow(), 7);
  // The filter flattens the one-row peak below the letters.
  adjuster.Smooth(1);
  EXPECT_EQ(adjuster.FindBaseRow(), 5);
}

TEST(BaselineAdjusterTest, BaseRowAndRefine) {
  const CRLEImage image = Letters();
  CBaselineAdjuster adjuster(&image, nullptr, 10, 30);
  std::vector<Corv::i32> runs(40, 1);
  for (int y = 10; y <= 30; ++y) runs[y] = 10;
  std::vector<CRLERowProfile> profile = Runs(runs);
  adjuster.SetProfile(profile.data(), 40);
  EXPECT_EQ(adjuster.FindBaseRow(), 31);

  // The sharpest drop of the black count two rows down wins.
  std::vector<CRLERowProfile> black = Runs({9, 9, 9, 9, 9, 9, 9, 2, 1, 1});
  adjuster.SetProfile(black.data(), 10);
  EXPECT_EQ(adjuster.Refine(9, 9), 8);
  // Rows 0 and 1 have nothing two rows above them.
  adjuster.SetProfile(black.data(), 1);
  EXPECT_EQ(adjuster.Refine(1, 5), 1);
  EXPECT_EQ(adjuster.Refine(0, 5), 0);
}
