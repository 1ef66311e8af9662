/*
 * Checks the base line object: its metrics, the checks on them, the division into gaps, and the
 * stroke width. A new line knows only what its description gives, and the measured values hold
 * placeholders until the matching call has run. The mean space width needs CreateDivision first,
 * which may run once per line, and setting new space limits discards it. Broken rules show up as
 * internal errors, compared by source and number.
 */
#include "Scriptor/Scriptor/Line.h"

#include "support/InternalErrorCheck.h"
#include "support/LineDescriptionFixtures.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Support::MakeImage;
using Support::MakeImageFromText;
using Support::RunList;

namespace {

// Stands for a call that raised no internal error.
const std::pair<std::string, int> kNone{"", 0};

std::pair<std::string, int> Line(int n) { return {"Scriptor/LINE", n}; }

CLineDescription Description(Corv::i32 xHeight, Corv::i32 baseline, Corv::i32 width) {
  return Support::MadeLineDescription(xHeight, baseline, width);
}

} // namespace

TEST(LineTest, UnitFromXHeight) {
  // X-heights 12 and 20 share the unit 3, so small lines do not get a smaller one in proportion.
  const std::pair<int, int> cases[] = {{12, 3}, {28, 4}, {20, 3}, {60, 8}};
  for (auto [xHeight, unit] : cases) {
    CLine line(MakeImageFromText({"##"}), Description(xHeight, 1, 2), 0, 0);
    EXPECT_EQ(line.GetUnit(), unit) << xHeight;
    EXPECT_EQ(line.GetBaselineRow(), 1);
    EXPECT_EQ(line.GetSpaceLimitHigh(), xHeight);
    // -1 means not measured yet; a pen width of 0 says the same for the strokes.
    EXPECT_EQ(line.GetMeanSpaceWidth(), -1);
    EXPECT_EQ(line.GetPenWidth(), 0);
  }
}

TEST(LineTest, ConstructionAndSpaceLimitChecks) {
  const CRLEImage image = MakeImageFromText({"##"});
  EXPECT_EQ(Support::InternalErrorOf([&] { CLine(image, Description(0, 1, 2), 0, 0); }), Line(118));
  EXPECT_EQ(Support::InternalErrorOf([&] { CLine(image, Description(5, 0, 2), 0, 0); }), Line(118));

  CLine first(image, Description(5, 1, 2), 0, 0);
  CLine second(image, Description(5, 1, 2), 0, 1);
  // Only the difference is compared, because the counter goes on across all lines made in the
  // process.
  EXPECT_EQ(second.GetSerialNumber(), first.GetSerialNumber() + 1);
  EXPECT_EQ(second.Mirrored(), 1);
  EXPECT_EQ(second.GetAlphabet(), 1);

  // The upper limit comes first and may not be below the lower one; a negative lower limit is
  // refused as well.
  EXPECT_EQ(Support::InternalErrorOf([&] { first.SetSpaceLimits(10, 12); }), Line(185));
  EXPECT_EQ(Support::InternalErrorOf([&] { first.SetSpaceLimits(3, -1); }), Line(185));
  EXPECT_EQ(Support::InternalErrorOf([&] { first.SetSpaceLimits(12, 10); }), kNone);
  EXPECT_EQ(first.GetSpaceLimitHigh(), 12);
  EXPECT_EQ(first.GetSpaceLimitLow(), 10);
}

TEST(LineTest, DivisionMarksTheEndsAndMeasuresSpaces) {
  // x-height 10: spaces count at most 18 columns.
  std::string row = "##.....##" + std::string(40, '.') + "##";
  CLine line(MakeImageFromText({row, row}), Description(10, 1, 51), 0, 0);
  line.CreateDivision();
  const CGapFinder& g = *line.GetGaps();
  ASSERT_EQ(g.GetGapCount(), 4);
  // The first and last gaps are the ends of the line. Both carry the flags 0x5 and are left out of
  // the mean, which uses only the inner gaps of 5 and 40 columns.
  EXPECT_EQ(g[0].Flags, 0x5u);
  EXPECT_EQ(g[3].Flags, 0x5u);
  line.CalculateMeanSpaceWidth();
  EXPECT_EQ(line.GetMeanSpaceWidth(), 12); // (5 + 18) / 2, halves away from zero
  line.SetSpaceLimits(12, 10);
  EXPECT_EQ(line.GetMeanSpaceWidth(), -1);
  EXPECT_EQ(Support::InternalErrorOf([&] { line.CreateDivision(); }), Line(144));

  CLine letters(MakeImageFromText({"#.#", "#.#"}), Description(3, 1, 3), 0, 0);
  letters.CreateDivision();
  EXPECT_EQ(letters.GetGaps()->GetGapCount(), 3);
  letters.CalculateMeanSpaceWidth();
  EXPECT_EQ(letters.GetMeanSpaceWidth(), 1);

  CLine word(MakeImageFromText({"##", "##"}), Description(3, 1, 2), 0, 0);
  word.CreateDivision();
  word.CalculateMeanSpaceWidth();
  // A single word has no inner gap, so there is nothing to average and the value stays at -1.
  EXPECT_EQ(word.GetMeanSpaceWidth(), -1);
}

TEST(LineTest, PenWidthIsStored) {
  std::vector<RunList> rows;
  for (int i = 0; i < 50; ++i) rows.push_back({{1, 4}});
  for (int i = 0; i < 30; ++i) rows.push_back({{2, 6}});
  CLine line(MakeImage(10, rows), Description(30, 40, 10), 0, 0);
  line.EstimateStrokeWidth();
  // The mean run over all 80 rows, kept as an exact fraction: (50 * 3 + 30 * 4) / 80 = 270 / 80 =
  // 27 / 8.
  EXPECT_EQ(line.GetPenWidth(), Corv::rational::make(27, 8));
}
