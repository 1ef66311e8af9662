#include "Scriptor/Scriptor/HandprintedMonospaceLine.h"

#include "Scriptor/Scriptor/LineFactory.h"
#include "Scriptor/Scriptor/PageStatistics.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Support::DenseBitmap;

constexpr int kXHeight = 20;
constexpr int kBaseline = 34;

// A comb field of cells `pitch` wide from column 10, 40 rows high: each
// written cell holds a box glyph `glyph` columns wide in its middle, with
// strokes three pixels thick over rows 14..33. The glyphs of the cells
// listed in `wider` reach further right by the columns given.
CRLEImage CombField(const std::vector<bool>& written, int pitch, int glyph,
                    const std::vector<std::pair<int, int>>& wider = {}) {
  DenseBitmap b(20 + pitch * static_cast<int>(written.size()), 40);
  for (int c = 0; c < static_cast<int>(written.size()); ++c) {
    if (!written[c]) continue;
    const int left = 10 + pitch * c + (pitch - glyph) / 2;
    int right = left + glyph;
    for (auto [cell, extra] : wider)
      if (cell == c) right += extra;
    for (int y = kBaseline - kXHeight; y < kBaseline; ++y)
      for (int x = left; x < right; ++x) {
        const bool edge = x < left + 3 || x >= right - 3 || y < kBaseline - kXHeight + 3 || y >= kBaseline - 3;
        if (edge) b.Set(x, y);
      }
  }
  return b.ToImage();
}

CLineDescription Description(const CRLEImage& image, Corv::i32 pitch = -1) {
  CLineDescription d;
  d.XHeight = kXHeight;
  d.BaselineRow = kBaseline;
  d.Width = image.GetWidth();
  d.Height = image.GetHeight();
  d.Resolution = 300;
  d.GridValue = pitch;
  d.Flags = LINE_DESCRIPTION_MADE;
  return d;
}

const CHandprintedMonospaceLine& AsComb(const Corv::CPtr<CLine>& line) {
  const auto* comb = dynamic_cast<const CHandprintedMonospaceLine*>(line.get());
  if (!comb) throw std::runtime_error("not a comb line");
  return *comb;
}

} // namespace

TEST(HandprintedMonospaceLine, CombFieldWithEmptyCells) {
  const std::vector<bool> written = {true, true, false, true, true, false, true, true};
  const CRLEImage image = CombField(written, 30, 20);
  // The description pitch searches 29..31. Periods that put every grid line
  // well inside the gaps score alike and the largest of them wins, so the
  // pitch may come out a pixel high.
  CPageStatistics statistics;
  CPageStatisticsScope scope(&statistics);
  Corv::CPtr<CLine> line = CreateLine(image, Description(image, 30), LINE_COMB_REQUESTED, 0, 0);
  const CHandprintedMonospaceLine& comb = AsComb(line);
  EXPECT_EQ(line->LineFlags(), LINE_COMB_REQUESTED | LINE_MONOSPACE);
  EXPECT_NEAR(comb.GetFinder()->GetBestPeriod().ToDouble(), 30.0, 1.0);
  const Corv::i32 pitch = comb.GetPitch();
  EXPECT_NEAR(pitch, 30, 1);
  EXPECT_EQ(comb.GetMaxCharacterWidth(), 3 * pitch / 2);
  EXPECT_EQ(line->GetSpaceLimitHigh(), 3 * pitch / 2);
  EXPECT_EQ(line->GetSpaceLimitLow(), 9 * pitch / 10);
  EXPECT_EQ(comb.GetCellMargin(), pitch / 5);
  // Gaps: margin, 5 between characters (two over an empty cell), margin.
  const CGapFinder& gaps = *line->GetGaps();
  ASSERT_EQ(gaps.GetGapCount(), 7);
  const Corv::i32 kinds[] = {0, 1, 0, 1, 0, 1, 0};
  for (Corv::i32 i = 0; i < 7; ++i) {
    EXPECT_EQ(gaps[i].Kind, kinds[i]) << i;
    EXPECT_EQ(gaps[i].Flags & 0xF, 0x5u) << i;
  }
  // Both spaces are wider than 1.8 x-heights, which bounds each.
  ASSERT_GT(gaps[2].Extent(), 36);
  EXPECT_EQ(line->GetMeanSpaceWidth(), 36);
  // Six x-heights of ink: the pitch is remembered per dot, and a later
  // field without a description pitch searches around it.
  EXPECT_EQ(statistics.RememberedPitch, comb.GetFinder()->GetBestPeriod() / 300);
  const Corv::rational remembered = comb.GetFinder()->GetBestPeriod();
  Corv::CPtr<CLine> next = CreateLine(image, Description(image), LINE_COMB_REQUESTED, 0, 0);
  const CGapsPeriodFinder& around = *AsComb(next).GetFinder();
  EXPECT_EQ(around.GetMinPeriod(), remembered * Corv::rational::make(9, 10));
  EXPECT_EQ(around.GetMaxPeriod(), remembered * Corv::rational::make(11, 10));
  EXPECT_GE(around.GetBestScore(), 850);
  EXPECT_NEAR(next->GetPitch(), 30, 2);
}

TEST(HandprintedMonospaceLine, PitchSetsLimitsMarginAndNarrowGaps) {
  // Cells of 24 with glyphs of 20: the gaps between glyphs are 4 wide, but
  // 2 after the glyph of cell 2 and 3 after that of cell 5.
  const CRLEImage image = CombField(std::vector<bool>(8, true), 24, 20, {{2, 2}, {5, 1}});
  Corv::CPtr<CLine> line = CreateLine(image, Description(image, 24), LINE_COMB_REQUESTED, 0, 0);
  const CHandprintedMonospaceLine& comb = AsComb(line);
  EXPECT_EQ(comb.GetPitch(), 24);
  EXPECT_EQ(line->GetSpaceLimitHigh(), 36);
  EXPECT_EQ(line->GetSpaceLimitLow(), 21);
  EXPECT_EQ(comb.GetCellMargin(), 4);
  EXPECT_EQ(comb.GetMaxCharacterWidth(), 36);
  // Below the narrow limit of 3 a gap is narrow (kind 2).
  const CGapFinder& gaps = *line->GetGaps();
  ASSERT_EQ(gaps.GetGapCount(), 9);
  for (Corv::i32 i = 1; i < 8; ++i) EXPECT_EQ(gaps[i].Kind, i == 3 ? 2 : 1) << i;
  EXPECT_EQ(line->GetMeanSpaceWidth(), -1);
}

TEST(HandprintedMonospaceLine, ConstructorNeedsTheMonospaceFlag) {
  const CRLEImage image = CombField({true, true}, 30, 20);
  EXPECT_EQ(Support::InternalErrorOf([&] { CHandprintedMonospaceLine(image, Description(image), 0, 0, 0); }),
            std::make_pair(std::string("Scriptor/HandprintedMonospaceLine"), 35));
}

TEST(HandprintedMonospaceLine, HandprintFieldsOfManyPitches) {
  // Hand-print-like characters in cells of 20..36 pixels, about a quarter of
  // the cells empty, the cell grid known from the description.
  for (int seed = 0; seed < 24; ++seed) {
    std::mt19937 rng(seed);
    const int pitch = 20 + seed % 17;
    std::vector<int> lefts;
    for (int i = 0; i < 8; ++i)
      if (rng() % 4) lefts.push_back(10 + pitch * i + static_cast<int>(rng() % 4));
    const CRLEImage image = Support::HandwrittenLine(rng, 20 + 9 * pitch, 50, pitch - 4, lefts);
    CLineDescription d = Description(image, pitch);
    d.XHeight = (pitch - 4) * 3 / 4;
    d.BaselineRow = 10 + (pitch - 4) * 58 / 64;
    CPageStatistics statistics;
    CPageStatisticsScope scope(&statistics);
    Corv::CPtr<CLine> line = CreateLine(image, d, LINE_COMB_REQUESTED, 0, 0);
    ASSERT_NE(line->GetPitch(), -1) << seed;
    EXPECT_NEAR(line->GetPitch(), pitch, 2) << seed;
  }
}
