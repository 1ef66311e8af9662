#include "Scriptor/Scriptor/DASeparatorFilter.h"

#include "support/InternalErrorCheck.h"
#include "support/LineFixtures.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Corv::CRect;
using Support::DenseBitmap;

void Fill(DenseBitmap& b, const CRect& r, bool black = true) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) b.Set(x, y, black);
}

// Rows 0-60 of a line 200 wide, x-height band [20, 40).
CTextLineDescriptionExt Line() { return Support::LineRecordAt(0, 20, 0, 200); }

DenseBitmap Filtered(const DenseBitmap& b, CTextLineDescriptionExt& record, Corv::u32 style = 0) {
  CRLEImage image = b.ToImage();
  CDASeparatorFilter filter(image, record, style);
  filter.Filter();
  EXPECT_TRUE(image.IsValid());
  EXPECT_EQ(image.GetHeight(), b.Height());
  return DenseBitmap::FromImage(image, b.Width(), b.Height());
}

TEST(DASeparatorFilter, ZoneCellSeparators) {
  const CRect letterLeft{10, 20, 16, 40}, letterRight{150, 20, 160, 40};
  const struct {
    const char* name;
    std::vector<CRect> ink;
    CLineCell cell;
    int erasedFrom, erasedTo; // columns erased in every row; none when equal
  } cases[] = {
      // Bar over the whole band, ink on both sides: the range runs from the
      // left edge (kind 0) to the bar widened by up to 2 columns.
      {"kind 0", {letterLeft, letterRight, {40, 0, 44, 60}}, CLineCell(35, 48, 2, 0, {}), 0, 47},
      {"kind 1", {letterLeft, letterRight, {40, 0, 44, 60}}, CLineCell(35, 48, 2, 1, {}), 38, 200},
      // A full-band bar is cut at half its peak, a shorter one at four fifths.
      {"full band: half", {letterRight, {40, 0, 43, 60}, {43, 0, 45, 35}}, CLineCell(38, 50, 0, 2, {}), 40, 46},
      {"short: four fifths", {letterRight, {40, 0, 43, 50}, {43, 0, 45, 35}}, CLineCell(38, 50, 0, 2, {}), 40, 44},
      // Two rows of ink against a threshold of 50: no separator.
      {"too little ink", {letterLeft, letterRight, {40, 30, 44, 32}}, CLineCell(35, 48, 2, 2, {}), 0, 0},
      {"cell outside the image", {letterLeft, {40, 0, 44, 60}}, CLineCell(210, 230, 2, 2, {}), 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DenseBitmap b(200, 60);
    for (const CRect& r : c.ink) Fill(b, r);
    CTextLineDescriptionExt record = Line();
    record.ZoneCells.Add(c.cell);
    DenseBitmap expected = b;
    Fill(expected, {c.erasedFrom, 0, c.erasedTo, 60}, false);
    EXPECT_EQ(Filtered(b, record), expected);
    // A cell without separator becomes an excluded range.
    EXPECT_EQ(record.Cells.GetSize(), c.erasedFrom == c.erasedTo ? 1 : 0);
  }
}

TEST(DASeparatorFilter, CellGridLinesAreLeftAlone) {
  DenseBitmap b(200, 60);
  Fill(b, {40, 0, 44, 60});
  Fill(b, {0, 0, 200, 3});
  CTextLineDescriptionExt record = Line();
  record.ZoneCells.Add(CLineCell(35, 48, 2, 0, {}));
  record.UpperZone = {0, 0, 200, 5};
  record.CellRects.Add({0, 0, 50, 60});
  EXPECT_EQ(Filtered(b, record), b);
  EXPECT_TRUE(record.Cells.IsEmpty());
}

TEST(DASeparatorFilter, NeighbourRowsAreCutAtEmptyRows) {
  const struct {
    const char* name;
    std::function<void(CTextLineDescriptionExt&)> zones;
    Corv::u32 style;
    std::function<void(DenseBitmap&)> expect;
  } cases[] = {
      {"upper zone: rows above the empty row go",
       [](auto& r) { r.UpperZone = {0, 0, 200, 8}; }, 0,
       [](DenseBitmap& e) { Fill(e, {0, 0, 200, 8}, false); }},
      {"lower zone: rows from the empty row go, long runs stay without style",
       [](auto& r) { r.LowerZone = {0, 50, 200, 60}; }, 0,
       [](DenseBitmap& e) { Fill(e, {0, 50, 200, 60}, false); }},
      {"style 0x100 drops runs over 2h below the cut band",
       [](auto& r) { r.LowerZone = {0, 50, 200, 60}; }, 0x100,
       [](DenseBitmap& e) {
         Fill(e, {0, 50, 200, 60}, false);
         Fill(e, {100, 46, 150, 48}, false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DenseBitmap b(200, 60);
    Fill(b, {0, 0, 200, 5});     // an object from above
    Fill(b, {20, 20, 30, 45});   // a letter with a descender
    Fill(b, {100, 46, 150, 48}); // a run of 50 (over 2h)
    Fill(b, {160, 46, 170, 48}); // a run of 10
    Fill(b, {0, 52, 200, 60});   // an object from below
    CTextLineDescriptionExt record = Line();
    c.zones(record);
    DenseBitmap expected = b;
    c.expect(expected);
    EXPECT_EQ(Filtered(b, record, c.style), expected);
  }
}

TEST(DASeparatorFilter, AnOverlappingObjectLosesItsUnderline) {
  // No empty row between the lower zone and the baseline: the stroke inside
  // the zone is removed as an underline, the letters stay.
  DenseBitmap b(200, 60);
  for (int x = 20; x < 180; x += 30) Fill(b, {x, 20, x + 3, 43});
  Fill(b, {10, 40, 190, 43});
  CTextLineDescriptionExt record = Line();
  record.LowerZone = {0, 41, 200, 60};
  const DenseBitmap result = Filtered(b, record);
  for (int x = 0; x < 200; ++x) EXPECT_FALSE(result.Get(x, 41)) << x;
  for (int x = 20; x < 180; x += 30) EXPECT_TRUE(result.Get(x, 30)) << x;
}

TEST(DASeparatorFilter, ImageHeightMustMatchTheRecord) {
  CRLEImage image = DenseBitmap(10, 59).ToImage();
  CTextLineDescriptionExt record = Line();
  Support::ExpectInternalError([&] { CDASeparatorFilter filter(image, record, 0); }, "Scriptor/DASeparatorFilter",
                               31);
}

} // namespace
