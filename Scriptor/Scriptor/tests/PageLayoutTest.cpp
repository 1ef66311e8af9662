/*
 * Checks how a page of host blocks is turned into an ordered list of blocks and lines, each line
 * with a scale shift. The first tests feed tables of numbers to static rules of CPageLayout and
 * need no page. The fixture tests build host blocks, construct a layout over them and read the
 * block order, the line tables and the scale items it computed. The last test goes the other way
 * and puts recognized words back into the host blocks' results through page line numbers.
 */
#include "Scriptor/Scriptor/PageLayout.h"

#include "support/InternalErrorCheck.h"
#include "support/PageFixtures.h"
#include "support/TempDir.h"

#include "corvel/Setup.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using Support::LineAt;

// The wanted value is the smallest shift that brings the resolution to 295 or more. 294 needs one
// doubling, while 72 gives 144, then 288, which is still short, so it takes three. Resolution 1
// needs nine, since 256 is too little and 512 enough. Zero and negative resolutions give 0.
TEST(PageLayoutRulesTest, BaseShiftDoublesTheResolutionUpToWorkingOne) {
  struct Case {
    Corv::i32 resolution, want;
  } cases[] = {{300, 0}, {295, 0}, {294, 1}, {200, 1}, {150, 1}, {100, 2}, {72, 3}, {1, 9}, {0, 0}, {-300, 0}};
  for (const Case& c : cases) EXPECT_EQ(CPageLayout::BaseShift(c.resolution), c.want) << c.resolution;
}

// The larger side decides: 16383 doubled is 32766 and fits, 16384 doubled is 32768 and does not.
// 1000 can be doubled five times to 32000. A zero or negative side gives 0.
TEST(PageLayoutRulesTest, MaxShiftKeepsTheScaledImageBelowTheSizeLimit) {
  struct Case {
    Corv::i32 width, height, want;
  } cases[] = {{20000, 100, 0}, {1000, 1000, 5}, {1000, 16383, 1}, {1000, 16384, 0}, {8191, 10, 2}, {0, 100, 0}, {100, -1, 0}};
  for (const Case& c : cases) EXPECT_EQ(CPageLayout::MaxShiftOf(c.width, c.height), c.want) << c.width;
}

// Shifts are powers of two, and negative ones shrink the line. For text type 0, x-height 14 is
// doubled and 15 left alone; 60 is halved once, but 130 twice, because 65 is still too large. Type
// 4 tolerates heights up to 150 and drops a base shift the height does not need: 40 with base 2
// gives 0, while 10 with base 3 gives 2.
TEST(PageLayoutRulesTest, LineShiftByTextTypeAndXHeight) {
  struct Case {
    Corv::i32 textType, xHeight, base, want;
  } cases[] = {
      {0, 10, 0, 1},  {0, 14, 0, 1},  {0, 15, 0, 0},   {0, 40, 0, 0},  {0, 59, 0, 0}, {0, 60, 0, -1},
      {0, 130, 0, -2}, {0, 10, 2, 2}, {0, 0, 0, 1},    {4, 40, 2, 0},  {4, 40, 0, 0}, {4, 200, 0, -1},
      {4, 10, 3, 2},  {4, 0, 2, 2},   {4, 151, 0, -1}, {4, 150, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CPageLayout::LineShift(c.textType, c.xHeight, c.base), c.want)
        << c.textType << " " << c.xHeight << " " << c.base;
}

// The numbers of an item are, in order, JoinsNext, XHeight, Shift and MaxShift.
struct GroupCase {
  const char* name;
  std::vector<CLineScaleItem> items;
  std::vector<Corv::i32> wantShifts;
  std::vector<Corv::u32> wantJoins;
};

// An average of -1.5 must become -2, where plain integer division would give -1. In the cap case
// items 1 and 2 may not be enlarged at all, so they fall to shift 0 and the link from item 0 is
// cut. The last item's JoinsNext comes back as it was given, which is why a wanted list can end in
// 1.
TEST(PageLayoutRulesTest, GroupingBreaksAndAveragesLineGroups) {
  const GroupCase cases[] = {
      {"heights 10 and 18 stay joined", {{1, 10, 0, 5}, {1, 18, 0, 5}}, {0, 0}, {1, 1}},
      {"heights 10 and 19 part", {{1, 10, 0, 5}, {1, 19, 0, 5}}, {0, 0}, {0, 1}},
      {"shifts two apart part", {{1, 20, 0, 5}, {1, 20, 2, 5}}, {0, 2}, {0, 1}},
      {"shifts are averaged", {{1, 20, 1, 5}, {1, 20, 1, 5}, {1, 20, 2, 5}}, {1, 1, 1}, {1, 1, 1}},
      {"negative average rounds away", {{1, 20, -1, 5}, {1, 20, -2, 5}}, {-2, -2}, {1, 1}},
      {"the cap splits a group", {{1, 20, 1, 1}, {1, 20, 1, 0}, {0, 20, 1, 0}}, {1, 0, 0}, {0, 1, 0}},
      {"a lone last item keeps its shift", {{0, 20, 1, 5}, {1, 20, 3, 5}}, {1, 3}, {0, 1}},
  };
  for (const GroupCase& c : cases) {
    Corv::CArray<CLineScaleItem> items;
    // GroupScaleItems rewrites shifts and joins in place, so it gets a copy of the table's items.
    for (const CLineScaleItem& item : c.items) items.Add(item);
    CPageLayout::GroupScaleItems(items);
    for (int i = 0; i < items.GetSize(); ++i) {
      EXPECT_EQ(items[i].Shift, c.wantShifts[static_cast<std::size_t>(i)]) << c.name << " item " << i;
      EXPECT_EQ(items[i].JoinsNext != 0, c.wantJoins[static_cast<std::size_t>(i)] != 0) << c.name << " item " << i;
    }
  }
}

// Members are destroyed in reverse order, so the blocks go before the source, the page and the
// session they were built from.
class PageLayoutTest : public ::testing::Test {
protected:
  // Gives the host indices of the laid out blocks, in reading order.
  std::vector<Corv::i32> Origins(const CPageLayout& layout) {
    return std::vector<Corv::i32>(layout.BlockOrigins.begin(), layout.BlockOrigins.end());
  }

  Support::CPageSession session;
  Support::CPageImage page{1000, 3000};
  Corv::CPtr<ScriptorHost::CHostImageSource> source = page.Source();
  Support::CPageBlocks blocks;
};

TEST_F(PageLayoutTest, ScaleItemsFollowTheBlocksAndTheirParameters) {
  const Corv::i32 plain = session.AddParams(0);
  const Corv::i32 ending = session.AddParams(0, 0x40);
  const Corv::i32 handprint = session.AddParams(4);
  blocks.AddWithLines(source.get(), plain, {LineAt(0, 20), LineAt(60, 20)});
  blocks.AddWithLines(source.get(), ending, {LineAt(120, 20)});
  blocks.AddWithLines(source.get(), plain, {LineAt(180, 20)});
  blocks.AddWithLines(source.get(), handprint, {LineAt(240, 20)});
  blocks.AddWithLines(source.get(), handprint, {LineAt(300, 30)});
  CPageLayout layout(blocks.Array(), Corv::CurrentManager(), &session.Pool());
  ASSERT_EQ(layout.GetLineCount(), 6);
  const std::vector<Corv::u32> wantJoins = {1, 1, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(layout.ScaleItems[i].JoinsNext != 0, wantJoins[static_cast<std::size_t>(i)] != 0) << i;
    // 3000 shifted by 3 is 24000, and by 4 it would be 48000, over the limit.
    EXPECT_EQ(layout.ScaleItems[i].MaxShift, 3) << i; // 1000 x 3000 image
  }
  EXPECT_EQ(layout.ScaleItems[0].XHeight, 20);
  EXPECT_EQ(layout.ScaleItems[0].Shift, 0);
  EXPECT_EQ(layout.ScaleItems[5].XHeight, 30);
}

// After a block is taken, the next one is looked for below it on the same image; if none is near
// enough, the topmost remaining block follows. In the second case block 0 ends at 160 and chains
// to block 2 at 400, past the nearer block 1 of another source. In the third, 1100 is too far from
// 160, so block 1 at 300 comes first.
TEST_F(PageLayoutTest, ReadingOrderTakesTheTopmostGroupAndChainsBelowIt) {
  // Every block ends its group; the middle block comes from another image.
  const Corv::i32 id = session.AddParams(4, 0x40);
  // This is a second source object over the same page, so images are told apart by source object
  // and not by their pixels.
  Corv::CPtr<ScriptorHost::CHostImageSource> other = page.Source();
  struct Case {
    const char* name;
    std::vector<std::pair<IRecognizerImageSource*, Corv::i32>> blocks; // source, top
    std::vector<Corv::i32> wantOrder;
  } cases[] = {
      {"topmost first", {{source.get(), 900}, {source.get(), 100}, {source.get(), 1200}}, {1, 0, 2}},
      {"chain on the same image", {{source.get(), 100}, {other.get(), 300}, {source.get(), 400}}, {0, 2, 1}},
      {"too far to chain", {{source.get(), 100}, {other.get(), 300}, {source.get(), 1100}}, {0, 1, 2}},
      {"equal tops keep list order", {{source.get(), 500}, {source.get(), 100}, {other.get(), 100}}, {1, 0, 2}},
  };
  for (const Case& c : cases) {
    Support::CPageBlocks page;
    for (const auto& [src, top] : c.blocks) page.AddWithLines(src, id, {LineAt(top, 20)});
    CPageLayout layout(page.Array(), Corv::CurrentManager(), &session.Pool());
    EXPECT_EQ(Origins(layout), c.wantOrder) << c.name;
  }
}

// Block 3 ends at 320, so blocks 1 and 2 both start 40 below it and the later one in the list is
// taken.
TEST_F(PageLayoutTest, ChainingPrefersTheNearestAndTheLastOfEqualDistances) {
  const Corv::i32 id = session.AddParams(4, 0x40);
  // Block 0 ends at 160; blocks 1 and 2 start 200 below it, block 3 100 below.
  blocks.AddWithLines(source.get(), id, {LineAt(100, 20)});
  blocks.AddWithLines(source.get(), id, {LineAt(360, 20)});
  blocks.AddWithLines(source.get(), id, {LineAt(360, 20)});
  blocks.AddWithLines(source.get(), id, {LineAt(260, 20)});
  CPageLayout layout(blocks.Array(), Corv::CurrentManager(), &session.Pool());
  EXPECT_EQ(Origins(layout), (std::vector<Corv::i32>{0, 3, 2, 1}));
}

TEST_F(PageLayoutTest, DisabledReorderingKeepsTheHostOrderOfBlocksWithLines) {
  Support::TempDir dir;
  const std::string settings = (dir.Path() / "settings.ini").string();
  // The stream is a temporary and closes at the end of this statement, so the text is in the file
  // before the settings are read.
  std::ofstream(settings) << "[Scribal\\Control]\nDisableBlockReordering=1\n";
  Corv::SetSettingsFile(settings);
  // Dropping the cached settings makes the layout read the new file.
  Corv::ResetSettingsCache();
  const Corv::i32 id = session.AddParams(4, 0x40);
  blocks.AddWithLines(source.get(), id, {LineAt(900, 20)});
  blocks.Add(source.get(), {0, 0, 100, 50}, id); // no lines
  blocks.AddWithLines(source.get(), id, {LineAt(100, 20), LineAt(140, 20)});
  CPageLayout layout(blocks.Array(), Corv::CurrentManager(), &session.Pool());
  // The default settings come back before the checks, so later tests do not see the switch.
  Corv::SetSettingsFile("");
  Corv::ResetSettingsCache();
  EXPECT_EQ(Origins(layout), (std::vector<Corv::i32>{0, 2}));
  // LineBlocks and BlockFirstLines use layout indices, where host block 2 has become block 1.
  EXPECT_EQ(std::vector<Corv::i32>(layout.LineBlocks.begin(), layout.LineBlocks.end()),
            (std::vector<Corv::i32>{0, 1, 1}));
  EXPECT_EQ(std::vector<Corv::i32>(layout.BlockFirstLines.begin(), layout.BlockFirstLines.end()),
            (std::vector<Corv::i32>{0, 1}));
}

TEST_F(PageLayoutTest, BlocksWithoutLinesAreLeftOut) {
  const Corv::i32 id = session.AddParams(4);
  blocks.Add(source.get(), {0, 0, 100, 50}, id);
  blocks.Add(source.get(), {0, 100, 100, 150}, id);
  {
    CPageLayout layout(blocks.Array(), Corv::CurrentManager(), &session.Pool());
    EXPECT_EQ(layout.GetBlockCount(), 0);
    EXPECT_EQ(layout.GetLineCount(), 0);
  }
  blocks.AddWithLines(source.get(), id, {LineAt(300, 20)});
  CPageLayout layout(blocks.Array(), Corv::CurrentManager(), &session.Pool());
  EXPECT_EQ(Origins(layout), (std::vector<Corv::i32>{2}));
  CPageLayout none(Corv::CArray<IRecognizerBlock*>(), Corv::CurrentManager(), &session.Pool());
  EXPECT_EQ(none.GetBlockCount(), 0);
}

// At resolution 0 the base shift is 0. An x-height of 10 in type 0 would then ask for shift 1, but
// an image without size allows no enlargement, so the line ends up with 0.
TEST_F(PageLayoutTest, UnusableSourceValuesGiveSafeScales) {
  const Corv::i32 id = session.AddParams(0);
  Corv::CPtr<ScriptorHost::CHostImageSource> empty(new ScriptorHost::CHostImageSource(0, 0, {}, 0));
  blocks.AddWithLines(empty.get(), id, {LineAt(0, 10)});
  CPageLayout layout(blocks.Array(), Corv::CurrentManager(), &session.Pool());
  ASSERT_EQ(layout.GetLineCount(), 1);
  EXPECT_EQ(layout.ScaleItems[0].MaxShift, 0);
  EXPECT_EQ(layout.ScaleItems[0].Shift, 0);
}

TEST_F(PageLayoutTest, WordsGoIntoTheirLinesCreatingMissingLines) {
  const Corv::i32 id = session.AddParams(4);
  blocks.AddWithLines(source.get(), id, {LineAt(0, 20)});
  blocks.AddWithLines(source.get(), id, {LineAt(100, 20), LineAt(140, 20), LineAt(180, 20)});
  CPageLayout layout(blocks.Array(), Corv::CurrentManager(), &session.Pool());
  IRecognizerCollection* lines = blocks[1].Result().GetTextLines();
  // One line is already in the result, so AddWord has to create just the two missing ones.
  lines->Insert(0, Corv::CPtr<IRecognizerTextLine>(new ScriptorHost::CHostResultLine).get());

  IRecognizerTextWord* first = layout.AddWord(4, nullptr); // third line of block 1
  EXPECT_EQ(lines->GetCount(), 3);
  IRecognizerTextWord* second = layout.AddWord(4, first);
  IRecognizerTextWord* front = layout.AddWord(4, nullptr);
  auto* words = dynamic_cast<IRecognizerTextLine*>(lines->GetItem(2))->GetWords();
  ASSERT_EQ(words->GetCount(), 3);
  EXPECT_EQ(words->GetItem(0), static_cast<Corv::IObject*>(front));
  EXPECT_EQ(words->GetItem(1), static_cast<Corv::IObject*>(first));
  EXPECT_EQ(words->GetItem(2), static_cast<Corv::IObject*>(second));
  // A previous word not on the line, and page lines outside the page.
  EXPECT_EQ(Support::InternalErrorOf([&] { layout.AddWord(1, first); }),
            std::make_pair(std::string("Scriptor/BlockLayoutOptimizer"), 103));
  for (Corv::i32 pageLine : {0, 5})
    EXPECT_EQ(Support::InternalErrorOf([&] { layout.AddWord(pageLine, nullptr); }),
              std::make_pair(std::string("Scriptor/BlockLayoutOptimizer"), 104))
        << pageLine;
}

} // namespace
