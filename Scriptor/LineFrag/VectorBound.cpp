// The bound through one cut of a vector line.
//
//   Calculate          TryWhiteGap, then the straight corridor, then
//                      CalculateLimits and the winding path
//   TryWhiteGap        a straight bound in a gap inside the cut's white interval
//   CalculateLimits    the per-row corridor from the preliminary bound
//   CPathBuilder       BuildPath: one position per row, each row connected
//                      to the row above (Connect, ConnectWhite, TryOtherGaps,
//                      AdjustBelow, AdjustAbove)
//   ExtractVectorImage, GetMeetingRange
#include "Scriptor/LineFrag/VectorBound.h"

#include "Scriptor/LineFrag/PreBound.h"
#include "Scriptor/Scriptor/VectorLine.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using Corv::i32;

namespace {

constexpr const char* kSource = "LineFrag/VectorBound";
constexpr i32 NO_X = RLE_END_X;

using TLimits = CVectorBound::TLimits;

i32 RoundedPen(const CVectorLine& line) { return (line.GetPen() + 1023) >> 10; }

// Places a bound row by row inside per-row limits [L(y), R(y)]. A row's
// position is a run of the row (the end mark behind the last run counts as
// one, start 32767) and a column x: x = run start is in white, x greater
// than the start inside the run's ink. The word before a row's first run is
// the end mark of the row above (or the image's leading guard), so the run
// before the first run always reads {32767, -1}.
class CPathBuilder {
public:
  CPathBuilder(const CRLEImage& image, const TLimits& left, const TLimits& right, i32 center, bool crossing)
      : left_(left), right_(right), center_(center), crossing_(crossing) {
    const i32 rows = image.GetHeight();
    rowStart_.resize(static_cast<std::size_t>(rows));
    pos_.resize(static_cast<std::size_t>(rows));
    const CRLERun* row = image.GetRows();
    for (i32 y = 0; y < rows; ++y) {
      rowStart_[y] = row;
      while (!IsEndOfRow(*row)) ++row;
      ++row;
    }
  }

  bool Build();
  const std::vector<CRLEBoundRow>& Positions() const { return pos_; }

private:
  const TLimits& left_;
  const TLimits& right_;
  i32 center_;
  bool crossing_;
  std::vector<const CRLERun*> rowStart_;
  std::vector<CRLEBoundRow> pos_;
  // Every pair of rows (u - 1, u) with u <= connectedTop_ is known to
  // connect in white as the rows stand: a walk reaching it succeeds.
  i32 connectedTop_ = 0;

  i32 Rows() const { return static_cast<i32>(pos_.size()); }
  bool InInk(i32 y) const { return pos_[y].X > pos_[y].Run->Start; }
  // The white gap [GapLeft, GapRight) of a row in white.
  i32 GapLeft(i32 y) const { return (pos_[y].Run - 1)->End; }
  i32 GapRight(i32 y) const { return pos_[y].Run->Start; }
  // Every position change goes through Set, which forgets the pairs of
  // rows known to connect from the changed row down.
  void Set(i32 y, const CRLEBoundRow& row) {
    pos_[y] = row;
    connectedTop_ = std::min(connectedTop_, y - 1);
  }
  void MoveTo(i32 y, const CRLERun* run) { Set(y, {run, run->Start}); }
  // The last run of row y starting left of x; the leading mark when none.
  const CRLERun* LastStartingLeftOf(i32 y, i32 x) const {
    const CRLERun* r = rowStart_[y];
    while (!IsEndOfRow(*r) && r->Start < x) ++r;
    return r - 1;
  }
  // The first run of row y, from run r on, ending right of x; the end mark when none.
  static const CRLERun* FirstEndingRightOf(const CRLERun* r, i32 x) {
    while (static_cast<i32>(UnsignedEnd(*r)) <= x) ++r;
    return r;
  }
  // The run after r; r must not be the end mark.
  static const CRLERun* Next(const CRLERun* r) { return IsEndOfRow(*r) ? r : r + 1; }
  bool RunsTouch(i32 upper, i32 lower, i32 lo, i32 hi) const;
  i32 NudgeInside(const CRLERun* a, i32 x, i32 L, i32 R) const;

  bool PlaceRow(i32 y);
  bool Connect(i32 y);
  bool ConnectWhite(i32 v, bool fresh);
  bool TryOtherGaps(i32 v);
  void AdjustBelow(i32 y);
  void AdjustAbove(i32 y);
};

bool CPathBuilder::Build() {
  if (left_.GetSize() != Rows() || right_.GetSize() != Rows()) CORV_INTERNAL_ERROR(kSource, 483);
  for (i32 y = 0; y < Rows(); ++y) {
    if (!PlaceRow(y)) return false;
    if (!Connect(y)) return false;
    if (!crossing_ && InInk(y)) CORV_INTERNAL_ERROR(kSource, 539);
  }
  return true;
}

// The first position of row y inside its limits.
bool CPathBuilder::PlaceRow(i32 y) {
  const i32 L = left_[y], R = right_[y];
  if (L == CPreBound::EMPTY_LEFT || R == CPreBound::EMPTY_RIGHT) CORV_INTERNAL_ERROR(kSource, 489);
  if (R < L) CORV_INTERNAL_ERROR(kSource, 491);
  const CRLERun* r = FirstEndingRightOf(rowStart_[y], L);
  if (IsEndOfRow(*r)) {
    Set(y, {r, NO_X});
    return true;
  }
  if (R <= r->Start) {
    MoveTo(y, r);
    return true;
  }
  if (L == R) {
    if (r->End <= L) CORV_INTERNAL_ERROR(kSource, 504);
    Set(y, {r, L});
    return true;
  }
  if (r->Start < L) {
    if (R < r->End) {
      // One run covers the whole corridor: only a crossing cut goes through it.
      if (!crossing_) return false;
      Set(y, {r, (L + R) / 2});
      return true;
    }
    if (r->End > R) CORV_INTERNAL_ERROR(kSource, 530);
    MoveTo(y, Next(r));
    return true;
  }
  // L <= r.start < R: a white start inside the corridor; go right towards
  // the preferred column while whole runs fit before it.
  i32 q = center_;
  if (y > 0) q = InInk(y - 1) ? pos_[y - 1].X : std::clamp(center_, GapLeft(y - 1), GapRight(y - 1));
  const i32 target = std::min(q, R);
  for (;;) {
    if (target < r->End) {
      MoveTo(y, r);
      return true;
    }
    const CRLERun* n = Next(r);
    if (static_cast<i32>(UnsignedEnd(*n)) <= target) {
      r = n;
      continue;
    }
    MoveTo(y, n);
    return true;
  }
}

bool CPathBuilder::Connect(i32 y) {
  if (y < 0 || y >= Rows()) CORV_INTERNAL_ERROR(kSource, 445);
  if (y == 0) return true;
  const bool aboveInk = InInk(y - 1);
  const bool rowInk = InInk(y);
  if (!crossing_ && (aboveInk || rowInk)) return false;
  if (aboveInk) AdjustBelow(y);
  if (rowInk) {
    AdjustAbove(y);
    return true;
  }
  if (aboveInk) return true;
  return ConnectWhite(y, true) || crossing_;
}

// Whether a run of row upper and a run of row lower, each starting before hi
// and ending at or after lo, overlap or touch.
bool CPathBuilder::RunsTouch(i32 upper, i32 lower, i32 lo, i32 hi) const {
  // The rows' runs start at or right of lo, so the runs ending at or after
  // lo begin at or before them.
  auto firstEndingAtOrAfter = [&](i32 y) {
    const CRLERun* r = pos_[y].Run;
    while (r > rowStart_[y] && (r - 1)->End >= lo) --r;
    return r;
  };
  const CRLERun* upperFirst = firstEndingAtOrAfter(upper);
  const CRLERun* lowerFirst = firstEndingAtOrAfter(lower);
  for (const CRLERun* a = upperFirst; !IsEndOfRow(*a) && a->Start < hi; ++a)
    for (const CRLERun* b = lowerFirst; !IsEndOfRow(*b) && b->Start < hi; ++b)
      if (std::max(a->Start, b->Start) <= std::min(a->End, b->End)) return true;
  return false;
}

// Walks upward from row v while each row's white gap connects with the gap
// of the row above, moving the upper row's position where it must. A call
// that decides a pair again without the fresh moves (the "not fresh" retry)
// leaves the pair's failure to the call that started it, so the retry is a
// loop here and only the start's freshness picks TryOtherGaps.
bool CPathBuilder::ConnectWhite(i32 v, bool fresh) {
  const i32 start = v;
  bool startFresh = fresh; // cleared once the starting pair connects
  bool retrying = false;   // inside a retry of the current pair
  auto fail = [&]() { return startFresh ? TryOtherGaps(start) : false; };
  while (v >= 1 && v > connectedTop_) {
    if (InInk(v)) CORV_INTERNAL_ERROR(kSource, 220);
    if (InInk(v - 1)) return fail();
    const i32 a1 = GapLeft(v - 1), a2 = GapRight(v - 1);
    const i32 b1 = GapLeft(v), b2 = GapRight(v);
    const bool connected =
        (b1 < a2 && a1 < b2) || !RunsTouch(v - 1, v, std::min(a2, b2), std::max(a2, b2));
    if (!connected && b1 >= a2) {
      // Row v's gap lies right of the gap above.
      const CRLERun* before = pos_[v].Run - 1;
      if (fresh && !IsEndOfRow(*before) && before->Start >= left_[v] && before->Start > a1) {
        MoveTo(v, before);
        continue;
      }
      const CRLERun* upper = pos_[v - 1].Run;
      if (IsEndOfRow(*upper) || upper->End > right_[v - 1]) return fail();
      MoveTo(v - 1, upper + 1);
      if (GapRight(v - 1) <= b1) {
        fresh = false;
        retrying = true;
        continue;
      }
      if (GapLeft(v - 1) >= b2) return fail();
    } else if (!connected) {
      // Row v's gap lies left of the gap above.
      if (a1 < b2) CORV_INTERNAL_ERROR(kSource, 286);
      const CRLERun* own = pos_[v].Run;
      if (fresh && !IsEndOfRow(*own) && own->End <= right_[v] && own->End < a2) {
        MoveTo(v, own + 1);
        // The new gap starts left of the gap above; it may end anywhere.
        if (GapLeft(v) >= a2) CORV_INTERNAL_ERROR(kSource, 292);
        continue;
      }
      const CRLERun* before = pos_[v - 1].Run - 1;
      if (IsEndOfRow(*before) || before->Start < left_[v - 1]) return fail();
      MoveTo(v - 1, before);
      if (GapLeft(v - 1) >= b2) {
        fresh = false;
        retrying = true;
        continue;
      }
      if (!(b1 < GapRight(v - 1) && GapLeft(v - 1) < b2)) return fail();
    }
    if (!retrying) startFresh = false;
    fresh = false;
    --v;
  }
  connectedTop_ = std::max(connectedTop_, start);
  return true;
}

bool CPathBuilder::TryOtherGaps(i32 v) {
  if (InInk(v)) CORV_INTERNAL_ERROR(kSource, 319);
  const CRLEBoundRow kept = pos_[v];
  for (const CRLERun* c = LastStartingLeftOf(v, left_[v]) + 1; (c - 1)->End <= right_[v]; ++c) {
    if (c != kept.Run) {
      MoveTo(v, c);
      if (ConnectWhite(v, false)) return true;
    }
    if (IsEndOfRow(*c)) break;
  }
  Set(v, kept);
  return false;
}

// x moved one column towards the inside of the corridor [L, R] where run a
// sticks out of it on one side only.
i32 CPathBuilder::NudgeInside(const CRLERun* a, i32 x, i32 L, i32 R) const {
  if (a->End > R && a->Start > L && x > a->Start) return x - 1;
  if (a->End < R && a->Start < L && x < a->End - 1) return x + 1;
  return x;
}

// Row y - 1 lies inside ink: row y follows it.
void CPathBuilder::AdjustBelow(i32 y) {
  if (y < 1) CORV_INTERNAL_ERROR(kSource, 130);
  if (!InInk(y - 1)) CORV_INTERNAL_ERROR(kSource, 131);
  const i32 L = left_[y], R = right_[y], p = pos_[y - 1].X;
  if (L == R) return;
  if (InInk(y)) {
    const i32 t = p < L ? L : (p <= R ? std::max(L + 1, p) : R);
    const CRLERun* r = FirstEndingRightOf(rowStart_[y], t);
    if (IsEndOfRow(*r)) CORV_INTERNAL_ERROR(kSource, 148);
    if (r->Start > t) CORV_INTERNAL_ERROR(kSource, 149);
    Set(y, {r, t});
    return;
  }
  const CRLERun* a = LastStartingLeftOf(y, p);
  const i32 s = a->Start, e = a->End;
  if (e <= p) {
    if (e < R) MoveTo(y, a + 1);
    return;
  }
  if (s >= R) {
    const CRLERun* r = FirstEndingRightOf(pos_[y].Run, R);
    Set(y, {r, std::max<i32>(r->Start, R)});
  } else if (e <= L + 1) {
    const CRLERun* r = FirstEndingRightOf(rowStart_[y], L);
    Set(y, {r, std::max<i32>(L, r->Start)});
  } else if (s >= p - 2) {
    Set(y, {a, s > L ? s : std::max(p, L)});
  } else if (e >= p + 3) {
    const i32 x = std::min(R, std::max(p, L + 1));
    if (x < s || x >= e) CORV_INTERNAL_ERROR(kSource, 197);
    Set(y, {a, NudgeInside(a, x, L, R)});
  } else if (e >= R) {
    Set(y, {a, std::min(p, R - 1)});
  } else {
    MoveTo(y, a + 1);
  }
}

// Row y lies inside ink: the rows above follow it upward until one reaches
// white again.
void CPathBuilder::AdjustAbove(i32 y) {
  for (i32 v = y; v >= 1; --v) {
    if (!InInk(v)) CORV_INTERNAL_ERROR(kSource, 350);
    const CRLEBoundRow was = pos_[v - 1];
    if (was.X < was.Run->Start) CORV_INTERNAL_ERROR(kSource, 351);
    const i32 p = pos_[v].X, L = left_[v - 1], R = right_[v - 1];
    const CRLERun* a = LastStartingLeftOf(v - 1, p);
    const i32 s = a->Start, e = a->End;
    if (e <= p) {
      const CRLERun* n = a + 1;
      if ((n == was.Run && was.X == n->Start) || n->Start <= L || e >= R) return;
      MoveTo(v - 1, n);
      ConnectWhite(v - 1, false);
      return;
    }
    bool tail = false;
    if (s >= R - 1) {
      const CRLERun* r = FirstEndingRightOf(was.Run, R);
      Set(v - 1, {r, std::max<i32>(r->Start, R)});
      tail = true;
    } else if (e <= L + 1) {
      const CRLERun* r = FirstEndingRightOf(rowStart_[v - 1], L);
      Set(v - 1, {r, std::max<i32>(L, r->Start)});
      tail = true;
    } else if (s <= p - 3 && e >= p + 3) {
      const i32 x = std::min(R, std::max(p, L + 1));
      if (x < s || x >= e) CORV_INTERNAL_ERROR(kSource, 429);
      Set(v - 1, {a, NudgeInside(a, x, L, R)});
      if (pos_[v - 1].X == s) {
        ConnectWhite(v - 1, true);
        return;
      }
    } else if (s <= p - 3) {
      if (e < R) {
        MoveTo(v - 1, a + 1);
        ConnectWhite(v - 1, true);
        return;
      }
      Set(v - 1, {a, std::min(p, R - 1)});
    } else if (s > L) {
      Set(v - 1, {a, s});
      ConnectWhite(v - 1, true);
      return;
    } else {
      Set(v - 1, {a, std::max(p, L)});
    }
    if (tail) {
      if (pos_[v - 1].Run == was.Run) return;
      if (!InInk(v - 1)) {
        ConnectWhite(v - 1, true);
        return;
      }
    }
  }
}

// The per-row corridor of cut k from the preliminary bound.
bool CalculateLimits(const CVectorLine& line, i32 k, TLimits& left, TLimits& right, i32 width) {
  const CVectorImageDivision& d = line.GetDivision();
  const CVectorCutPoint& cut = d.GetCut(k);
  const i32 p = RoundedPen(line);
  CPreBound pre(line.Image().GetHeight(), p, d, k);
  const i32 band = std::abs(cut.RightLimit - cut.LeftLimit) + 2 * p + 1;

  i32 leftMax = -32768;
  for (i32 i = 0; i < k; ++i) leftMax = std::max<i32>(leftMax, d.GetPart(i).Rect.right);
  if (leftMax != cut.LeftLimit || leftMax < 0) CORV_INTERNAL_ERROR(kSource, 569);

  bool connected = true;
  for (i32 i = k - 1; i >= 0; --i) {
    if (connected) {
      pre.AddLeftPart(i);
      connected = d.GetCut(i).Class < CUT_OTHER_COMPONENT;
    } else if (cut.RightLimit <= d.GetPart(i).Rect.right + band) {
      pre.AddLeftPart(i);
    }
  }
  connected = true;
  for (i32 i = k; i < d.GetPartCount(); ++i) {
    if (connected) {
      pre.AddRightPart(i);
      if (d.GetCut(i).Class > CUT_SAME_COMPONENT) connected = false;
    } else if (d.GetPart(i).Rect.left <= leftMax + band) {
      pre.AddRightPart(i);
    } else if (leftMax + band < d.GetCut(i).RightLimit) {
      break;
    }
  }

  for (i32 y = 0; y < line.Image().GetHeight(); ++y)
    if (!pre.ResolveRow(y)) return false;
  const i32 lo = std::max(0, std::min(cut.LeftLimit, cut.RightLimit) - 2 * p - 1);
  const i32 hi = std::min(width, std::max(cut.LeftLimit, cut.RightLimit) + 2 * p + 1);
  pre.Clamp(lo, hi);
  pre.GetLimits(left, right);
  return true;
}

} // namespace

bool CVectorBound::BuildPath(const CRLEImage& image, const TLimits& left, const TLimits& right, i32 center,
                             bool crossing, CRLEBound& bound) {
  CPathBuilder path(image, left, right, center, crossing);
  if (!path.Build()) return false;
  Corv::CArray<CRLEBoundRow> rows;
  rows.SetSize(static_cast<i32>(path.Positions().size()));
  std::copy(path.Positions().begin(), path.Positions().end(), rows.begin());
  bound.CopyOnWrite()->SetRows(rows);
  return true;
}

bool CVectorBound::BuildCutPath(CRLEBound& bound, const TLimits& left, const TLimits& right) const {
  const CVectorCutPoint& cut = line_->GetDivision().GetCut(k_);
  return BuildPath(line_->Image(), left, right, (cut.LeftLimit + cut.RightLimit) / 2,
                   cut.Class < CUT_OTHER_COMPONENT, bound);
}

bool CVectorBound::Calculate(CGraphBound& bound, i32 width) const {
  if (TryWhiteGap(bound)) return true;
  if (k_ < 1) CORV_INTERNAL_ERROR(kSource, 602);
  const CVectorLine& line = *line_;
  const CVectorImageDivision& d = line.GetDivision();
  const i32 parts = d.GetPartCount();
  const CVectorCutPoint& cut = d.GetCut(k_);
  CRLEBound fresh(line.Image());
  i32 leftMax = line.GetVectorImage().Rect().left;
  for (i32 i = 0; i < k_; ++i) leftMax = std::max<i32>(leftMax, d.GetPart(i).Rect.right);
  i32 rightMin = width;
  for (i32 i = k_; i < parts; ++i) rightMin = std::min<i32>(rightMin, d.GetPart(i).Rect.left);
  const i32 p = RoundedPen(line);
  const i32 rows = line.Image().GetHeight();

  TLimits left, right;
  if (std::abs(cut.RightLimit - cut.LeftLimit) + leftMax + 2 * p + 1 < rightMin) {
    // A straight corridor between the rectangles of the neighbouring parts.
    const i32 l = d.GetPart(k_ - 1).Rect.right;
    const i32 r = k_ < parts ? std::min<i32>(width, d.GetPart(k_).Rect.left) : width;
    left.SetSize(rows);
    right.SetSize(rows);
    std::fill(left.begin(), left.end(), l);
    std::fill(right.begin(), right.end(), r);
    if (BuildCutPath(fresh, left, right)) {
      bound.Bound() = fresh;
      return true;
    }
    // A failed straight path goes on with the winding one.
  }
  if (!CalculateLimits(line, k_, left, right, width)) return false;
  if (!BuildCutPath(fresh, left, right)) return false;
  bound.Bound() = fresh;
  return true;
}

bool CVectorBound::TryWhiteGap(CGraphBound& bound) const {
  const CVectorCutPoint& cut = line_->GetDivision().GetCut(k_);
  if (cut.LeftLimit >= cut.RightLimit || cut.Class < CUT_OTHER_COMPONENT) return false;
  const CGapFinder& gaps = *line_->GetGaps();
  i32 chosen = -1;
  Corv::CFastArray<i32, 5> narrow;
  for (i32 g = bound.GetGapIndex(); g < gaps.GetGapCount(); ++g) {
    const CGapRecord& gap = gaps[g];
    if (gap.Right > cut.RightLimit) break;
    if (gap.Left < cut.LeftLimit) continue;
    if (chosen >= 0) {
      const CGapRecord& best = gaps[chosen];
      if (gap.Kind > best.Kind) continue;
      if (gap.Left > gap.Right && best.Left <= best.Right) continue;
    }
    chosen = g;
    if (gap.Kind >= 2) narrow.Add(g);
    if (cut.RightLimit != 32767 && gap.Right < cut.RightLimit) continue;
    if (gap.Kind < 2) break;
  }
  if (chosen < 0) return false;
  if (gaps[chosen].Kind < 2 || narrow.GetSize() == 1) {
    bound.MoveTo(chosen);
    return true;
  }
  if (narrow.GetSize() == 0) CORV_INTERNAL_ERROR(kSource, 60);
  // Several narrow gaps: the first one that no stroke of the left side reaches.
  i32 next = 0;
  bound.MoveTo(narrow[next++]);
  const CVectorImageDivision& d = line_->GetDivision();
  const i32 width = line_->Image().GetWidth();
  const i32 rows = line_->Image().GetHeight();
  const i32 end = d.GetFirstChain(k_);
  for (i32 c = 0; c < end; ++c) {
    const CChain* chain = d.GetChain(c);
    for (i32 i = 0; i < chain->Count; ++i) {
      const CImagePoint& pt = chain->Point(i);
      if (pt.y < 0 || pt.y >= rows) continue;
      while (pt.x >= std::min(bound.Bound().Body().GetRows()[pt.y].X, width)) {
        if (next >= narrow.GetSize()) return false;
        bound.MoveTo(narrow[next++]);
      }
    }
  }
  return true;
}

Corv::CPtr<CVectorImage> CVectorBound::ExtractVectorImage(const CVectorBound& end) const {
  const i32 e = end.k_;
  if (e < k_) CORV_INTERNAL_ERROR(kSource, 671);
  if (e == k_) return nullptr;
  const CVectorImageDivision& d = line_->GetDivision();
  const i32 first = d.GetFirstChain(k_);
  const i32 last = d.GetPart(e - 1).FirstChain + d.GetPart(e - 1).ChainCount;
  if (first >= last) CORV_INTERNAL_ERROR(kSource, 682);

  // One new vertex per vertex of the line's strokes, found by its index.
  const CVectorImage& source = line_->GetVectorImage();
  Corv::CFastArray<CChainVertex*, 200> vertexMap;
  vertexMap.SetSize(source.GetVertexCount());
  std::fill(vertexMap.begin(), vertexMap.end(), nullptr);
  Corv::CPtr<CVectorImage> image(new CVectorImage);
  auto mapped = [&](const CChainVertex* v) {
    i32 i = v->Index;
    if (i < 0 || i >= source.GetVertexCount() || source.GetVertex(i) != v) {
      for (i = 0; i < source.GetVertexCount() && source.GetVertex(i) != v; ++i) {
      }
      if (i == source.GetVertexCount()) CORV_INTERNAL_ERROR(kSource, 635);
    }
    if (!vertexMap[i]) {
      vertexMap[i] = image->AddVertex();
      vertexMap[i]->Point = v->Point;
    }
    return vertexMap[i];
  };
  for (i32 c = first; c < last; ++c) {
    const CChain* chain = d.GetChain(c);
    if (!chain->StartVertex || !chain->EndVertex) CORV_INTERNAL_ERROR(kSource, 635);
    CChain* copy = image->AddChain(chain->Count);
    for (i32 i = 0; i < chain->Count; ++i) copy->AppendPoint(chain->Point(i).x, chain->Point(i).y);
    copy->AttachEnd(mapped(chain->StartVertex), 0);
    copy->AttachEnd(mapped(chain->EndVertex), 1);
    copy->CalculateBoundingBox();
  }
  image->MergeChainsAtPassVertices();
  image->PurgeDeleted();
  image->CalculateBoundingBox();
  image->Sort();
  return image;
}

void CVectorBound::GetMeetingRange(i32& top, i32& bottom) const {
  top = 32767;
  bottom = -32768;
  const CVectorImageDivision& d = line_->GetDivision();
  if (k_ < 1 || k_ >= d.GetPartCount()) return;
  const CVectorImagePart& left = d.GetPart(k_ - 1);
  for (i32 c = left.FirstChain; c < left.FirstChain + left.ChainCount; ++c) {
    const CChain* chain = d.GetChain(c);
    for (const CChainVertex* v : {chain->StartVertex, chain->EndVertex}) {
      if (!v) continue;
      for (i32 i = 0; i < v->Degree(); ++i) {
        if (!d.ContainsChain(k_, v->Link(i).chain)) continue;
        top = std::min<i32>(top, v->Point.y);
        bottom = std::max<i32>(bottom, v->Point.y);
        break;
      }
    }
  }
}
