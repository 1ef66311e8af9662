/*
 * Builds line records from host lines and checks what they keep. The constructor reads the
 * geometry, limits ascent and descent by the x-height, rejects inconsistent input with an internal
 * error and takes cells, rectangles and two values from an optional grid. Further tests cover what
 * survives copying and moving, and which coordinates Shift changes. The helpers above the tests
 * supply geometry, a filled grid and a grid without a cell collection.
 */
#include "Scriptor/Scriptor/TextLineDescriptionExt.h"

#include "host/HostTextBlock.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

namespace {

using ScriptorHost::CHostLineCellGrid;
using ScriptorHost::CHostLineDescription;
using ScriptorHost::CLineGeometry;

// Left and Right are fixed at 5 and 95; a test that needs other ends sets them afterwards.
CLineGeometry Geometry(Corv::i32 top, Corv::i32 mean, Corv::i32 base, Corv::i32 bottom) {
  CLineGeometry g;
  g.TopLine = top;
  g.MeanLine = mean;
  g.Baseline = base;
  g.BottomLine = bottom;
  g.Left = 5;
  g.Right = 95;
  return g;
}

// The null second argument leaves the record with the line's own ends, as the checks for 5 and 95
// show.
CTextLineDescriptionExt Record(const CLineGeometry& g, Corv::CPtr<CHostLineCellGrid> grid = nullptr) {
  Corv::CPtr<CHostLineDescription> line(new CHostLineDescription(g, std::move(grid)));
  return CTextLineDescriptionExt(line.get(), nullptr);
}

Corv::CPtr<CHostLineCellGrid> GridWithCells() {
  Corv::CPtr<CHostLineCellGrid> grid(new CHostLineCellGrid(7, 12));
  grid->AddCell({10, 62, 30, 98}, 3, 1);
  grid->AddCell({30, 62, 50, 98}, 4, 2);
  return grid;
}

// A grid that has no cells collection.
class CGridWithoutCells : public ILineCellGrid {
public:
  void GetCellRects(Corv::CArray<Corv::CRect>&) const override {}
  IRecognizerCollection* GetCells() const override { return nullptr; }
  Corv::i32 GetValue1() const override { return 1; }
  Corv::i32 GetValue2() const override { return 2; }
};

// Its rows and ends are in proper order, so the missing cell collection is the only thing the
// record can object to.
class CLineWithGrid : public ITextLineDescription {
public:
  Corv::i32 GetBaseline() const override { return 20; }
  Corv::i32 GetMeanLine() const override { return 10; }
  Corv::i32 GetTopLine() const override { return 0; }
  Corv::i32 GetBottomLine() const override { return 30; }
  Corv::i32 GetLeft() const override { return 0; }
  Corv::i32 GetRight() const override { return 10; }
  ILineCellGrid* GetCellGrid() const override { return grid.get(); }
  Corv::CPtr<CGridWithoutCells> grid{new CGridWithoutCells};
};

// Without a grid the first value is -1 and the second 0, so the two defaults differ and cannot be
// tested alike.
TEST(TextLineDescriptionExtTest, LineWithoutGridHasEmptyCellsAndGridDefaults) {
  CTextLineDescriptionExt r = Record(Geometry(0, 10, 20, 30));
  EXPECT_EQ(r.GridValue1, -1);
  EXPECT_EQ(r.GridValue2, 0);
  EXPECT_TRUE(r.CellRects.IsEmpty());
  EXPECT_TRUE(r.Cells.IsEmpty());
  EXPECT_EQ(r.Left, 5);
  EXPECT_EQ(r.Right, 95);
  EXPECT_EQ(r.XHeight(), 10);
}

// Mean 90 and base 100 give an x-height of 10, so the top may not go above 90 - 20 = 70 nor the
// bottom below 100 + 20 = 120. Values within these limits stay as they are.
TEST(TextLineDescriptionExtTest, AscentAndDescentAreClampedToTwiceTheXHeight) {
  struct Case {
    Corv::i32 top, bottom, wantTop, wantBottom;
  } cases[] = {{60, 140, 70, 120}, {75, 140, 75, 120}, {70, 120, 70, 120}, {80, 110, 80, 110}};
  for (const Case& c : cases) {
    CTextLineDescriptionExt r = Record(Geometry(c.top, 90, 100, c.bottom));
    EXPECT_EQ(r.TopLine, c.wantTop) << c.top;
    EXPECT_EQ(r.BottomLine, c.wantBottom) << c.bottom;
  }
}

// With mean and base both at 100 the allowance is zero, so top 80 and bottom 130 both collapse to
// 100. The record still counts as valid.
TEST(TextLineDescriptionExtTest, ZeroXHeightGivesARecordWithoutRows) {
  CTextLineDescriptionExt r = Record(Geometry(80, 100, 100, 130));
  EXPECT_TRUE(r.IsValid());
  EXPECT_EQ(r.TopLine, 100);
  EXPECT_EQ(r.BottomLine, 100);
}

// Mean 110 and base 100 give an x-height of -10; the bottom is then limited to 100 - 20 = 80,
// above the baseline. Reversed ends raise the same number, 106, while a grid without cells raises
// 99.
TEST(TextLineDescriptionExtTest, BrokenGeometryIsAnInternalError) {
  // Mean line below the baseline: the clamp pulls the bottom above the baseline.
  EXPECT_EQ(Support::InternalErrorOf([] { Record(Geometry(80, 110, 100, 130)); }),
            std::make_pair(std::string("Scriptor/Scriptor/TextLineDescriptionExt"), 106));
  CLineGeometry reversed = Geometry(0, 10, 20, 30);
  reversed.Left = 50;
  reversed.Right = 40;
  EXPECT_EQ(Support::InternalErrorOf([&] { Record(reversed); }).second, 106);
  Corv::CPtr<CLineWithGrid> line(new CLineWithGrid);
  EXPECT_EQ(Support::InternalErrorOf([&] { CTextLineDescriptionExt r(line.get(), nullptr); }).second, 99);
}

// Cells taken from the grid leave Area empty; their rectangles are found in CellRects.
TEST(TextLineDescriptionExtTest, GridGivesCellsRectsAndValues) {
  CTextLineDescriptionExt r = Record(Geometry(62, 72, 88, 98), GridWithCells());
  EXPECT_EQ(r.GridValue1, 7);
  EXPECT_EQ(r.GridValue2, 12);
  ASSERT_EQ(r.CellRects.GetSize(), 2);
  EXPECT_EQ(r.CellRects[1], (Corv::CRect{30, 62, 50, 98}));
  ASSERT_EQ(r.Cells.GetSize(), 2);
  EXPECT_EQ(r.Cells[0].Left, 10);
  EXPECT_EQ(r.Cells[0].Right, 30);
  EXPECT_EQ(r.Cells[0].Value, 3);
  EXPECT_EQ(r.Cells[0].Kind, 1);
  EXPECT_EQ(r.Cells[0].Area, Corv::CRect{});
}

// A copy keeps the rectangles and grid values but starts with no cells, so code that needs Cells
// must move a record or work on the original.
TEST(TextLineDescriptionExtTest, CopyDropsCellsButMovesKeepThem) {
  CTextLineDescriptionExt source = Record(Geometry(62, 72, 88, 98), GridWithCells());
  CTextLineDescriptionExt copy(source);
  EXPECT_TRUE(copy.Cells.IsEmpty());
  EXPECT_EQ(copy.CellRects.GetSize(), 2);
  EXPECT_EQ(copy.GridValue1, 7);
  EXPECT_EQ(copy.GridValue2, 12);

  // An array of records that grows moves them: nothing may be lost.
  Corv::CArray<CTextLineDescriptionExt> records;
  // Twenty additions make the array grow; if growth copied the records, the earlier ones would
  // come out with empty Cells.
  for (int i = 0; i < 20; ++i) records.Add(Record(Geometry(62, 72, 88, 98), GridWithCells()));
  for (const CTextLineDescriptionExt& r : records) EXPECT_EQ(r.Cells.GetSize(), 2);
}

// Lines move by dy, ends by dx, and rectangles by both. An empty zone stays empty instead of
// becoming a shifted empty rectangle. After a shift, a zone cell's Left and Right no longer agree
// with its Area, and grid cells keep their old columns, so these must not be mixed. Results may be
// negative: 8 - 10 gives -2.
TEST(TextLineDescriptionExtTest, ShiftMovesLinesZonesAndRectsButNotCellAreas) {
  CTextLineDescriptionExt r = Record(Geometry(62, 72, 88, 98), GridWithCells());
  r.LowerZone = {10, 90, 40, 98};
  r.ZoneCells.Add(CLineCell(8, 22, 5, 2, {8, 70, 22, 90}));
  r.Shift(-10, -20);
  EXPECT_EQ(r.Baseline, 68);
  EXPECT_EQ(r.MeanLine, 52);
  EXPECT_EQ(r.TopLine, 42);
  EXPECT_EQ(r.BottomLine, 78);
  EXPECT_EQ(r.UpperZone, Corv::CRect{});
  EXPECT_EQ(r.LowerZone, (Corv::CRect{0, 70, 30, 78}));
  EXPECT_EQ(r.Left, -5);
  EXPECT_EQ(r.Right, 85);
  EXPECT_EQ(r.ZoneCells[0].Left, -2);
  EXPECT_EQ(r.ZoneCells[0].Right, 12);
  EXPECT_EQ(r.ZoneCells[0].Area, (Corv::CRect{8, 70, 22, 90}));
  EXPECT_EQ(r.CellRects[0], (Corv::CRect{0, 42, 20, 78}));
  EXPECT_EQ(r.Cells[0].Left, 10); // cells are not moved
}

} // namespace
