/*
 * Checks how a text column collects blocks and turns their lines into records. The fixtures build
 * host blocks over one page source, AddBlock takes or refuses each, and an accepted block's lines
 * appear in Lines while its area joins Region. Skipping, zones and zone cells are already settled
 * when AddBlock returns, so a block needs its style, objects and zones beforehand. Process runs
 * later and checks the records against the region.
 */
#include "Scriptor/Scriptor/TextColumn.h"

#include "support/InternalErrorCheck.h"
#include "support/PageFixtures.h"

#include <gtest/gtest.h>

namespace {

using Support::LineAt;

// Only styles 2 and 3 carry a flag; 0, 1 and 4 give zero, and 5 lies outside the range and raises
// an internal error.
TEST(TextStyleTest, StylesMapToLineFlags) {
  const std::pair<Corv::i32, Corv::u32> cases[] = {{0, 0}, {1, 0}, {4, 0}, {2, 0x100}, {3, 0x200}};
  for (const auto& [style, flags] : cases) EXPECT_EQ(TextStyleToLineFlags(style), flags) << style;
  EXPECT_EQ(Support::InternalErrorOf([] { TextStyleToLineFlags(5); }),
            std::make_pair(std::string("Scriptor/texstyle"), 29));
}

class TextColumnTest : public ::testing::Test {
protected:
  CTextColumn Column() { return CTextColumn(0, 0, 0, &session.Pool(), Corv::CurrentManager()); }

  // The declaration order counts: source is taken from page and id from session, so both must be
  // constructed before them.
  Support::CPageSession session;
  Support::CPageImage page{400, 1000};
  Corv::CPtr<ScriptorHost::CHostImageSource> source = page.Source();
  Support::CPageBlocks blocks;
  Corv::i32 id = session.AddParams(4);
};

// The first block covers rows 40 to 100, so a second one may start at 100 but not at 99. The
// property cases start at 120, where position alone would let them join, which leaves the changed
// property as the reason for refusal.
TEST_F(TextColumnTest, BlocksJoinOnlyBelowTheColumnWithEqualProperties) {
  // A second source object from the same picture is still refused below: equal content does not
  // make two sources equal.
  Corv::CPtr<ScriptorHost::CHostImageSource> other = page.Source();
  const Corv::i32 printed = session.AddParams(0);
  struct Case {
    const char* name;
    std::function<void(ScriptorHost::CHostTextBlock&)> change;
    Corv::i32 top;
    bool joins;
  } cases[] = {
      {"top at the column bottom", [](auto&) {}, 100, true},
      {"one pixel higher", [](auto&) {}, 99, false},
      {"text style", [](auto& b) { b.SetTextStyle(2); }, 120, false},
      {"block value", [](auto& b) { b.SetBlockValue(3); }, 120, false},
  };
  for (const Case& c : cases) {
    // This local list hides the fixture's page image; source still comes from that image.
    Support::CPageBlocks page;
    page.AddWithLines(source.get(), id, {LineAt(40, 20)}); // rows 40 .. 100
    ScriptorHost::CHostTextBlock& second = page.AddWithLines(source.get(), id, {LineAt(c.top, 20)});
    c.change(second);
    CTextColumn column = Column();
    EXPECT_TRUE(column.AddBlock(&page[0]));
    EXPECT_EQ(column.AddBlock(&second), c.joins) << c.name;
    EXPECT_EQ(column.BlockCount, c.joins ? 2 : 1) << c.name;
  }
  // Both later blocks lie well below the first, so only the other source and the other parameter
  // set can refuse them. A refused block leaves the column as it was, and the third is judged
  // against the first.
  Support::CPageBlocks mixed;
  mixed.AddWithLines(source.get(), id, {LineAt(40, 20)});
  mixed.AddWithLines(other.get(), id, {LineAt(200, 20)});
  mixed.AddWithLines(source.get(), printed, {LineAt(300, 20)});
  CTextColumn column = Column();
  EXPECT_TRUE(column.AddBlock(&mixed[0]));
  EXPECT_FALSE(column.AddBlock(&mixed[1]));
  EXPECT_FALSE(column.AddBlock(&mixed[2]));
}

// AddBlock answers true for a block without lines but does not count it. Its rectangle reaches row
// 500, yet the next block starting at 40 is accepted, so it has set no column bottom either.
TEST_F(TextColumnTest, BlockWithoutLinesIsTakenButAddsNothing) {
  ScriptorHost::CHostTextBlock& empty = blocks.Add(source.get(), {0, 0, 400, 500}, id);
  ScriptorHost::CHostTextBlock& lines = blocks.AddWithLines(source.get(), id, {LineAt(40, 20), LineAt(120, 20)});
  CTextColumn column = Column();
  EXPECT_TRUE(column.AddBlock(&empty));
  EXPECT_FALSE(column.HasRegion());
  EXPECT_EQ(column.BlockCount, 0);
  EXPECT_TRUE(column.AddBlock(&lines));
  EXPECT_EQ(column.Lines.GetSize(), 2);
  // A line with x-height 20 spans 60 rows, so the line at 120 ends at 180, which becomes the
  // bottom of the region.
  EXPECT_EQ(column.Region->GetBoundingRect(), (Corv::CRect{0, 40, 100, 180}));
  // Each line's extent is the block region over its x-height band.
  EXPECT_EQ(column.Lines[0].Left, 0);
  EXPECT_EQ(column.Lines[0].Right, 100);
}

// The two faults surface at different times: a block of zero height fails in AddBlock, while a
// line reaching row 100 in a block that ends at 80 is accepted and fails only in Process.
TEST_F(TextColumnTest, EmptyRegionAndRecordBelowTheRegionAreInternalErrors) {
  ScriptorHost::CHostTextBlock& flat = blocks.Add(source.get(), {0, 50, 100, 50}, id);
  flat.AddLine(LineAt(40, 20));
  EXPECT_EQ(Support::InternalErrorOf([&] { Column().AddBlock(&flat); }),
            std::make_pair(std::string("Scriptor/COLUMN"), 59));
  ScriptorHost::CHostTextBlock& shallow = blocks.Add(source.get(), {0, 40, 100, 80}, id);
  shallow.AddLine(LineAt(40, 20)); // its rows reach 100
  CTextColumn column = Column();
  column.AddBlock(&shallow);
  EXPECT_EQ(Support::InternalErrorOf([&] { column.Process(); }), std::make_pair(std::string("Scriptor/COLUMN"), 349));
}

// In the first case rows 60 to 80 widen to 58 to 82 and cover the whole band of 20, well over the
// limit of 6. Value, overlap and width must all pass for a line to be skipped, and the last three
// cases each fail one of them.
TEST_F(TextColumnTest, ObjectsCrossingTheXHeightBandSkipTheLineForStyles2And3) {
  // Line: top 40, mean 60, base 80 (x-height 20, third 6); block 0..100 wide.
  struct Case {
    Corv::i32 style;
    Corv::CRect object; // before the 2-pixel widening of its rows
    Corv::i32 value;
    bool skipped;
  } cases[] = {
      {2, {10, 60, 60, 80}, 10, true},
      {0, {10, 60, 60, 80}, 10, false},
      {4, {10, 60, 60, 80}, 10, false},
      {3, {10, 60, 60, 80}, 13, true},    // limit 12, overlap 20
      {3, {10, 60, 60, 80}, 12, false},
      {2, {10, 72, 60, 80}, 10, true},    // overlap 80 - 70 = 10 > 6
      {2, {10, 76, 60, 80}, 10, false},   // overlap 80 - 74 = 6: not above the limit
      {2, {10, 60, 60, 80}, 6, false},    // value not above the limit
      {2, {10, 60, 18, 80}, 10, false},   // narrower than a tenth of the band
  };
  for (const Case& c : cases) {
    Support::CPageBlocks page;
    ScriptorHost::CHostTextBlock& block = page.AddWithLines(source.get(), id, {LineAt(40, 20)});
    block.SetTextStyle(c.style);
    block.AddObject(c.object, c.value);
    CTextColumn column = Column();
    column.AddBlock(&block);
    EXPECT_EQ(column.Lines[0].IsSkipped != 0, c.skipped) << c.style << " " << c.object.top << " " << c.value;
  }
}

// Rows grow by 2 on both sides: 42 to 60 becomes 40 to 62, which overlaps the band by only 2 and
// so does not skip the line. The lower object's columns, 5 to 97, are stretched to the full 0 to
// 100, while the upper one keeps its own.
TEST_F(TextColumnTest, ObjectsInTheUpperOrLowerHalfBecomeZones) {
  ScriptorHost::CHostTextBlock& block = blocks.AddWithLines(source.get(), id, {LineAt(40, 20)});
  block.SetTextStyle(2);
  block.AddObject({30, 42, 60, 60}, 1); // ends above mid 70, starts 40
  block.AddObject({5, 83, 97, 95}, 1);  // begins in the lower half, nearly edge to edge
  CTextColumn column = Column();
  column.AddBlock(&block);
  const CTextLineDescriptionExt& line = column.Lines[0];
  EXPECT_EQ(line.IsSkipped, 0);
  EXPECT_EQ(line.UpperZone, (Corv::CRect{30, 40, 60, 62}));
  EXPECT_EQ(line.LowerZone, (Corv::CRect{0, 81, 100, 97}));
}

// Region, line extent and cells use different widths. The zone from 10 to 30 pulls the region's
// left edge to 10, the line still starts at the block's 20, and the cell is widened by 2 to 8 to
// 32. Rows of a cell's area stay as given.
TEST_F(TextColumnTest, ZonesMakeCellsAndWidenTheRegion) {
  ScriptorHost::CHostTextBlock& block = blocks.AddWithLines(source.get(), id, {LineAt(40, 20)}, 20, 100);
  block.AddZone(1, {10, 50, 30, 90}, 15);  // touches the left end
  block.AddZone(1, {90, 50, 96, 90}, 15);  // touches the right end
  block.AddZone(1, {50, 50, 60, 90}, 2);   // in the middle: stays kind 2
  block.AddZone(2, {60, 50, 70, 90}, 15);  // kind 2 makes no cell
  CTextColumn column = Column();
  column.AddBlock(&block);
  const CTextLineDescriptionExt& line = column.Lines[0];
  // The zone at the left brings its width into the region over its rows.
  EXPECT_EQ(column.Region->GetBoundingRect(), (Corv::CRect{10, 40, 100, 100}));
  // The extent is the block's own region over the band.
  EXPECT_EQ(line.Left, 20);
  EXPECT_EQ(line.Right, 100);
  ASSERT_EQ(line.ZoneCells.GetSize(), 3);
  EXPECT_EQ(line.ZoneCells[0].Left, 8);
  EXPECT_EQ(line.ZoneCells[0].Right, 32);
  EXPECT_EQ(line.ZoneCells[0].Area, (Corv::CRect{8, 50, 32, 90}));
  EXPECT_EQ(line.ZoneCells[0].Kind, 0);
  EXPECT_EQ(line.ZoneCells[1].Kind, 1);
  EXPECT_EQ(line.ZoneCells[2].Kind, 2);
}

} // namespace
