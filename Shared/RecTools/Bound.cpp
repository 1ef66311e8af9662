/*
 * Moves a cut line through a run-length image, tests what it touches and cuts out the strip
 * between two such lines. Create puts the object and one entry per row into a single block;
 * SetStraight, SetGap or SetRows then place the line. These also set the left limit, right limit
 * and crossing flag, from which Compare and IsLeftOfGap take quick decisions and ExtractImage its
 * strip width, so rows and limits must change together. SetGap and IsLeftOfGap share FindGapPath,
 * which finds a white route stepping sideways from row to row.
 */
#include "Shared/RecTools/Bound.h"

#include "Image/Libraries/Rle/RLERowOperations.h"

#include <algorithm>
#include <new>

using Corv::i32;
using Corv::i64;

namespace {

constexpr const char* kSource = "Shared/RecTools/BOUND";

// End of the run before r: the left side's extent (-1 for a row's first run,
// read from the end-of-row word in front of it).
inline i32 PreviousEnd(const CRLERun* r) { return r[-1].End; }
inline bool Crosses(const CRLEBoundRow& row) { return row.X > row.Run->Start; }
// Skips the runs whose end, read unsigned, is at or left of c.
inline const CRLERun* SkipRunsEndingBy(const CRLERun* r, i32 c) {
  while (static_cast<i64>(UnsignedEnd(*r)) <= c) ++r;
  // The end-of-row word stops the loop: its end of -1 read unsigned lies beyond the columns, while
  // a signed test would run on into the next row.
  return r;
}

} // namespace

// The row entries follow the object in the same block, where GetRows looks for them. They are not
// filled here; the caller must do that before using the bound.
CRLEBoundBody* CRLEBoundBody::AllocateFor(const CRLEImage* image, i32 rows) {
  void* block = Corv::doAlloc(sizeof(CRLEBoundBody) +
                              static_cast<std::size_t>(rows) * sizeof(CRLEBoundRow));
  return new (block) CRLEBoundBody(image, rows);
}

// The limits stay 0 and the crossing flag stays set until a setter runs; the right limit of 0 lets
// SetStraight accept any c from 0 on.
CRLEBoundBody* CRLEBoundBody::Create(const CRLEImage& image) {
  const i32 rows = image.GetHeight();
  CRLEBoundBody* body = AllocateFor(&image, rows);
  const CRLERun* p = image.GetRows();
  CRLEBoundRow* entries = body->Rows();
  for (i32 y = 0; y < rows; ++y) {
    entries[y] = CRLEBoundRow{p, p->Start};
    p = SkipRLERows(p, 1);
  }
  return body;
}

// The copied entries point to the same runs, so the image must outlive the copy as well.
CRLEBoundBody* CRLEBoundBody::Duplicate() const {
  CRLEBoundBody* copy = AllocateFor(image_, rowCount_);
  copy->crossing_ = crossing_;
  copy->leftLimit_ = leftLimit_;
  copy->rightLimit_ = rightLimit_;
  std::copy(GetRows(), GetRows() + rowCount_, copy->Rows());
  return copy;
}

// Each row searches on from its current run and never steps back, hence the demand that c is not
// left of the right limit. With runs [2,5) and [9,12), c = 7 gives x = 9 and left extent 5; c = 10
// crosses the second run and gives x = 10.
void CRLEBoundBody::SetStraight(i32 c) {
  if (c < rightLimit_) CORV_INTERNAL_ERROR(kSource, 92);
  crossing_ = 0;
  rightLimit_ = Width();
  CRLEBoundRow* rows = Rows();
  for (i32 y = 0; y < rowCount_; ++y) {
    CRLEBoundRow& row = rows[y];
    row.Run = SkipRunsEndingBy(row.Run, c);
    if (row.Run->Start < c) {
      crossing_ = 1;
      row.X = c;
      // The crossed black reaches up to c and no skipped run ends beyond it, so c is final and
      // later rows need not raise it.
      leftLimit_ = c;
    } else {
      row.X = row.Run->Start;
      if (!crossing_) leftLimit_ = std::max(leftLimit_, PreviousEnd(row.Run));
    }
    rightLimit_ = std::min(rightLimit_, row.X);
  }
  if (!crossing_ && leftLimit_ == rightLimit_) {
    // The two sides may still touch diagonally between adjacent rows.
    for (i32 y = 0; y + 1 < rowCount_; ++y) {
      const CRLERun* upper = rows[y].Run;
      const CRLERun* lower = rows[y + 1].Run;
      // Ends are exclusive: a start of 7 above a previous end of 7 means black pixels in columns 7
      // and 6 of adjacent rows, which touch at a corner. Unequal limits leave a free white column,
      // so this check is then skipped.
      if (upper->Start == PreviousEnd(lower) || lower->Start == PreviousEnd(upper)) {
        crossing_ = 1;
        break;
      }
    }
  }
}

// The entries must point into this bound's own image. The size is checked before copying because
// the block has room for exactly rowCount_ entries.
void CRLEBoundBody::SetRows(const Corv::CArray<CRLEBoundRow>& rows) {
  if (rows.GetSize() != rowCount_) CORV_INTERNAL_ERROR(kSource, 166);
  if (rows.GetSize() < 1) CORV_INTERNAL_ERROR(kSource, 167);
  std::copy(rows.begin(), rows.end(), Rows());
  RecomputeLimits();
}

void CRLEBoundBody::RecomputeLimits() {
  leftLimit_ = 0;
  rightLimit_ = Width();
  crossing_ = 0;
  const CRLEBoundRow* rows = GetRows();
  for (i32 y = 0; y < rowCount_; ++y) {
    if (Crosses(rows[y])) {
      crossing_ = 1;
      leftLimit_ = std::max(leftLimit_, rows[y].X);
    } else {
      leftLimit_ = std::max(leftLimit_, PreviousEnd(rows[y].Run));
    }
    rightLimit_ = std::min(rightLimit_, rows[y].X);
  }
  if (crossing_) return;
  for (i32 y = 1; y < rowCount_; ++y) {
    const CRLEBoundRow& above = rows[y - 1];
    const CRLEBoundRow& row = rows[y];
    // Where the line steps sideways between two rows, black left of it in one row can touch black
    // right of it in the other. With x = 5 above and 9 here, a previous end of 5 already meets
    // column 5 at a corner.
    if ((row.X > above.X && PreviousEnd(row.Run) >= above.X) ||
        (row.X < above.X && PreviousEnd(above.Run) >= row.X)) {
      crossing_ = 1;
      return;
    }
  }
}

// Lists the candidate gaps per row, marks from the bottom up those with a way down, then takes the
// leftmost marked one from the top. stepBack is for gaps that may lie left of the current bound.
bool CRLEBoundBody::FindGapPath(i32 left, i32 right, bool stepBack, CRLEBoundRow* out) const {
  // Candidate gaps of each row, left to right: the gap before run c for the
  // runs c starting at or after right whose previous end is <= left (the
  // end-of-row word closes the last gap). Gaps in one row are disjoint and
  // ordered, so the gaps of the next row overlapping one gap form a range.
  const CRLEBoundRow* rows = GetRows();
  Corv::CFastArray<i32, 129> offsets; // first candidate of each row
  Corv::CFastArray<const CRLERun*, 256> runs;
  offsets.SetSize(rowCount_ + 1);
  for (i32 y = 0; y < rowCount_; ++y) {
    offsets[y] = runs.GetSize();
    const CRLERun* r = rows[y].Run;
    if (stepBack)
      while (!IsEndOfRow(r[-1]) && r[-1].Start >= right) --r;
    while (r->Start < right) ++r;
    // With left = 10, right = 8 and runs [0,4), [8,10), [14,20), the gaps [4,8) and [10,14)
    // qualify. More than one can qualify only when left >= right.
    for (; PreviousEnd(r) <= left; ++r) {
      runs.Add(r);
      if (IsEndOfRow(*r)) break;
    }
  }
  offsets[rowCount_] = runs.GetSize();
  const i32 total = runs.GetSize();
  Corv::CFastArray<i32, 256> prevEnds, starts;
  Corv::CFastArray<Corv::u8, 256> reach;
  prevEnds.SetSize(total);
  starts.SetSize(total);
  reach.SetSize(total);
  for (i32 i = 0; i < total; ++i) {
    prevEnds[i] = PreviousEnd(runs[i]);
    starts[i] = runs[i]->Start;
  }
  // First candidate of row y overlapping the gap [pe, st) of the row above
  // (and reaching the bottom row when needReach).
  auto firstOverlap = [&](i32 y, i32 pe, i32 st, bool needReach) -> i32 {
    const i32 lo = offsets[y], hi = offsets[y + 1];
    // Candidates with start > pe begin at a position found by binary search.
    i32 i = static_cast<i32>(std::upper_bound(starts.Data() + lo, starts.Data() + hi, pe) -
                             starts.Data());
    // Two gaps must share a column: [4,8) and [8,12) do not, since black would touch at the
    // corner. The gaps are ordered, so the first one starting too far right ends the search.
    for (; i < hi && prevEnds[i] < st; ++i)
      if (!needReach || reach[i]) return i;
    return -1;
  };
  // Which candidates reach the bottom row, from the bottom up.
  for (i32 y = rowCount_ - 1; y >= 0; --y) {
    for (i32 i = offsets[y]; i < offsets[y + 1]; ++i) {
      if (y == rowCount_ - 1) {
        reach[i] = 1;
        continue;
      }
      // Reads the marks of the row below, so the rows must be handled from the bottom up.
      reach[i] = firstOverlap(y + 1, prevEnds[i], starts[i], true) >= 0;
    }
  }
  // This opening gap spans the whole row, so the top row may use any marked candidate. Later rows
  // cannot fail, as a marked gap has a marked successor.
  i32 abovePrevEnd = -1, aboveStart = RLE_END_X;
  for (i32 y = 0; y < rowCount_; ++y) {
    const i32 i = firstOverlap(y, abovePrevEnd, aboveStart, true);
    if (i < 0) return false;
    out[y] = CRLEBoundRow{runs[i], starts[i]};
    abovePrevEnd = prevEnds[i];
    aboveStart = starts[i];
  }
  return true;
}

// With left < right a white column runs through all rows and SetStraight does the work; the checks
// confirm that it arrives at the same limits. Otherwise the line must step between rows.
void CRLEBoundBody::SetGap(i32 left, i32 right) {
  if (right < rightLimit_) CORV_INTERNAL_ERROR(kSource, 461);
  leftLimit_ = left;
  rightLimit_ = right;
  if (left < right) {
    SetStraight(right);
    if (leftLimit_ != left || rightLimit_ != right) CORV_INTERNAL_ERROR(kSource, 467);
    if (crossing_) CORV_INTERNAL_ERROR(kSource, 468);
    return;
  }
  CRLEBoundRow* rows = Rows();
  // The direct path: in each row the first run starting at or after right.
  bool direct = true;
  i32 abovePrevEnd = 0, aboveStart = Width();
  i32 largestPrevEnd = -1, smallestStart = RLE_END_X;
  for (i32 y = 0; y < rowCount_ && direct; ++y) {
    const CRLERun* r = rows[y].Run;
    while (r->Start < right) ++r;
    const i32 pe = PreviousEnd(r), st = r->Start;
    // The row's gap must fit the limits and share a column with the gap above it.
    direct = pe <= left && pe < aboveStart && abovePrevEnd < st;
    abovePrevEnd = pe;
    aboveStart = st;
    largestPrevEnd = std::max(largestPrevEnd, pe);
    smallestStart = std::min(smallestStart, st);
  }
  // The direct path counts only if its extremes are exactly the requested limits; otherwise the
  // full search decides.
  if (direct && largestPrevEnd == left && smallestStart == right) {
    for (i32 y = 0; y < rowCount_; ++y) {
      const CRLERun* r = rows[y].Run;
      while (r->Start < right) ++r;
      rows[y] = CRLEBoundRow{r, r->Start};
    }
  } else {
    Corv::CFastArray<CRLEBoundRow, 100> path;
    path.SetSize(rowCount_);
    if (!FindGapPath(left, right, false, path.Data())) CORV_INTERNAL_ERROR(kSource, 472);
    std::copy(path.begin(), path.end(), rows);
  }
  crossing_ = 0;
}

bool CRLEBoundBody::IsLeftOfGap(i32 left, i32 right) const {
  // Left may exceed right for a stepped gap, hence min and max. Only when the column ranges
  // overlap is the path built and compared row by row; a bound equal to it yields false.
  if (std::min(left, right) > std::max(leftLimit_, rightLimit_)) return true;
  if (std::max(left, right) < std::min(leftLimit_, rightLimit_)) return false;
  Corv::CFastArray<CRLEBoundRow, 100> path;
  path.SetSize(rowCount_);
  if (!FindGapPath(left, right, true, path.Data())) CORV_INTERNAL_ERROR(kSource, 619);
  if (path.GetSize() != rowCount_) CORV_INTERNAL_ERROR(kSource, 588);
  const CRLEBoundRow* rows = GetRows();
  bool smaller = false;
  for (i32 y = 0; y < rowCount_; ++y) {
    if (rows[y].X > path[y].X) return false;
    if (rows[y].X < path[y].X) smaller = true;
  }
  return smaller;
}

// Both bounds must have the same number of rows. Disjoint limits settle the order without reading
// any row.
int CRLEBoundBody::Compare(const CRLEBoundBody& other) const {
  if (this == &other) return 0;
  if (std::max(leftLimit_, rightLimit_) < std::min(other.leftLimit_, other.rightLimit_)) return -1;
  if (std::min(leftLimit_, rightLimit_) > std::max(other.leftLimit_, other.rightLimit_)) return 1;
  const CRLEBoundRow* a = GetRows();
  const CRLEBoundRow* b = other.GetRows();
  bool right = false, left = false;
  for (i32 y = 0; y < rowCount_; ++y) {
    const i32 d = a[y].X - b[y].X;
    if (d > 0) right = true;
    if (d < 0) left = true;
    if (left && right) return 2;
  }
  return right ? 1 : left ? -1 : 0;
}

void CRLEBoundBody::FindDifferentRows(const CRLEBoundBody& other, i32& first, i32& end) const {
  const i32 w = Width();
  const CRLEBoundRow* a = GetRows();
  const CRLEBoundRow* b = other.GetRows();
  // Clipping to the width makes a row without further black (x = 32767) equal to one cut at the
  // right edge. Identical bounds yield first == end.
  auto differs = [&](i32 y) { return std::min(a[y].X, w) != std::min(b[y].X, w); };
  first = 0;
  while (first < rowCount_ && !differs(first)) ++first;
  end = rowCount_;
  while (end > first && !differs(end - 1)) --end;
}

// The position is set even when a null image is returned. The strip's column 0 is this bound's
// right limit.
CRLEImage CRLEBoundBody::ExtractImage(const CRLEBoundBody& right, CImagePoint& position, bool trim,
                                      i32 maxWords) const {
  i32 first = 0, end = rowCount_;
  if (trim) FindDifferentRows(right, first, end);
  position = CImagePoint(rightLimit_, first);
  if (first == end) return CRLEImage();
  const CRLEBoundRow* a = GetRows();
  const CRLEBoundRow* b = right.GetRows();
  i64 words = end - first;
  for (i32 y = first; y < end; ++y) {
    if (a[y].X == b[y].X) continue;
    // Counts the whole runs between the bounds; the run the right bound crosses is added below,
    // and the end-of-row words are already in the initial value.
    words += std::max<i64>(b[y].Run - a[y].Run, 0);
    if (right.crossing_ && Crosses(b[y])) ++words;
  }
  if (maxWords >= 1 && words > maxWords) return CRLEImage();
  const bool crossing = crossing_ || right.crossing_;
  // Width of the strip; with crossing bounds a crossed column at the right
  // bound goes to this strip.
  i32 width = right.leftLimit_;
  if (crossing)
    for (i32 y = first; y < end; ++y)
      if (a[y].X < b[y].X && right.crossing_ && b[y].Run->Start < b[y].X && b[y].X < b[y].Run->End)
        width = std::max(width, b[y].X + 1);
  // With a right limit of 10 here and a left limit of 25 there, the strip has 15 columns; a run
  // crossed at 25 makes it 16.
  width -= rightLimit_;
  // A strip of no columns holds no black.
  if (width < 1) return CRLEImage();
  if (width >= RLE_MAX_SIZE) CORV_INTERNAL_ERROR(kSource, 863);
  CRLEImageData* body = CRLEImageData::Allocate(static_cast<i32>(words));
  body->Width = width;
  body->Height = end - first;
  CRLEImage result(body);
  CRLERun* dst = body->Rows();
  for (i32 y = first; y < end; ++y) {
    if (!crossing) {
      // Start and end share one 32-bit word, so multiplying by 65537 puts the shift into both
      // halves: at right limit 10, run [12,20) becomes [2,10).
      const Corv::u32 step = static_cast<Corv::u32>(-rightLimit_) * 65537u;
      for (const CRLERun* r = a[y].Run; r < b[y].Run; ++r) *dst++ = RLERunFromWord(RLEWord(*r) + step);
      *dst++ = RLE_END_OF_ROW;
    } else {
      i32 from = a[y].X, to = b[y].X;
      // Must match the widening of the strip above, or the extra column would fall outside it.
      if (from < to && right.crossing_ && b[y].Run->Start < to && to < b[y].Run->End) ++to;
      dst = CropRLERows(a[y].Run, from, to, dst, -rightLimit_, 1);
    }
  }
  return result;
}

namespace {

// Whether the black of rows r and r + 1 connects across the bound.
bool RowsConnect(const CRLERun* upperRow, const CRLERun* lowerRow, const CRLEBoundRow& upper,
                 const CRLEBoundRow& lower) {
  const i32 a = PreviousEnd(upper.Run);
  const i32 b = upper.Run->Start;
  const i32 x2 = lower.X;
  const i32 e2 = Crosses(lower) ? x2 : PreviousEnd(lower.Run);
  const i32 lo = std::max(e2, a);
  const i32 hi = std::min(b, x2);
  // Upper gap [4,8) and lower gap [10,14) give lo = 10 and hi = 8: the line runs sideways there
  // and may cut black that joins the rows.
  if (lo < hi) return false; // the white gaps of the two rows overlap
  const CRLERun* p = upperRow;
  const CRLERun* q = lowerRow;
  while (!IsEndOfRow(*p) && p->End < lo) ++p;
  while (!IsEndOfRow(*q) && q->End < lo) ++q;
  while (!IsEndOfRow(*p) && !IsEndOfRow(*q) && p->Start <= hi && q->Start <= hi) {
    if (std::max(p->Start, q->Start) <= std::min(p->End, q->End)) return true;
    if (p[1].Start < q[1].Start)
      ++p;
    else
      ++q;
  }
  return false;
}

} // namespace

// Scans from the top and then from the bottom for a row that is crossed or joined to the next
// across the line. A y value is a row border, so a bottom point in the last row has y equal to the
// row count.
void CRLEBoundBody::GetEndPoints(CImagePoint& top, CImagePoint& bottom) const {
  top = UNDEFINED_POINT;
  bottom = UNDEFINED_POINT;
  const CRLEBoundRow* rows = GetRows();
  Corv::CFastArray<const CRLERun*, 128> starts;
  starts.SetSize(rowCount_);
  const CRLERun* p = image_->GetRows();
  for (i32 y = 0; y < rowCount_; ++y) {
    starts[y] = p;
    p = SkipRLERows(p, 1);
  }
  const i32 last = rowCount_ - 1;
  auto meets = [&](i32 r) {
    if (Crosses(rows[r])) return true;
    return r < last && RowsConnect(starts[r], starts[r + 1], rows[r], rows[r + 1]);
  };
  i32 r = 0;
  while (r <= last && !meets(r)) ++r;
  if (r > last) return;
  top.y = static_cast<Corv::i16>(r);
  if (Crosses(rows[r])) {
    top.x = static_cast<Corv::i16>(rows[r].X);
  } else {
    if (r == last) CORV_INTERNAL_ERROR(kSource, 1037);
    const i32 e = PreviousEnd(rows[r].Run);
    const i32 below = rows[r + 1].X;
    // Clamps the next row's column into this row's white gap: for gap [4,8), 10 becomes 8 and 2
    // becomes 4.
    top.x = static_cast<Corv::i16>(below < e ? e : std::min<i32>(below, rows[r].Run->Start));
  }
  for (i32 s = last; s >= top.y; --s) {
    if (!meets(s)) continue;
    bottom.y = static_cast<Corv::i16>(s + 1);
    if (s < last) {
      // Cannot be crossed, as the upward scan would have stopped there already.
      if (Crosses(rows[s + 1])) CORV_INTERNAL_ERROR(kSource, 1058);
      const i32 e2 = PreviousEnd(rows[s + 1].Run);
      const i32 x = rows[s].X;
      bottom.x = static_cast<Corv::i16>(x < e2 ? e2 : std::min<i32>(x, rows[s + 1].Run->Start));
    } else {
      bottom.x = static_cast<Corv::i16>(rows[s].X);
    }
    return;
  }
  CORV_INTERNAL_ERROR(kSource, 1067);
}
