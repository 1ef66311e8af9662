// Separator filter. Map:
//   FilterZoneCells  - column profile of the band between the zones, one
//                      separator search per zone cell, erasing the ranges
//   FindSeparator    - threshold, peak level and widening of one cell
//   AddRange         - the sorted, merged list of erased column ranges
//   CutNeighbourRows - empty rows that part the text from the zones, the
//                      row cut, then the underline remover on the overlaps
#include "Scriptor/Scriptor/DASeparatorFilter.h"

#include "Scriptor/FragmRec/UNDERLIN.h"

#include "Image/Libraries/Rle/RLERowOperations.h"

#include <algorithm>

using Corv::i32;

namespace {

constexpr const char* kSource = "Scriptor/DASeparatorFilter";

bool IsEmptyRow(const CRLERun* row) { return IsEndOfRow(*row); }

} // namespace

CDASeparatorFilter::CDASeparatorFilter(CRLEImage& image, CTextLineDescriptionExt& record, Corv::u32 styleFlags)
    : image_(image), record_(record), styleFlags_(styleFlags) {
  CORV_ASSERT(!image.IsNull(), "CorvelKit/inc/Object", 624);
  width_ = image.GetWidth();
  height_ = image.GetHeight();
  if (height_ != record.BottomLine - record.TopLine) CORV_INTERNAL_ERROR(kSource, 31);
  meanRow_ = record.MeanLine - record.TopLine;
  baseRow_ = record.Baseline - record.TopLine;
}

void CDASeparatorFilter::Filter() {
  if (!record_.CellRects.IsEmpty()) return;
  // Erasing comes first because it replaces the image, while the cut collects pointers into the
  // image's rows.
  FilterZoneCells();
  CutNeighbourRows();
}

// ---------------------------------------------------------------- zone cells

void CDASeparatorFilter::BuildProfile(i32 upper, i32 lower) {
  if (!profile_.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 333);
  if (upper < 0 || upper > height_) CORV_INTERNAL_ERROR(kSource, 334);
  if (lower < upper || lower > height_) CORV_INTERNAL_ERROR(kSource, 335);
  profile_.SetSize(width_ + 2);
  const CRLERun* rows = SkipRLERows(image_.GetRows(), upper);
  AddRLERunsToDifferenceArray(rows, profile_.Data(), lower - upper);
  // The running sum turns the differences into black counts per column: runs [2,5) and [3,6) give
  // 0 0 1 2 2 1 0. The profile must be empty on entry, so one filter object builds it once.
  Corv::i16 sum = 0;
  for (i32 x = 0; x <= width_; ++x) {
    sum = static_cast<Corv::i16>(sum + profile_[x]);
    profile_[x] = sum;
  }
}

void CDASeparatorFilter::FilterZoneCells() {
  if (record_.ZoneCells.IsEmpty()) return;
  // Rows count from TopLine. A zone that is not a strict rectangle leaves its side of the band at
  // the image edge.
  const i32 upper = IsStrictRect(record_.UpperZone) ? record_.UpperZone.bottom - record_.TopLine : 0;
  const i32 lower = IsStrictRect(record_.LowerZone) ? record_.LowerZone.top - record_.TopLine : height_;
  BuildProfile(upper, lower);
  const i32 band = lower - upper;
  for (const CLineCell& cell : record_.ZoneCells) {
    CRange range;
    if (FindSeparator(cell, band, range))
      AddRange(range);
    else
      record_.Cells.Add(cell);
  }
  if (!ranges_.IsEmpty()) EraseRanges();
}

bool CDASeparatorFilter::FindSeparator(const CLineCell& cell, i32 band, CRange& range) const {
  const i32 s = std::max(cell.Left, 0), e = std::min(cell.Right, width_);
  if (e <= s) return false;
  const i32 h = baseRow_ - meanRow_;
  i32 peak = 0;
  for (i32 x = s; x < e; ++x) peak = std::max<i32>(peak, profile_[x]);

  // c0 and c1 become the first and last columns of the whole line, not just the cell, with more
  // than a quarter of h black; with h = 20 that is more than 5 rows.
  const i32 lowT = h * 25 / 100;
  i32 c0 = 0;
  while (c0 <= width_ && profile_[c0] <= lowT) ++c0;
  i32 c1 = width_;
  while (c1 >= 0 && profile_[c1] <= lowT) --c1;
  if (c0 >= c1) return false;
  const bool inkOnBothSides = cell.Value <= cell.Left - c0 && cell.Value <= c1 - cell.Right;
  // A cell at least Value columns inside the ink on both sides needs a taller stroke. With h = 20
  // and band = 40 the threshold is min(40, 50) = 40 there and 28 elsewhere.
  const i32 threshold = std::min(band, inkOnBothSides ? h * 250 / 100 : h * 140 / 100);
  if (peak < threshold) return false;

  // With h = 10, band = 40 and threshold 14, a peak of 40 gives level 20 and a peak of 30 gives
  // 24. The level never exceeds the peak, so both searches below find a column.
  const i32 level = peak >= band ? std::max(peak / 2, threshold) : std::max(peak * 4 / 5, threshold);
  i32 left = s;
  while (left < e && profile_[left] < level) ++left;
  if (left >= e) CORV_INTERNAL_ERROR(kSource, 436);
  i32 right = e - 1;
  while (right >= left && profile_[right] < level) --right;
  if (right < left) CORV_INTERNAL_ERROR(kSource, 443);
  ++right;

  // Widen while the profile keeps falling, by at most Value columns a side.
  const i32 leftLimit = std::max(s, left - cell.Value);
  // A rise outwards stops the widening only once the profile is at most half the peak. With peak
  // 40 and counts 30, 12, 15 going outwards, the column of 12 is still taken and that of 15 is
  // not.
  while (left > leftLimit) {
    if (profile_[left] < profile_[left - 1] && profile_[left] <= peak / 2) break;
    --left;
  }
  const i32 rightLimit = std::min(e, right + cell.Value);
  while (right < rightLimit) {
    if (profile_[right] > profile_[right - 1] && profile_[right - 1] <= peak / 2) break;
    ++right;
  }
  // Kind 0 erases everything from the left image edge up to the stroke, Kind 1 everything from the
  // stroke to the right edge; other kinds lose the stroke alone.
  range.Start = cell.Kind == 0 ? 0 : left;
  range.End = cell.Kind == 1 ? width_ : right;
  return true;
}

// Keeps ranges_ sorted and disjoint, with touching ranges joined. Adding [18,32) to [0,5),
// [10,20), [30,40) finds i = 1 and last = 2, stores [10,40) at index 1 and removes index 2.
void CDASeparatorFilter::AddRange(CRange range) {
  i32 i = 0;
  while (i < ranges_.GetSize() && ranges_[i].End < range.Start) ++i;
  if (i == ranges_.GetSize()) {
    ranges_.Add(range);
    return;
  }
  if (range.End < ranges_[i].Start) {
    ranges_.InsertAt(i, range);
    return;
  }
  i32 last = i;
  while (last + 1 < ranges_.GetSize() && ranges_[last + 1].Start <= range.End) ++last;
  ranges_[i].Start = std::min(ranges_[i].Start, range.Start);
  ranges_[i].End = std::max(range.End, ranges_[last].End);
  if (last > i) ranges_.RemoveAt(i + 1, last - i);
}

void CDASeparatorFilter::EraseRanges() {
  // The columns kept: the complement of the ranges inside [0, width).
  Corv::CArray<CRLERun> erased, kept;
  for (const CRange& r : ranges_) {
    const i32 start = std::clamp(r.Start, 0, width_), end = std::clamp(r.End, 0, width_);
    if (start < end) erased.Add({static_cast<Corv::i16>(start), static_cast<Corv::i16>(end)});
  }
  erased.Add(RLE_END_OF_ROW);
  // Erasing n runs leaves at most n + 1 kept runs plus the end marker, one entry more than erased
  // holds.
  kept.SetSize(erased.GetSize() + 1);
  const i32 keptWords = static_cast<i32>(InvertRLERows(erased.GetData(), kept.GetData(), width_, 1) - kept.GetData());

  // Cutting a row by m kept runs can add up to m - 1 runs to it, so m extra entries per row are
  // enough.
  const i32 capacity = image_.GetDataLength() + height_ * std::max(keptWords - 1, 0);
  CRLEImage result(CRLEImageData::Allocate(capacity));
  CRLEImageData* body = result.GetBody();
  body->Width = width_;
  body->Height = height_;
  const CRLERun* end = IntersectRLERowsWithRow(image_.GetRows(), kept.GetData(), body->Rows(), height_);
  if (end - body->Rows() > capacity) CORV_INTERNAL_ERROR(kSource, 325);
  image_ = result;
}

// ---------------------------------------------------------------- neighbour rows

Corv::i32 CDASeparatorFilter::FirstEmptyRow(i32 from, i32 to, bool beforeInk) const {
  if (from < 0 || from > height_) CORV_INTERNAL_ERROR(kSource, 48);
  if (to < 0 || to > height_) CORV_INTERNAL_ERROR(kSource, 49);
  for (i32 y = from; y < to; ++y) {
    if (!IsEmptyRow(rows_[y])) continue;
    if (!beforeInk || (y + 1 < to && !IsEmptyRow(rows_[y + 1]))) return y;
  }
  return -1;
}

Corv::i32 CDASeparatorFilter::LastEmptyRow(i32 from, i32 to, bool afterInk) const {
  if (from < 0 || from > height_) CORV_INTERNAL_ERROR(kSource, 72);
  if (to < 0 || to > height_) CORV_INTERNAL_ERROR(kSource, 73);
  for (i32 y = to - 1; y >= from; --y) {
    if (!IsEmptyRow(rows_[y])) continue;
    if (!afterInk || (y - 1 >= from && !IsEmptyRow(rows_[y - 1]))) return y;
  }
  return -1;
}

void CDASeparatorFilter::CutNeighbourRows() {
  rows_.SetSize(height_ + 1);
  const CRLERun* row = image_.GetRows();
  for (i32 y = 0; y <= height_; ++y) {
    rows_[y] = row;
    if (y < height_) row = SkipRLERows(row, 1);
  }
  const Corv::CRect& uz = record_.UpperZone;
  const Corv::CRect& lz = record_.LowerZone;
  const i32 t = record_.TopLine;
  i32 top = 0, bottom = height_;
  bool upperOverlap = false, lowerOverlap = false;
  if (IsStrictRect(uz)) {
    // The first choice is the empty row nearest the zone, between its bottom and the mean row. A
    // zone reaching down to the mean row leaves nothing to search, which gives -1 and leads to the
    // fallback.
    const i32 r = FirstEmptyRow(uz.bottom - t, meanRow_, false);
    if (r >= 0) {
      top = r;
    } else {
      // The fallback takes the gap nearest the mean row that has ink directly above it. The
      // overlap flag does not depend on whether such a gap is found.
      const i32 q = LastEmptyRow(uz.top - t, meanRow_, true);
      upperOverlap = uz.top - t <= meanRow_;
      if (q >= 0) top = q;
    }
  }
  if (IsStrictRect(lz)) {
    const i32 r = LastEmptyRow(baseRow_, lz.top - t, false);
    if (r >= 0) {
      // bottom is exclusive, so the empty row itself stays inside the kept part.
      bottom = r + 1;
    } else {
      const i32 q = FirstEmptyRow(baseRow_, lz.bottom - t, true);
      lowerOverlap = lz.bottom - t >= baseRow_;
      bottom = q >= 0 ? q + 1 : height_;
    }
  }
  if (top >= 1 || bottom < height_) {
    const i32 h = baseRow_ - meanRow_;
    // Rows a to b keep all their runs, while the strips from top to a and from b to bottom may
    // lose long ones. With mean row 30, base row 50 and top 12, a is max(20, 12) = 20, and a cut
    // bottom puts b at 55 or less.
    const i32 a = top < 1 ? 0 : std::max(meanRow_ - h * 50 / 100, top);
    const i32 b = bottom >= height_ ? bottom : std::min(bottom, baseRow_ + h * 25 / 100);
    if (!(0 <= top && top <= a && a <= meanRow_ && meanRow_ < baseRow_ && baseRow_ <= b && b <= bottom &&
          bottom <= height_))
      CORV_INTERNAL_ERROR(kSource, 196);
    CutRows(top, a, b, bottom);
  }
  if (upperOverlap || lowerOverlap) RemoveUnderlines(upperOverlap, lowerOverlap);
}

void CDASeparatorFilter::CutRows(i32 top, i32 a, i32 b, i32 bottom) {
  const bool dropLongRuns = (styleFlags_ & 0x300) != 0;
  // With 20 rows between mean and base row, runs over 40 columns are dropped from the outer strips
  // when a bit of 0x300 is set.
  const i32 maxRun = 2 * (baseRow_ - meanRow_);
  const i32 capacity = image_.GetDataLength();
  CRLEImage result(CRLEImageData::Allocate(capacity));
  CRLEImageData* body = result.GetBody();
  body->Width = width_;
  body->Height = height_;
  CRLERun* dst = body->Rows();
  for (i32 y = 0; y < height_; ++y) {
    if (y >= top && y < bottom) {
      const bool filtered = dropLongRuns && (y < a || y >= b);
      for (const CRLERun* r = rows_[y]; !IsEndOfRow(*r); ++r)
        if (!filtered || r->End - r->Start <= maxRun) *dst++ = *r;
    }
    *dst++ = RLE_END_OF_ROW;
  }
  if (dst - body->Rows() > capacity) CORV_INTERNAL_ERROR(kSource, 230);
  // The old image has to stay in place until here, since rows_ points into its runs.
  image_ = result;
}

void CDASeparatorFilter::RemoveUnderlines(bool upperOverlap, bool lowerOverlap) {
  const i32 t = record_.TopLine;
  Corv::CArray<Corv::CRect> rects;
  auto keep = [&](const Corv::CRect& band, Corv::CRect zone) {
    zone.top -= t;
    zone.bottom -= t;
    const Corv::CRect r = IntersectRects(band, zone);
    if (IsStrictRect(r)) rects.Add(r);
  };
  // Each band reaches a fifth of the way past its line into the text: mean row 10 and base row 30
  // give the rows from 26 down for the lower zone and those above 14 for the upper.
  if (lowerOverlap) keep({0, (4 * baseRow_ + meanRow_) / 5, width_, height_}, record_.LowerZone);
  if (upperOverlap) keep({0, 0, width_, (baseRow_ + 4 * meanRow_) / 5}, record_.UpperZone);
  if (rects.IsEmpty()) return;
  CUnderlineRemover remover(image_, baseRow_ - meanRow_, baseRow_);
  const bool changed =
      (styleFlags_ & 0x200) != 0 ? remover.RemoveNarrowUnderlines(rects) : remover.RemoveWideUnderlines(rects);
  if (changed) image_ = remover.GetImage();
}
