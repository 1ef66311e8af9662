/*
 * Moves a separating line rightwards through the white gaps of a text line and cuts out the piece
 * between two such lines. The move methods change the body of the bound first or together with the
 * gap index, so that the two keep describing the same place. ExtractImage measures the strip it
 * cuts, keeps the row counts of that measurement and, for whole pieces, asks IsGarbage, which
 * joins the tests for specks, flat marks, weak ink and stray strokes.
 */
#include "Scriptor/LineFrag/GRAPHBND.h"

#include "Scriptor/Scriptor/VectorLine.h"

#include <algorithm>

using Corv::i32;

namespace {
constexpr const char* kSource = "LineFrag/GRAPHBND";
} // namespace

CGraphBound::CGraphBound(const CLine& line) : bound_(line.Image()), line_(&line) {
  // Without gaps the body stays as constructed and index 0 names no record, so CurrentGap may be
  // called only when the line has a gap.
  if (GapCount() > 0) {
    const CGapRecord& gap = (*line.GetGaps())[0];
    bound_.CopyOnWrite()->SetGap(gap.Left, gap.Right);
  }
}

i32 CGraphBound::GapCount() const { return line_->GetGaps() ? line_->GetGaps()->GetGapCount() : 0; }

const CGapRecord& CGraphBound::CurrentGap() const { return (*line_->GetGaps())[gapIndex_]; }

void CGraphBound::MoveTo(i32 i) {
  if (i < gapIndex_) CORV_INTERNAL_ERROR(kSource, 40);
  if (i == gapIndex_) return;
  const CGapRecord& gap = (*line_->GetGaps())[i];
  bound_.CopyOnWrite()->SetGap(gap.Left, gap.Right);
  gapIndex_ = i;
}

// Stops before the first gap that ends beyond beforeColumn and has the body to its left. With gaps
// ending at 10, 30 and 50 and column 35, the second is passed outright, and the index stays there
// if the body is left of the third.
void CGraphBound::AdvancePastGaps(i32 beforeColumn) {
  const CGapFinder& gaps = *line_->GetGaps();
  while (gapIndex_ + 1 < GapCount()) {
    const CGapRecord& next = gaps[gapIndex_ + 1];
    if (next.Right > beforeColumn && bound_.Body().IsLeftOfGap(next.Left, next.Right)) break;
    ++gapIndex_;
  }
}

void CGraphBound::MoveToBound(const CGraphBound& other) {
  const i32 order = bound_.Body().Compare(other.bound_.Body());
  if (order == 0) return;
  if (order != -1) CORV_INTERNAL_ERROR(kSource, 60);
  bound_ = other.bound_;
  // The very low column makes the test on the gap's end hold for ordinary gaps, so the position of
  // the body alone decides.
  AdvancePastGaps(-32768);
}

void CGraphBound::MoveToColumn(i32 x) {
  bound_.CopyOnWrite()->SetStraight(x);
  AdvancePastGaps(x);
}

// For the interval 10 to 20, x = 7 gives 3, x = 15 gives 0 and x = 26 gives 6.
i32 CGraphBound::DistanceToInterval(i32 x, i32 a, i32 b) { return std::max({a - x, x - b, 0}); }

CBoundPiece CGraphBound::ExtractImage(const CGraphBound& end, bool trim, bool whole, i32 firstRow,
                                      i32 endRow) const {
  CBoundPiece piece;
  piece.FirstRow = firstRow;
  CImagePoint position;
  CRLEImage strip = bound_.ExtractImage(end.bound_, position, trim, 0x7FFFFFFF);
  if (!strip) {
    if (whole) return piece;
    // A blank 1 x 1 image stands in for the piece.
    CRLEImageData* body = CRLEImageData::Allocate(1);
    body->Height = 1;
    body->Width = 1;
    body->Rows()[0] = RLE_END_OF_ROW;
    strip = CRLEImage(body);
  }
  const i32 h = line_->Description().XHeight;
  const Corv::CRect rect{position.x, position.y, position.x + strip.GetWidth(), position.y + strip.GetHeight()};
  const i32 rows = std::min(strip.GetHeight(), CImageWithMetrics::MAX_ROWS);
  // The baseline is handed over relative to the top of the strip, while the rectangle stays in
  // line coordinates.
  piece.Image = CImageWithMetrics(strip, rect, line_->GetBaselineRow() - position.y, h, firstRow, endRow);
  // The counts the calculation just left, kept with the piece.
  const CImageMetricsCalculation& counts = CImageWithMetrics::LastCalculation();
  // A strip without black leaves RowCounts empty and Total 0, which makes IsGarbage skip the ink
  // weighing.
  if (strip.HasBlack()) {
    piece.RowCounts.assign(counts.RowCounts(), counts.RowCounts() + rows);
    piece.Total = counts.Total();
  }
  piece.CountsTop = position.y;
  if (whole && piece.Image.GetImage() && IsGarbage(piece, end)) piece.Image = CImageWithMetrics();
  return piece;
}

// IsGarbage asks this only for pieces at most one pixel high or wide. With a pen of 4 or more they
// are all specks; with a thinner pen only a one-column piece at the first or last gap counts, and
// only if the bound on its inner side has white of a third of XHeight, 10 columns for 30.
bool CGraphBound::TinyPiece(const CImageWithMetrics& piece, const CGraphBound& end) const {
  if (line_->GetPenWidth() >= Corv::rational(4)) return true;
  if (piece.ImageWidth() != 1) return false;
  if (bound_.Body().IsCrossing() || end.bound_.Body().IsCrossing()) return false;
  const i32 third = line_->Description().XHeight / 3;
  return (gapIndex_ == 0 && end.WhiteWidth() >= third) ||
         (end.gapIndex_ == GapCount() - 1 && WhiteWidth() >= third);
}

bool CGraphBound::FlatMarks(const CImageWithMetrics& piece) const {
  const i32 h = line_->Description().XHeight;
  i32 t = 0x7FFFFFFF, b = -0x7FFFFFFF;
  bool any = false;
  for (const Corv::CRect& cell : line_->Description().CellRects) {
    // Only cells more than twice as wide as high count as flat; t becomes their smallest bottom
    // and b their largest top.
    if (2 * (cell.bottom - cell.top) >= cell.right - cell.left) continue;
    any = true;
    t = std::min(t, cell.bottom);
    b = std::max(b, cell.top);
  }
  if (!any || b - t < 2 * h / 3) return false;
  const Corv::CRect& r = piece.GetRect();
  const i32 width = piece.ImageWidth(), height = piece.ImageHeight();
  // With XHeight 30 and flat cells at rows 0 to 3 and 60 to 63, t is 3 and b is 60: a piece up to
  // 10 columns wide that spans rows 4 to 59 joins the two and is dropped.
  if (width <= h / 3 && r.top <= t + 1 && r.bottom >= b - 1) return true;
  return (line_->LineFlags() & 0x300) != 0 && width <= h / 10 && height >= 7 * h / 4;
}

bool CGraphBound::IsGarbage(const CBoundPiece& bp, const CGraphBound& end) const {
  const CImageWithMetrics& piece = bp.Image;
  const i32 width = piece.ImageWidth(), height = piece.ImageHeight();
  if ((height <= 1 || width <= 1) && TinyPiece(piece, end)) return true;
  if (FlatMarks(piece)) return true;
  // The remaining tests judge only pieces whose bounds are both free of crossings.
  if (bound_.Body().IsCrossing() || end.bound_.Body().IsCrossing()) return false;
  const CLineDescription& d = line_->Description();
  const i32 h = d.XHeight;
  const auto* vectorLine = dynamic_cast<const CVectorLine*>(line_);
  if (bp.Total != 0 && vectorLine) {
    if (static_cast<i32>(bp.RowCounts.size()) > CImageWithMetrics::MAX_ROWS) CORV_INTERNAL_ERROR(kSource, 228);
    if (bp.Total <= vectorLine->GetLargestAreaUnit() &&
        vectorLine->GetInkWeight(bp.RowCounts.data(), bp.CountsTop, static_cast<i32>(bp.RowCounts.size()),
                                 line_->GetBaselineRow()) <= 1000)
      return true;
  }
  const i32 below = piece.GetHeightBelowBaseline();
  if (piece.GetRect().top <= d.ZoneTop && below <= -4 * h / 5) return true;
  // 0x7FFFFFFF means that no first row was requested, so the top of the piece takes its place.
  const i32 first = bp.FirstRow == 0x7FFFFFFF ? piece.GetRect().top : bp.FirstRow;
  // With XHeight 30 the piece must reach the zone's bottom, go at least 15 rows below the
  // baseline, have a baseline value of at most 6 and be narrower than 90.
  return first + height >= d.ZoneBottom && below >= h / 2 && piece.GetBaseLine() <= h / 5 && width < 3 * h;
}
