/*
 * Builds one profile per axis as differences, turns them into counts, then cuts sparse margins off
 * each axis independently. Short runs or small areas feed the same two profiles through AddSpan,
 * so the trimming code does not depend on the source. All spans must be added before
 * CalculateRect, which accumulates the profiles in place and is therefore meant to be called once
 * per object. Up to one gap is searched from each side for where the pattern's main mass begins.
 */
#include "Scriptor/Scriptor/TextureRectCalculator.h"

#include "Scriptor/Scriptor/RLEMorphology.h"

#include <algorithm>

using Corv::i32;
using Corv::i64;

namespace {

constexpr const char* kSource = "Scriptor/TextureRectCalculator";

// A difference before the profile's first bin still counts in every bin's
// prefix sum, so it lands on the first bin; one past the last bin counts in
// none, so it is dropped (landing on the last bin would empty it).
void AddSpan(CHistogram& h, i32 extendedStart, i32 start, i32 end, i32 extendedEnd, i32 c) {
  // Four differences give the span double weight and its margins single weight. With c = 1, a span
  // [10, 14) and a margin of 4 add 1 at 6 and 10 and take 1 at 14 and 18, so the sums are 1 on
  // 6..9, 2 on 10..13 and 1 on 14..17.
  auto add = [&](i32 v, i32 count) {
    if (v <= h.GetMax()) h.Add(std::max(v, h.GetMin()), count);
  };
  add(extendedStart, c);
  add(start, c);
  add(end, -c);
  add(extendedEnd, -c);
}

// Runs of at most longest pixels inside [low, high) of one row.
i32 CountShort(const CRLERun* row, i32 low, i32 high, i32 longest) {
  i32 c = 0;
  for (; !IsEndOfRow(*row); ++row)
    if (row->Start >= low && row->End < high && row->End - row->Start <= longest) ++c;
  return c;
}

} // namespace

CTextureRectCalculator::CTextureRectCalculator(const Corv::CRect& rect, i32 gap, bool speckMode)
    : x_(rect.left, rect.right), y_(rect.top, rect.bottom), rect_(rect), speckMode_(speckMode), gap_(gap) {}

void CTextureRectCalculator::AddColumnSpan(i32 start, i32 end, i32 margin, i32 c) {
  AddSpan(x_, start - margin, start, end, end + margin, c);
}

void CTextureRectCalculator::AddRowSpan(i32 start, i32 end, i32 margin, i32 c) {
  AddSpan(y_, start - margin, start, end, end + margin, c);
}

void CTextureRectCalculator::AddShortRuns(const CRLEImage& image) {
  if (image.IsNull()) return;
  const CRLEImage reduced = CopyRLERect(image, rect_);
  const i32 top = std::max(rect_.top, 0), bottom = std::min(rect_.bottom, image.GetHeight());
  const i32 left = std::max(rect_.left, 0), right = std::min(rect_.right, image.GetWidth());
  const CRLERun* row = SkipRLERows(reduced.GetRows(), top);
  // Each row's count is spread one bin to both sides, so a single row without short runs between
  // two that have them does not read as a gap.
  for (i32 y = top; y < bottom; ++y, row = SkipRLERows(row, 1))
    if (const i32 c = CountShort(row, rect_.left, rect_.right, longestShortRun_)) AddSpan(y_, y - 1, y, y + 1, y + 2, c);
  const CRLEImage columns = reduced.Transpose();
  if (columns.IsNull()) return;
  const CRLERun* column = SkipRLERows(columns.GetRows(), left);
  for (i32 x = left; x < right; ++x, column = SkipRLERows(column, 1))
    if (const i32 c = CountShort(column, rect_.top, rect_.bottom, longestShortRun_))
      AddSpan(x_, x - 1, x, x + 1, x + 2, c);
}

void CTextureRectCalculator::TrimmedRange(CHistogram& h, i32& start, i32& end) const {
  const i32 lo = h.GetMin(), hi = h.GetMax();
  start = lo;
  end = hi;
  const i32 total = h.GetSum(lo, hi);
  const i32 massLimit = total / 8;
  // With a total under 8 there is too little evidence to trim, so the whole range stands.
  if (massLimit == 0) return;
  // In short-run mode a bin must exceed about a sixth of the average: a total of 6000 over a width
  // of 100 gives 10. In speck mode any positive count is dense.
  const i32 threshold = speckMode_ || hi <= lo ? 0 : total / ((hi - lo) * 6);
  auto dense = [&](i32 v) { return h.GetCount(v) > threshold; };
  const i32 minimumGap = gap_ / 8;

  // From the low side over [lo, lo + gap].
  {
    const i32 limit = lo + gap_;
    i32 p = lo;
    while (p < limit && !dense(p)) ++p;
    if (p >= limit) {
      start = p;
    } else {
      // Each segment is a dense stretch plus the sparse one after it. The candidate moves past a
      // sparse stretch only when that is at least minimumGap wide, so an isolated fringe holding
      // under an eighth of the total is cut off, while one joined by a narrow gap stays.
      i32 candidate = p, segment = p;
      i64 mass = 0;
      start = -1;
      while (segment < limit) {
        i32 q = p;
        while (q <= limit && dense(q)) ++q;
        p = q;
        while (p <= limit && !dense(p)) ++p;
        mass += h.GetSum(segment, p);
        if (mass >= massLimit) {
          start = candidate;
          break;
        }
        segment = p;
        if (p - q >= minimumGap) candidate = p;
      }
      if (start < 0) start = candidate;
    }
  }
  // From the high side over [hi - gap, hi], mirrored.
  {
    const i32 limit = hi - gap_;
    i32 p = hi;
    while (p > limit && !dense(p)) --p;
    if (p <= limit) {
      end = p;
    } else {
      i32 candidate = p, segment = p;
      i64 mass = 0;
      end = lo - 1;
      bool found = false;
      while (segment > limit) {
        i32 q = p;
        while (q >= limit && dense(q)) --q;
        p = q;
        while (p >= limit && !dense(p)) --p;
        mass += h.GetSum(p, segment);
        if (mass >= massLimit) {
          end = candidate;
          found = true;
          break;
        }
        segment = p;
        if (q - p >= minimumGap) candidate = p;
      }
      if (!found) end = candidate;
    }
  }
  while (start < end && !dense(start)) ++start;
  while (end > start && !dense(end)) --end;
  // The core must span at least two bins, as end is the last kept bin and equal ends count as
  // empty.
  if (start >= end) CORV_INTERNAL_ERROR(kSource, 160);
}

Corv::CRect CTextureRectCalculator::CalculateRect() {
  x_.Accumulate();
  y_.Accumulate();
  Corv::CRect r{};
  TrimmedRange(x_, r.left, r.right);
  // Catches an empty range that came from the early return in TrimmedRange, which skips the check
  // at its end.
  if (r.left >= r.right) CORV_INTERNAL_ERROR(kSource, 190);
  TrimmedRange(y_, r.top, r.bottom);
  if (r.top >= r.bottom) CORV_INTERNAL_ERROR(kSource, 192);
  return r;
}

void CTextureObjectRectCalculator::ProcessObjects(CConnAreaList& areas) {
  for (const CSimpleConnArea* a = areas.First(); a; a = CConnAreaList::Next(a))
    if (IsSmall(*a)) {
      AddColumnSpan(a->left, a->right, a->right - a->left, 1);
      AddRowSpan(a->top, a->bottom, a->bottom - a->top, 1);
    }
  areas.DeleteAll();
}
