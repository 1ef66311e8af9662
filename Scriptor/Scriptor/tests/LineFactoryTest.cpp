/*
 * Checks what CreateLine hands back for small drawn images: which kind of line it builds, which
 * flags survive, and how slant correction changes the image and its description together. The
 * tests pass an image and a made description through CreateLine, then compare the line's slant,
 * origin, width and runs with the input. One test switches slant correction off through a
 * temporary settings file, which is process-wide state and has to be put back before other tests
 * run.
 */
#include "Scriptor/Scriptor/LineFactory.h"

#include "Scriptor/Scriptor/HandprintedLine.h"
#include "Scriptor/Scriptor/HandprintedMonospaceLine.h"

#include "support/InternalErrorCheck.h"
#include "support/LineDescriptionFixtures.h"
#include "support/RleFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <vector>

using Support::MakeImage;
using Support::MakeImageFromText;
using Support::RunList;

namespace {

CLineDescription Description(Corv::i32 xHeight, Corv::i32 baseline, Corv::i32 width) {
  return Support::MadeLineDescription(xHeight, baseline, width, 300);
}

// Eight strokes three pixels wide that lean one column left per four rows
// down, 40 rows high.
CRLEImage SlantedStrokes() {
  std::vector<RunList> rows;
  for (int y = 0; y < 40; ++y) {
    RunList row;
    for (int i = 0; i < 8; ++i) {
      // The integer division makes the steps: the first stroke starts at column 20 in row 0, at 11
      // in row 36 and at 10 from row 37 down. A run covers left up to, but not including, left +
      // 3.
      const int left = 10 + 20 * i + (40 - y) / 4;
      row.emplace_back(left, left + 3);
    }
    rows.push_back(row);
  }
  return MakeImage(190, rows);
}

} // namespace

TEST(LineFactoryTest, SlantedLineComesOutUpright) {
  CLineDescription d = Description(20, 39, 190);
  // A cell rectangle is added so that the test can see it move along with the image.
  d.CellRects.Add(Corv::CRect{40, 0, 60, 40});
  const CRLEImage image = SlantedStrokes();
  Corv::CPtr<CLine> line = CreateLine(image, d, 0, 0, 0);
  EXPECT_EQ(line->GetSlant(), Corv::rational::make(1, 4));
  EXPECT_EQ(CHandprintedMonospaceLine::FindMonospaceSlant(image, 20, 39), Corv::rational::make(1, 4));
  // Every stroke starts in nearly the same column in every row.
  const std::vector<RunList> runs = Support::RunsOf(line->Image());
  for (const RunList& row : runs) {
    // Strokes that merged or broke up in the shear would change the run count, and the column
    // comparison below would then index past the first row's runs.
    ASSERT_EQ(row.size(), runs[0].size());
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_NEAR(row[i].first, runs[0][i].first, 1);
  }
  const CLineDescription& moved = line->Description();
  const Corv::i32 offset = moved.OriginX - d.OriginX;
  EXPECT_GT(offset, 0);
  // The columns cut off on the left move the origin right by the same amount, so the line's right
  // edge stays where it was.
  EXPECT_EQ(moved.Width, d.Width - offset);
  EXPECT_EQ(moved.CellRects[0], (Corv::CRect{40 - offset, 0, 60 - offset, 40}));
  // The caller's image is unchanged.
  EXPECT_EQ(Support::RunsOf(image), Support::RunsOf(SlantedStrokes()));
  // A free line, prepared: its gaps are classified and its words built.
  const auto* free = dynamic_cast<const CHandprintedLine*>(line.get());
  ASSERT_NE(free, nullptr);
  // Eight strokes leave seven gaps between them, and the two ends of the line count as well.
  EXPECT_EQ(line->GetGaps()->GetGapCount(), 9);
  EXPECT_FALSE(free->GetWords().IsEmpty());
}

TEST(LineFactoryTest, FlagsAndSettings) {
  const CLineDescription d = Description(20, 39, 190);
  // The slant passed in is added to the one found: 1/8 + 1/4 = 3/8. Of the flags, LINE_MONOSPACE
  // is dropped and 0x2 is kept.
  Corv::CPtr<CLine> line = CreateLine(SlantedStrokes(), d, LINE_MONOSPACE | 0x2, 0, Corv::rational::make(1, 8));
  EXPECT_EQ(line->LineFlags(), 0x2u);
  EXPECT_EQ(line->GetSlant(), Corv::rational::make(3, 8));

  Support::TempDir temp;
  temp.Write("settings.ini", "[Scribal\\Logs\\Options]\nCorrectSlant=0\n");
  // The cache is cleared after each change of file, so that a value read earlier cannot hide the
  // new setting.
  Corv::SetSettingsFile((temp.Path() / "settings.ini").string());
  Corv::ResetSettingsCache();
  Corv::CPtr<CLine> kept = CreateLine(SlantedStrokes(), d, 0, 0, Corv::rational::make(1, 8));
  Corv::SetSettingsFile("");
  Corv::ResetSettingsCache();
  EXPECT_EQ(kept->GetSlant(), Corv::rational::make(1, 8));
  // The shear with slant 0 still moves the image to its leftmost black.
  const Corv::i32 offset = kept->Description().OriginX - d.OriginX;
  EXPECT_GT(offset, 0);
  EXPECT_EQ(kept->Description().Width, d.Width - offset);
  // Row 39 holds the leftmost black of the input, at column 10, so it is the row that must now
  // start at 0.
  EXPECT_EQ(Support::RunsOf(kept->Image())[39][0].first, 0);
}

TEST(LineFactoryTest, FailedCombRequestGivesAFreeLine) {
  // Two bars leave the period search too few gaps: no grid.
  std::vector<std::string> rows(30, std::string(60, '.'));
  for (int y = 8; y < 28; ++y)
    for (int x : {10, 11, 12, 40, 41, 42}) rows[y][x] = '#';
  Corv::CPtr<CLine> line = CreateLine(MakeImageFromText(rows), Description(16, 27, 60), LINE_COMB_REQUESTED, 0, 0);
  EXPECT_NE(dynamic_cast<const CHandprintedLine*>(line.get()), nullptr);
  // The request flag stays on the line although no comb was built, and the pitch of -1 tells that
  // there is none.
  EXPECT_EQ(line->LineFlags(), LINE_COMB_REQUESTED);
  EXPECT_EQ(line->GetPitch(), -1);
}

TEST(LineFactoryTest, MetricsAreCheckedFirst) {
  const CRLEImage image = MakeImageFromText({"##"});
  // An x-height of 0 ends in the same internal error that the CLine constructor raises, so no line
  // comes back from such metrics.
  EXPECT_EQ(Support::InternalErrorOf([&] { CreateLine(image, Description(0, 1, 2), 0, 0, 0); }),
            std::make_pair(std::string("Scriptor/LINE"), 118));
}
