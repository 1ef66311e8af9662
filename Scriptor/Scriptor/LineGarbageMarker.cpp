// Garbage marker. Map:
//   construction     - the cell bound from the grid kind and CellRects
//   SetZones         - top and bottom rows, upper and lower limits, speck size
//   IsGarbage        - the ten rules, first hit wins
//   zone tests       - IsInLowerZone, IsInNeighbourZone, IsLineLike
//   neighbour tests  - HasNearbyTextComponent, HasTextComponentAbove
//   Mark             - every component, and the dense-blot answer
#include "Scriptor/Scriptor/LineGarbageMarker.h"

#include "Shared/RecTools/RoundingHelpers.h"

#include <algorithm>
#include <cstdlib>

using Corv::i32;
using Corv::i64;

namespace {

// As cell bounds these extremes switch a test off: no bottom or right edge is less than kMinRow,
// and no top edge is greater than kMaxRow.
constexpr i32 kMinRow = -0x7FFFFFFF - 1;
constexpr i32 kMaxRow = 0x7FFFFFFF;

i32 Width(const CConnectedArea& c) { return c.rect.right - c.rect.left; }
i32 Height(const CConnectedArea& c) { return c.rect.bottom - c.rect.top; }
// This must stay the same formula as the sort in CLineComponents::Extract, because AnyNeighbour
// relies on that order.
i32 Centre(const CConnectedArea& c) { return (c.rect.left + c.rect.right) / 2; }

} // namespace

CLineGarbageMarker::CLineGarbageMarker(i32 resolution, Corv::u32 styleFlags, const CTextLineDescriptionExt& record,
                                       const CTextLineDescriptionExt* previous, const CTextLineDescriptionExt* next)
    : resolution_(resolution), meanRow_(record.MeanLine - record.TopLine), baseRow_(record.Baseline - record.TopLine),
      styleFlags_(styleFlags), cellBound_{kMinRow, kMinRow, kMaxRow, kMaxRow}, record_(record), previous_(previous),
      next_(next), h_(baseRow_ - meanRow_) {
  // The first group of kinds bounds the text at the top, bottom and left, the second only at the
  // bottom; other kinds leave every bound switched off.
  const i32 kind = record.GridValue2;
  const bool all = kind == 2 || kind == 11 || kind == 13 || kind == 14;
  const bool bottomOnly = kind == 1 || kind == 12;
  if (!all && !bottomOnly) return;
  bool hasTop = false, hasBottom = false, hasLeft = false;
  i32 top = kMaxRow, bottom = kMinRow, left = kMaxRow;
  for (const Corv::CRect& r : record.CellRects) {
    // Only cells starting above the mean line set the top bound, and only cells ending below the
    // baseline set the bottom bound.
    if (r.top < record.MeanLine) {
      top = std::min(top, r.top);
      hasTop = true;
    }
    if (r.bottom > record.Baseline) {
      bottom = std::max(bottom, r.bottom);
      hasBottom = true;
    }
    left = std::min(left, r.left);
    hasLeft = true;
  }
  if (hasBottom) cellBound_.bottom = bottom - record.TopLine;
  if (!all) return;
  if (hasTop) cellBound_.top = top - record.TopLine;
  // Rows are made relative to TopLine, but columns are already those of the line image.
  if (hasLeft) cellBound_.left = left;
}

void CLineGarbageMarker::SetZones() {
  if (record_.MeanLine >= record_.Baseline) CORV_INTERNAL_ERROR("Scriptor/LineGarbageMarker", 91);
  const i32 t = record_.TopLine;
  const i32 height = record_.BottomLine - t;
  const i32 h = h_;
  topRow_ = 0;
  bottomRow_ = height;
  // With TopLine 100, MeanLine 130, Baseline 170 and BottomLine 200, the rows are 30 and 70 and h
  // is 40. The upper limit is max(60 - 70, 0) = 0 and the lower one min(70 + 16, 100) = 86.
  upperLimit_ = std::max(2 * meanRow_ - baseRow_, 0);
  lowerLimit_ = std::min(baseRow_ + h * 40 / 100, height);
  if (next_ != nullptr) {
    const i32 nMean = next_->MeanLine - t;
    const i32 nH = next_->Baseline - next_->MeanLine;
    // The next line claims half its x-height above its mean line, but never rows above this
    // baseline. A next line with mean 200 and baseline 240 lowers the 86 to 100 - 20 = 80.
    lowerLimit_ = std::min(lowerLimit_, std::max(nMean - RoundDiv(nH * 50, 100), baseRow_));
    bottomRow_ = std::min(bottomRow_, nMean);
  }
  if (previous_ != nullptr) {
    prevBaseRow_ = previous_->Baseline - t;
    prevHeight_ = previous_->Baseline - previous_->MeanLine;
    // The previous line claims 30 percent of its x-height below its baseline, stopping 15 percent
    // of h short of this mean row. With its mean at 70 and baseline at 110 this gives min(10 + 12,
    // 30 - 6) = 22.
    upperLimit_ =
        std::max(upperLimit_, std::min(prevBaseRow_ + RoundDiv(prevHeight_ * 30, 100), meanRow_ - RoundDiv(h * 15, 100)));
    topRow_ = std::max(prevBaseRow_, 0);
  }
  if (IsStrictRect(record_.UpperZone)) upperLimit_ = std::max(upperLimit_, record_.UpperZone.bottom - t);
  if (IsStrictRect(record_.LowerZone)) lowerLimit_ = std::min(lowerLimit_, record_.LowerZone.top - t);
  // Applied last, so that no neighbour or zone can push a limit into the band between mean row and
  // baseline.
  upperLimit_ = std::min(meanRow_, upperLimit_);
  lowerLimit_ = std::max(baseRow_, lowerLimit_);
  // The speck size grows with the square of the x-height: h = 40 gives 1600 / 500, rounded to 3
  // pixels.
  minArea_ = RoundDiv(h * h, 500);
}

bool CLineGarbageMarker::Mark(CConnectedAreaExt* first) {
  bool blot = false;
  for (CConnectedAreaExt* c = first; c != nullptr; c = c->NextComponent()) {
    // The tests read only geometry and counters, never another component's garbage mark, so the
    // result does not depend on the order of marking.
    c->garbage = IsGarbage(*c) ? 1 : 0;
    blot = blot || IsDenseBlot(*c);
  }
  return blot;
}

bool CLineGarbageMarker::IsDenseBlot(const CConnectedAreaExt& c) const {
  // Without a resolution no size is an inch.
  if (resolution_ <= 0) return false;
  if (c.rect.top > topRow_ || c.rect.bottom < bottomRow_) return false;
  // At resolution 300 a blot is at least 300 wide and 30 high, and at least three quarters of its
  // rectangle is black. It must also span all rows from topRow_ to bottomRow_.
  if (Width(c) < resolution_ || 10 * Height(c) < resolution_) return false;
  return 4 * static_cast<i64>(c.pixelCount) >= 3 * static_cast<i64>(Width(c)) * Height(c);
}

bool CLineGarbageMarker::IsGarbage(const CConnectedAreaExt& c) const {
  const Corv::CRect& r = c.rect;
  // Touches the top row and reaches at most a tenth of h below the mean row, 4 rows for h = 40. A
  // tall component close beneath it can still claim it as part of the text.
  if (r.top <= topRow_ && static_cast<i64>(r.bottom - meanRow_) * 10 <= h_ && !HasNearbyTextComponent(c, true))
    return true;
  if (r.bottom < cellBound_.top) return true;
  if (r.bottom <= meanRow_ && r.bottom <= upperLimit_ && !HasNearbyTextComponent(c, false)) return true;
  if (IsInLowerZone(c)) return true;
  if (r.right < cellBound_.left) return true;
  // Kind 0 ignores the cell's left edge and kind 1 its right edge; for other kinds the component
  // must lie within both edges to be garbage.
  for (const CLineCell& cell : record_.Cells) {
    if (cell.Kind != 0 && r.left < cell.Left) continue;
    if (cell.Kind == 1 || r.right <= cell.Right) return true;
  }
  if (IsInNeighbourZone(c)) return true;
  // Size decides only for components wholly below the baseline or wholly above the mean row. One
  // that enters the band between them is kept, however small.
  if (r.top >= baseRow_) return c.pixelCount <= minArea_;
  if (r.bottom > meanRow_) return false;
  return c.pixelCount <= minArea_;
}

// ---------------------------------------------------------------- zones

bool CLineGarbageMarker::IsInLowerZone(const CConnectedAreaExt& c) const {
  const Corv::CRect& r = c.rect;
  // With either style bit set, starting at or below the lower limit is enough, and the exceptions
  // for line-like or attached components do not apply.
  if ((styleFlags_ & 0x300) != 0 && r.top >= lowerLimit_) return true;
  if (r.top > cellBound_.bottom) return true;
  const bool reaches = r.bottom >= bottomRow_;
  // A component that starts below the baseline and reaches the bottom row is garbage, unless one
  // of its runs is at least 3 h long.
  if (reaches && r.top > baseRow_ && c.maxRunLength < 3 * h_) return true;
  // This style also rejects components reaching the bottom row that start halfway between baseline
  // and lower limit: from row 78 for rows 70 and 86.
  if ((styleFlags_ & 0x200) != 0) return r.top >= lowerLimit_ || (reaches && r.top >= (baseRow_ + lowerLimit_) / 2);
  return r.top >= lowerLimit_ && !IsLineLike(c) && !HasTextComponentAbove(c);
}

bool CLineGarbageMarker::IsInNeighbourZone(const CConnectedAreaExt& c) const {
  const i32 t = record_.TopLine;
  for (const Corv::CRect* zone : {&record_.UpperZone, &record_.LowerZone})
    if (IsStrictRect(*zone) && c.rect.top >= zone->top - t && c.rect.bottom <= zone->bottom - t && IsLineLike(c))
      return true;
  return false;
}

bool CLineGarbageMarker::IsLineLike(const CConnectedAreaExt& c) const {
  const i64 w = Width(c), ht = Height(c);
  // For h = 40 this means at least 20 wide, at most 20 high and at least four times as wide as
  // high, with a quarter of the rectangle black and at least four runs per five rows.
  return w >= 4 * ht && 2 * w >= h_ && 2 * ht <= h_ && 5 * static_cast<i64>(c.runCount) >= 4 * ht &&
         4 * static_cast<i64>(c.pixelCount) >= w * ht;
}

// ---------------------------------------------------------------- neighbours

template <class Test> bool CLineGarbageMarker::AnyNeighbour(const CConnectedAreaExt& c, Test&& test) const {
  const i32 centre = Centre(c);
  // The walk can stop at the first centre more than h away, because the components are sorted by
  // centre.
  for (const CConnectedAreaExt* d = c.PrevComponent(); d != nullptr && Centre(*d) >= centre - h_;
       d = d->PrevComponent())
    if (test(*d)) return true;
  for (const CConnectedAreaExt* d = c.NextComponent(); d != nullptr && Centre(*d) <= centre + h_;
       d = d->NextComponent())
    if (test(*d)) return true;
  return false;
}

bool CLineGarbageMarker::HasNearbyTextComponent(const CConnectedAreaExt& c, bool strict) const {
  const i32 h = h_;
  if (2 * Height(c) > h || Width(c) > h) return false;
  const i32 centre = Centre(c);
  // The height check comes first for a reason: without a previous line prevBaseRow_ is the
  // smallest integer, and the subtraction would overflow.
  const bool closeToPrevious = prevHeight_ != 0 && c.rect.top <= topRow_ &&
                               c.rect.top - prevBaseRow_ <= prevHeight_ / 4 && Width(c) > h / 2;
  return AnyNeighbour(c, [&](const CConnectedAreaExt& d) {
    // For h = 30 a neighbour must be at least 24 high, or 40 in strict mode.
    if (5 * Height(d) < 4 * h || (strict && 3 * Height(d) < 4 * h)) return false;
    const i32 gap = d.rect.top - c.rect.bottom;
    if (gap >= h / 2) return false;
    // A wide piece hanging from the previous baseline must be closer, under h / 5 instead of h /
    // 2. Overlapping rows give a negative gap and pass.
    if (closeToPrevious && gap >= h / 5) return false;
    if (!strict) return d.rect.left <= centre && centre <= d.rect.right;
    // The centre must be nearer to the middle of d than to either of its sides. For d from 0 to
    // 40, centre 12 passes (deviation 8) and centre 9 fails (deviation 11).
    const i32 dev = std::abs(centre - Centre(d));
    return d.rect.left < centre && centre < d.rect.right && centre - d.rect.left > dev && d.rect.right - centre > dev;
  });
}

bool CLineGarbageMarker::HasTextComponentAbove(const CConnectedAreaExt& c) const {
  const i32 h = h_;
  if (Height(c) > h || Width(c) > h / 2) return false;
  return AnyNeighbour(c, [&](const CConnectedAreaExt& d) {
    // For h = 40 the component above must be at least 20 high and end no more than 8 rows above
    // the baseline. The gap may be half its height, at most 20, and c may stick out 5 columns on
    // either side.
    return 2 * Height(d) >= h && d.rect.bottom + h / 5 >= baseRow_ &&
           c.rect.top - d.rect.bottom <= std::min(Height(d), h) / 2 && d.rect.left - h / 8 <= c.rect.left &&
           c.rect.right <= d.rect.right + h / 8;
  });
}
