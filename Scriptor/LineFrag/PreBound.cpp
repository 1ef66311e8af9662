/*
 * Keeps two limits per image row, one for each side of a cut, and tightens them on demand. Parts
 * are added first as rectangles; ResolveRow then replaces the contributor that sets a row's limit,
 * a part by its chains' boxes and a chain by its traced segments. Each replacement updates all the
 * rows it covers, so later rows profit from earlier work. Clamp belongs after the last ResolveRow,
 * because a recomputation discards clamped values, and GetLimits reads the result.
 */
#include "Scriptor/LineFrag/PreBound.h"

#include <algorithm>

using Corv::i32;
using Corv::i64;

namespace {

constexpr const char* kSource = "LineFrag/PreBound";

template <int N> bool HasBit(const Corv::CFastArray<Corv::u32, N>& bits, i32 i) {
  return (i >> 5) < bits.GetSize() && ((bits[i >> 5] >> (i & 31)) & 1u) != 0;
}
template <int N> void SetBit(Corv::CFastArray<Corv::u32, N>& bits, i32 i) {
  if ((i >> 5) >= bits.GetSize()) bits.SetSize((i >> 5) + 1);
  bits[i >> 5] |= 1u << (i & 31);
}
template <int N> void ClearBit(Corv::CFastArray<Corv::u32, N>& bits, i32 i) {
  if ((i >> 5) < bits.GetSize()) bits[i >> 5] &= ~(1u << (i & 31));
}
template <int N> bool AnyBit(const Corv::CFastArray<Corv::u32, N>& bits) {
  return std::any_of(bits.begin(), bits.end(), [](Corv::u32 w) { return w != 0; });
}
// The lowest set bit i with accept(i), or -1.
template <int N, class F> i32 FirstBit(const Corv::CFastArray<Corv::u32, N>& bits, F&& accept) {
  // Clearing the lowest set bit each time visits indexes in rising order; an accept that always
  // answers false turns the search into a plain loop over the set.
  for (i32 w = 0; w < bits.GetSize(); ++w)
    for (Corv::u32 word = bits[w]; word != 0; word &= word - 1) {
      const i32 i = w * 32 + __builtin_ctz(word);
      if (accept(i)) return i;
    }
  return -1;
}

// Integer division truncates towards zero, so a negative inexact quotient needs one less: -7 / 2
// gives -4 here and -3 from CeilDiv.
i32 FloorDiv(i64 a, i64 b) { return static_cast<i32>(a / b - ((a % b != 0) && ((a < 0) != (b < 0)))); }
i32 CeilDiv(i64 a, i64 b) { return -FloorDiv(-a, b); }

} // namespace

CPreBound::CPreBound(i32 rows, i32 pen, const CVectorImageDivision& division, i32 cut)
    : left_(static_cast<std::size_t>(rows)), right_(static_cast<std::size_t>(rows)), division_(&division),
      margin_(std::max(1, pen)), cutLeft_(division.GetCut(cut).LeftLimit),
      cutRight_(division.GetCut(cut).RightLimit) {
  for (bool left : {true, false}) {
    for (CRow& row : left ? left_ : right_) {
      if (row.Exact != -1) CORV_INTERNAL_ERROR(kSource, 21);
      if (AnyBit(row.Chains) || AnyBit(row.Parts)) CORV_INTERNAL_ERROR(kSource, 21);
      row.Left = left;
      row.Value = left ? EMPTY_LEFT : EMPTY_RIGHT;
      row.Exact = -1;
    }
  }
}

void CPreBound::AddLeftPart(i32 i) { AddPart(i, true); }
void CPreBound::AddRightPart(i32 i) { AddPart(i, false); }

void CPreBound::AddPart(i32 i, bool left) {
  const CImageRect& r = division_->GetPart(i).Rect;
  // Rectangles include their bottom row and may reach beyond the image, hence the clipping.
  for (i32 y = std::max<i32>(0, r.top); y <= std::min<i32>(r.bottom, RowCount() - 1); ++y) {
    CRow& row = left ? left_[y] : right_[y];
    SetBit(row.Parts, i);
    row.Value = Extreme(row, row.Value, left ? r.right : r.left);
  }
}

// Starts again from the traced limit and the remaining rectangles, so a value can retreat once a
// wide rectangle is gone.
void CPreBound::RecomputeValue(CRow& row) const {
  row.Value = row.Left ? EMPTY_LEFT : EMPTY_RIGHT;
  if (row.Exact != -1) row.Value = row.Exact;
  FirstBit(row.Chains, [&](i32 c) {
    const CImageRect& box = division_->GetChain(c)->Box;
    row.Value = Extreme(row, row.Value, row.Left ? box.right : box.left);
    return false;
  });
  FirstBit(row.Parts, [&](i32 p) {
    const CImageRect& r = division_->GetPart(p).Rect;
    row.Value = Extreme(row, row.Value, row.Left ? r.right : r.left);
    return false;
  });
}

bool CPreBound::Conflict(i32 y) const {
  const CRow& l = left_[y];
  const CRow& r = right_[y];
  // A traced limit facing an estimated one counts as a conflict, which makes the estimated side
  // get refined too.
  if ((l.Value == l.Exact) != (r.Value == r.Exact)) return true;
  if (l.Value >= cutRight_ || r.Value <= cutLeft_) return true;
  if (IsEmpty(l) || IsEmpty(r)) return false;
  // With margin 2, limits 10 and 13 are too close, while 10 and 14 pass.
  return static_cast<i64>(r.Value) - l.Value < 2 * margin_;
}

bool CPreBound::ResolveRow(i32 y) {
  if (!Conflict(y)) return true;
  for (;;) {
    const bool a = Refine(y, true);
    const bool b = Refine(y, false);
    const CRow& l = left_[y];
    const CRow& r = right_[y];
    // One column of overlap is allowed, since strokes sharing a point give limits such as 11 on
    // the left and 10 on the right; 12 against 10 is a crossing.
    if (l.Exact != -1 && r.Exact != -1 && l.Exact > r.Exact + 1) return false;
    // A row that is still narrow also answers true when neither side has anything left to refine.
    if ((!a && !b) || !Conflict(y)) return true;
  }
}

bool CPreBound::Refine(i32 y, bool left) {
  const CRow& row = left ? left_[y] : right_[y];
  // When the traced limit already sets the value, no remaining rectangle reaches further, so
  // refining would change nothing.
  if (IsEmpty(row) || row.Value == row.Exact) return false;
  const i32 part = FirstBit(row.Parts, [&](i32 p) {
    const CImageRect& r = division_->GetPart(p).Rect;
    return (left ? r.right : r.left) == row.Value;
  });
  if (part >= 0) {
    ExplodePart(part, left);
    return true;
  }
  const i32 chain = FirstBit(row.Chains, [&](i32 c) {
    const CImageRect& box = division_->GetChain(c)->Box;
    return (left ? box.right : box.left) == row.Value;
  });
  if (chain < 0) return false;
  TraceChain(chain, left);
  return true;
}

void CPreBound::ExplodePart(i32 part, bool left) {
  if (part < 0 || part >= division_->GetPartCount()) CORV_INTERNAL_ERROR(kSource, 295);
  std::vector<CRow>& rows = left ? left_ : right_;
  const CVectorImagePart& p = division_->GetPart(part);
  const i32 top = std::max<i32>(0, p.Rect.top), bottom = std::min<i32>(p.Rect.bottom, RowCount() - 1);
  for (i32 c = p.FirstChain; c < p.FirstChain + p.ChainCount; ++c) {
    const CImageRect& box = division_->GetChain(c)->Box;
    const i32 from = std::max<i32>(0, box.top), to = std::min<i32>(box.bottom, RowCount() - 1);
    if (from < top || to > bottom) CORV_INTERNAL_ERROR(kSource, 306);
    for (i32 y = from; y <= to; ++y) {
      CRow& row = rows[y];
      if (IsEmpty(row)) CORV_INTERNAL_ERROR(kSource, 79);
      // The part's rectangle must still bound its chains here; this holds only before the values
      // are recomputed below.
      if (left ? row.Value < box.right : row.Value > box.left) CORV_INTERNAL_ERROR(kSource, 83);
      SetBit(row.Chains, c);
    }
  }
  for (i32 y = top; y <= bottom; ++y) {
    // Rows of the part that no chain box covers can become empty again.
    ClearBit(rows[y].Parts, part);
    RecomputeValue(rows[y]);
  }
}

void CPreBound::TraceChain(i32 chain, bool left) {
  if (chain < 0 || chain >= division_->GetChainCount()) CORV_INTERNAL_ERROR(kSource, 319);
  std::vector<CRow>& rows = left ? left_ : right_;
  const CChain* c = division_->GetChain(chain);
  auto contribute = [&](i32 y, i32 x) {
    if (y < 0 || y >= RowCount()) return;
    CRow& row = rows[y];
    row.Exact = row.Exact == -1 ? x : Extreme(row, row.Exact, x);
  };
  for (i32 k = 0; k + 1 < c->Count; ++k) {
    CImagePoint a = c->Points[k], b = c->Points[k + 1];
    if (a.y > b.y) std::swap(a, b);
    const i32 dx = b.x - a.x, dy = b.y - a.y;
    if (dy == 0) {
      contribute(a.y, left ? std::max(a.x, b.x) : std::min(a.x, b.x));
      continue;
    }
    // For a segment from (10, 0) to (13, 2), row 1 crosses at 11.5 and both sides get 12; row 0
    // gives 11 on the left and 10 on the right.
    for (i32 y = a.y; y <= b.y; ++y) {
      const i64 t = static_cast<i64>(y - a.y) * dx;
      contribute(y, left ? a.x + 1 + FloorDiv(t, dy) : a.x + CeilDiv(t, dy));
    }
  }
  for (i32 y = std::max<i32>(0, c->Box.top); y <= std::min<i32>(c->Box.bottom, RowCount() - 1); ++y) {
    // The box goes only after all segments have contributed, so the recomputed value rests on the
    // finished trace.
    ClearBit(rows[y].Chains, chain);
    RecomputeValue(rows[y]);
  }
}

void CPreBound::Clamp(i32 lo, i32 hi) {
  if (lo >= hi) CORV_INTERNAL_ERROR(kSource, 242);
  for (i32 y = 0; y < RowCount(); ++y) {
    if (left_[y].Value > hi) CORV_INTERNAL_ERROR(kSource, 246);
    // An empty left row becomes lo and an empty right row becomes hi, so no sentinel remains after
    // clamping.
    left_[y].Value = std::max(left_[y].Value, lo);
    if (right_[y].Value < lo) CORV_INTERNAL_ERROR(kSource, 248);
    right_[y].Value = std::min(right_[y].Value, hi);
  }
}

void CPreBound::GetLimits(Corv::CFastArray<i32, 100>& left, Corv::CFastArray<i32, 100>& right) const {
  left.SetSize(RowCount());
  right.SetSize(RowCount());
  for (i32 y = 0; y < RowCount(); ++y) {
    // Limits of 11 and 10 come out as 10 and 10, which keeps left from exceeding right.
    left[y] = std::min(left_[y].Value, right_[y].Value);
    right[y] = right_[y].Value;
  }
}
