/*
 * Joins neighbouring texture cells into larger rectangles and checks the lists that remain. Run
 * works in place on two lists: strong cells merge with each other, then weak ones may only enlarge
 * them. The helpers turn rectangles into cells with known counters and back again, so both shapes
 * and sums can be compared.
 */
#include "Scriptor/Scriptor/TextureCellMerger.h"

#include <gtest/gtest.h>

namespace {

using Corv::CRect;

CTextureCellList Cells(std::initializer_list<CRect> rects) {
  CTextureCellList list;
  for (const CRect& r : rects) {
    auto cell = std::make_unique<CTextureCell>();
    cell->Rect = r;
    cell->Small = 1;
    cell->ShortRuns = 10;
    list.push_back(std::move(cell));
  }
  return list;
}

std::vector<CRect> Rects(const CTextureCellList& list) {
  std::vector<CRect> rects;
  for (const auto& cell : list) rects.push_back(cell->Rect);
  return rects;
}

// For a cell 100 high, neighbours of 30 and 30 rows cover 60, exactly 3/5, and merge; 30 and 29
// cover 59 and do not. A merged cell takes the bounding box of its parts.
TEST(TextureCellMerger, MergesCellsThatShareEnoughOfASide) {
  const struct {
    const char* name;
    std::vector<CRect> cells;
    std::vector<CRect> merged;
  } cases[] = {
      {"side by side", {{0, 0, 72, 72}, {72, 0, 144, 72}}, {{0, 0, 144, 72}}},
      {"two left neighbours covering 3/5", {{0, 0, 72, 30}, {0, 40, 72, 70}, {72, 0, 144, 100}}, {{0, 0, 144, 100}}},
      {"just under 3/5", {{0, 0, 72, 30}, {0, 41, 72, 70}, {72, 0, 144, 100}},
       {{0, 0, 72, 30}, {72, 0, 144, 100}, {0, 41, 72, 70}}},
      {"corner only", {{0, 0, 72, 72}, {72, 72, 144, 144}}, {{0, 0, 72, 72}, {72, 72, 144, 144}}},
      {"neighbour reaching above", {{0, 0, 72, 72}, {72, 20, 144, 92}}, {{0, 0, 144, 92}}},
      {"stacked", {{0, 0, 72, 72}, {0, 72, 72, 144}, {0, 144, 72, 216}}, {{0, 0, 72, 216}}},
  };
  const CTextureCellMerger merger;
  for (const auto& c : cases) {
    CTextureCellList list;
    for (const CRect& r : c.cells) {
      // Cells takes an initializer list, which a vector cannot supply, so each cell is made alone
      // and its unique pointer moved over.
      auto more = Cells({r});
      list.push_back(std::move(more[0]));
    }
    CTextureCellList none;
    merger.Run(list, none);
    EXPECT_EQ(Rects(list), c.merged) << c.name;
    // Each input cell has counters 1 and 10, so a full merge must hold their sums.
    if (c.merged.size() == 1) {
      EXPECT_EQ(list[0]->Small, static_cast<Corv::i32>(c.cells.size())) << c.name;
      EXPECT_EQ(list[0]->ShortRuns, 10 * static_cast<Corv::i32>(c.cells.size())) << c.name;
    }
  }
}

// The first weak cell is covered along its whole height of 24 and widens the strong one to 144;
// the one inside the strong cell disappears. With no strong cell, nothing is created.
TEST(TextureCellMerger, WeakCellsOnlyExtendStrongOnes) {
  const CTextureCellMerger merger;
  CTextureCellList strong = Cells({{0, 0, 72, 72}});
  CTextureCellList weak = Cells({{72, 0, 144, 24}, {300, 0, 372, 72}, {10, 10, 20, 20}});
  merger.Run(strong, weak);
  EXPECT_EQ(Rects(strong), (std::vector<CRect>{{0, 0, 144, 72}}));
  EXPECT_EQ(Rects(weak), (std::vector<CRect>{{300, 0, 372, 72}})); // left over, never a region by itself

  CTextureCellList nothing;
  CTextureCellList alone = Cells({{0, 0, 72, 72}});
  merger.Run(nothing, alone);
  EXPECT_TRUE(nothing.empty());
}

} // namespace
