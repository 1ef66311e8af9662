/*
 * Checks which connected pieces of a line image are marked as garbage, and when the whole line is
 * reported as a blot. MarkRects draws rectangles into a bitmap, extracts the components, sets the
 * marker's zones and then marks, which is the order used for each marking test. Rectangles are
 * half-open and count rows from the top of the record. The expected marks depend on the record,
 * its neighbouring lines, the style bits and the resolution, so most cases change one of these and
 * keep the pieces simple.
 */
#include "Scriptor/Scriptor/LineGarbageMarker.h"

#include "support/InternalErrorCheck.h"
#include "support/LineFixtures.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using Corv::CRect;
using Corv::i32;
using Support::LineRecordAt;

struct CMarked {
  std::vector<bool> garbage; // per rectangle given
  bool blot = false;
  i32 topRow = 0, bottomRow = 0;
};

// Fills the rectangles in an image of the record's rows, marks the
// components and answers each rectangle's mark (its component is the one
// with exactly its rectangle).
CMarked MarkRects(const CTextLineDescriptionExt& record, const std::vector<CRect>& rects, i32 width = 400,
                  Corv::u32 style = 0, const CTextLineDescriptionExt* previous = nullptr,
                  const CTextLineDescriptionExt* next = nullptr, i32 resolution = 300,
                  const std::function<void(Support::DenseBitmap&)>& punch = {}) {
  // The bitmap is exactly as high as the record, so a rectangle whose bottom equals that height
  // touches the last row.
  Support::DenseBitmap b(width, record.BottomLine - record.TopLine);
  for (const CRect& r : rects)
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) b.Set(x, y);
  // Punching happens after the filling and before the extraction. It has to leave each piece
  // connected and its bounding rectangle unchanged, or the lookup below no longer finds it.
  if (punch) punch(b);
  CLineComponents components;
  components.Extract(b.ToImage());
  CLineGarbageMarker marker(resolution, style, record, previous, next);
  marker.SetZones();
  CMarked out;
  out.blot = marker.Mark(components.First());
  out.topRow = marker.TopRow();
  out.bottomRow = marker.BottomRow();
  for (const CRect& r : rects) {
    std::optional<bool> mark;
    // Rectangles that touch become one component with a larger box. Neither is then found, the
    // mark stays empty and the expectation below fails, instead of the piece passing silently as
    // clean text.
    for (const CConnectedAreaExt* c = components.First(); c != nullptr; c = c->NextComponent())
      if (c->rect.left == r.left && c->rect.top == r.top && c->rect.right == r.right && c->rect.bottom == r.bottom)
        mark = c->garbage != 0;
    EXPECT_TRUE(mark.has_value()) << r.left << "," << r.top;
    out.garbage.push_back(mark.value_or(false));
  }
  return out;
}

// The line of every case: rows 0-60, x-height band [20, 40).
CTextLineDescriptionExt Line() { return LineRecordAt(0, 20, 0, 400); }

TEST(LineGarbageMarker, RulesOnSyntheticLines) {
  const CTextLineDescriptionExt previous = LineRecordAt(-30, 20, 0, 400); // baseline on row 10
  // Fills the x-height band exactly and starts at column 50, left of the grid cells used below.
  // That position is what separates grid kind 1, where it stays, from kind 2, where it goes.
  const CRect letter{50, 20, 60, 40};
  // Several rows work in pairs. The stroke at {100, 50, 180, 53} stays with style 0 and goes with
  // 0x200; the tail at {22, 51, 26, 56} stays without a grid and goes with kind 1.
  const struct {
    const char* name;
    std::function<void(CTextLineDescriptionExt&)> setup;
    std::vector<CRect> rects;
    std::vector<bool> garbage;
    Corv::u32 style = 0;
    bool withPrevious = false;
  } cases[] = {
      {"letter, piece hanging from above, dot, specks",
       nullptr,
       {letter, {100, 0, 104, 21}, {53, 12, 56, 15}, {200, 10, 201, 11}, {210, 45, 211, 46}},
       {false, true, false, true, true}},
      {"pieces reaching the bottom row: short ones go, long strokes stay",
       nullptr,
       {{300, 56, 330, 60}, {150, 56, 230, 60}, {100, 50, 180, 53}},
       {true, false, false}},
      {"style 0x200 drops whatever starts below the lower limit",
       nullptr,
       {{100, 50, 180, 53}, letter},
       {true, false},
       0x200},
      {"a tail under a letter stays",
       nullptr,
       {{20, 20, 30, 45}, {22, 51, 26, 56}},
       {false, false}},
      {"grid kind 1", [](auto& r) {
         r.GridValue2 = 1;
         // The cell ends at row 50, so the tail that starts at row 51 lies wholly below it.
         r.CellRects.Add({100, 5, 200, 50});
       },
       {{20, 20, 30, 45}, {22, 51, 26, 56}, letter},
       {false, true, false}},
      {"grid kind 2 also limits the left side", [](auto& r) {
         r.GridValue2 = 2;
         // The same cell now cuts off the left side too: the letter ends at column 60, well before
         // 100, while the piece at 120 lies inside.
         r.CellRects.Add({100, 5, 200, 50});
       },
       {letter, {120, 20, 130, 40}},
       {true, false}},
      {"excluded ranges by kind", [](auto& r) {
         // For each of the three kinds a piece goes only when it lies wholly inside the range.
         // Columns 10 to 20 fit into 0 to 30, but 25 to 35 crosses its end and stays, as does 140
         // to 160 at the range ending at 150.
         r.Cells.Add(CLineCell(0, 30, 0, 0, {}));
         r.Cells.Add(CLineCell(300, 400, 0, 1, {}));
         r.Cells.Add(CLineCell(100, 150, 0, 2, {}));
       },
       {{10, 20, 20, 40}, {25, 20, 35, 40}, {310, 20, 320, 40}, {110, 20, 120, 40}, {140, 20, 160, 40}},
       {true, false, true, true, false}},
      {"a line-like stroke inside the lower zone", [](auto& r) { r.LowerZone = {0, 41, 400, 60}; },
       {{100, 43, 180, 46}, letter},
       {true, false}},
      {"without the zone it stays", nullptr, {{100, 43, 180, 46}, letter}, {false, false}},
      {"a piece of the line above goes, a dot over a letter stays",
       nullptr,
       {{100, 5, 103, 14}, {50, 12, 60, 40}, {53, 5, 56, 8}},
       {true, false, false},
       0,
       true},
      {"the same piece on a first line stays", nullptr, {{100, 5, 103, 14}}, {false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CTextLineDescriptionExt record = Line();
    if (c.setup) c.setup(record);
    // Only rows that ask for it get the line above; without it the marker treats the record as a
    // first line.
    const CMarked m = MarkRects(record, c.rects, 400, c.style, c.withPrevious ? &previous : nullptr);
    EXPECT_EQ(m.garbage, c.garbage);
    EXPECT_FALSE(m.blot);
  }
}

TEST(LineGarbageMarker, ZonesFollowTheNeighbours) {
  const CTextLineDescriptionExt record = Line();
  // First line: no previous line.
  CMarked m = MarkRects(record, {});
  EXPECT_EQ(m.topRow, 0);
  EXPECT_EQ(m.bottomRow, 60);
  const CTextLineDescriptionExt previous = LineRecordAt(-30, 20);
  const CTextLineDescriptionExt next = LineRecordAt(30, 20); // mean line on row 50
  m = MarkRects(record, {}, 400, 0, &previous, &next);
  // The neighbours narrow the rows from both sides: the previous baseline replaces row 0, and the
  // next mean line replaces row 60.
  EXPECT_EQ(m.topRow, 10);
  EXPECT_EQ(m.bottomRow, 50);
  CLineGarbageMarker marker(300, 0, record, &previous, &next);
  marker.SetZones();
  EXPECT_EQ(marker.UpperLimit(), 16); // min(10 + 6, 20 - 3)
  EXPECT_EQ(marker.LowerLimit(), 40); // min(40 + 8, max(50 - 10, 40))
  CTextLineDescriptionExt flat = record;
  // Mean line and baseline on one row leave an x-height of 0, which SetZones refuses; the
  // constructor still accepts it.
  flat.MeanLine = flat.Baseline;
  CLineGarbageMarker broken(300, 0, flat, nullptr, nullptr);
  Support::ExpectInternalError([&] { broken.SetZones(); }, "Scriptor/LineGarbageMarker", 91);
}

TEST(LineGarbageMarker, SpeckSizeGrowsWithTheXHeight) {
  // A 3 x 3 speck just above the mean line, nothing near it.
  for (const auto& [h, garbage] : {std::pair{65, false}, std::pair{66, true}}) {
    const CTextLineDescriptionExt record = LineRecordAt(0, h, 0, 100);
    // The speck keeps its size and its distance to the mean line, so the x-height alone decides
    // between 65 and 66.
    const CMarked m = MarkRects(record, {{10, h - 5, 13, h - 2}}, 100);
    EXPECT_EQ(m.garbage, std::vector<bool>{garbage}) << h;
  }
}

TEST(LineGarbageMarker, DenseBlots) {
  const CTextLineDescriptionExt record = Line();
  // 360 columns (1.2 inches at 300 dpi) over every row; some rows thinned
  // out but for one column that keeps the piece connected.
  auto thinRows = [](int every, int count) {
    // Captured by value, since the returned function runs after thinRows and its parameters are
    // gone.
    return [=](Support::DenseBitmap& b) {
      // The first and last rows and column 20 stay black, which keeps the box at its full size.
      // With (10, 1) five rows are cleared, with (10, 3) seventeen of the 60.
      for (int y = 1; y < b.Height() - 1; ++y)
        if (y % every < count)
          for (int x = 21; x < 380; ++x) b.Set(x, y, false);
    };
  };
  const CRect box{20, 0, 380, 60};
  EXPECT_TRUE(MarkRects(record, {box}, 400, 0, nullptr, nullptr, 300, thinRows(10, 1)).blot);  // 90 % black
  EXPECT_FALSE(MarkRects(record, {box}, 400, 0, nullptr, nullptr, 300, thinRows(10, 3)).blot); // 70 %
  EXPECT_FALSE(MarkRects(record, {box}, 400, 0, nullptr, nullptr, 0).blot);  // no resolution
  EXPECT_FALSE(MarkRects(record, {{20, 0, 380, 59}}, 400).blot);             // misses the bottom row
  // 360 columns at 400 dpi are only 0.9 inch, though the piece itself is unchanged and fully
  // black.
  EXPECT_FALSE(MarkRects(record, {box}, 400, 0, nullptr, nullptr, 400).blot); // under an inch
}

} // namespace
