#include "Scriptor/Scriptor/HandprintedMonospaceLine.h"

#include "Scriptor/Scriptor/LineFactory.h"
#include "Scriptor/Scriptor/PageStatistics.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Support::DenseBitmap;

constexpr int kXHeight = 20;
constexpr int kBaseline = 34;

// A comb field of cells `pitch` wide from column 10, 40 rows high: each
// written cell holds a box glyph `glyph` columns wide in its middle, with
// strokes three pixels thick over rows 14..33.
CRLEImage CombField(const std::vector<bool>& written, int pitch, int glyph) {
  DenseBitmap b(20 + pitch * static_cast<int>(written.size()), 40);
  for (int c = 0; c < static_cast<int>(written.size()); ++c) {
    if (!written[c]) continue;
    const int left = 10 + pitch * c + (pitch - glyph) / 2;
    for (int y = kBaseline - kXHeight; y < kBaseline; ++y)
      for (int x = left; x < left + glyph; ++x) {
        const bool edge = x < left + 3 || x >= left + glyph - 3 || y < kBaseline - kXHeight + 3 || y >= kBaseline - 3;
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
  for (Corv::i32 given : {30}) {
    CPageStatistics statistics;
    CPageStatisticsScope scope(&statistics);
    Corv::CPtr<CLine> line = CreateLine(image, Description(image, given), LINE_COMB_REQUESTED, 0, 0);
    const CHandprintedMonospaceLine& comb = AsComb(line);
    EXPECT_EQ(line->LineFlags(), LINE_COMB_REQUESTED | LINE_MONOSPACE);
    EXPECT_NEAR(comb.GetFinder()->GetBestPeriod().ToDouble(), 30.0, 1.0) << given;
    const Corv::i32 pitch = comb.GetPitch();
    EXPECT_NEAR(pitch, 30, 1) << given;
    EXPECT_EQ(comb.GetMaxCharacterWidth(), 3 * pitch / 2);
    EXPECT_EQ(line->GetSpaceLimitHigh(), 3 * pitch / 2);
    EXPECT_EQ(line->GetSpaceLimitLow(), 9 * pitch / 10);
    EXPECT_EQ(comb.GetCellMargin(), pitch / 5);
    // Gaps: margin, 5 between characters (two over an empty cell), margin.
    const CGapFinder& gaps = *line->GetGaps();
    ASSERT_EQ(gaps.GetGapCount(), 7);
    const Corv::i32 kinds[] = {0, 1, 0, 1, 0, 1, 0};
    for (Corv::i32 i = 0; i < 7; ++i) {
      EXPECT_EQ(gaps[i].Kind, kinds[i]) << given << " gap " << i;
      EXPECT_EQ(gaps[i].Flags & 0xF, 0x5u) << i;
    }
    // A line of at least six x-heights of ink remembers its pitch per dot.
    EXPECT_EQ(statistics.RememberedPitch, comb.GetFinder()->GetBestPeriod() / 300);
  }
}

TEST(HandprintedMonospaceLine, PitchSetsLimitsAndMargin) {
  // Cells of 24 with glyphs of 20: the gaps between glyphs are 4 wide.
  const CRLEImage image = CombField(std::vector<bool>(8, true), 24, 20);
  Corv::CPtr<CLine> line = CreateLine(image, Description(image, 24), LINE_COMB_REQUESTED, 0, 0);
  const CHandprintedMonospaceLine& comb = AsComb(line);
  EXPECT_EQ(comb.GetPitch(), 24);
  EXPECT_EQ(line->GetSpaceLimitHigh(), 36);
  EXPECT_EQ(line->GetSpaceLimitLow(), 21);
  EXPECT_EQ(comb.GetCellMargin(), 4);
  EXPECT_EQ(comb.GetMaxCharacterWidth(), 36);
  const CGapFinder& gaps = *line->GetGaps();
  for (Corv::i32 i = 1; i < gaps.GetGapCount() - 1; ++i) EXPECT_EQ(gaps[i].Kind, 1) << i;
  EXPECT_EQ(line->GetMeanSpaceWidth(), -1);
}

TEST(HandprintedMonospaceLine, ConstructorNeedsTheMonospaceFlag) {
  const CRLEImage image = CombField({true, true}, 30, 20);
  EXPECT_EQ(Support::InternalErrorOf([&] { CHandprintedMonospaceLine(image, Description(image), 0, 0, 0); }),
            std::make_pair(std::string("Scriptor/HandprintedMonospaceLine"), 35));
}
