// Grid period finders.
//
//   CGridPeriodFinder   range, FindPeriod, GetCellBoundary
//     search            SearchBestPeriod, ScorePeriod, BuildPositions
//     scoring           EvaluateSegment (phase coverage), ScoreGrid
//     segments          CalculateSegmentPhases, FillUndefinedPhases
//     boundaries        BuildCellBoundaries
//   CGapsPeriodFinder   CollectGaps from a division, wide marks, cell search
#include "Scriptor/Scriptor/GridPeriodFinder.h"

#include "Shared/RecTools/RoundingHelpers.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "Scriptor/GridPeriodFinder";
constexpr const char* kRangeSource = "Scriptor/Scriptor/GridPeriodFinder";
constexpr const char* kGapsSource = "Scriptor/TYPEWRIT";
constexpr Corv::i32 kUndefined = CGridPeriodFinder::UNDEFINED_PHASE;

Corv::i32 Round(const Corv::rational& r) { return RoundRational(r); }

} // namespace

CGridPeriodFinder::CGridPeriodFinder(const CGridGap* gaps, Corv::i32 count, Corv::i32 margin,
                                     const Corv::rational& step)
    : gaps_(gaps), count_(count), margin_(margin), step_(step) {
  if (step.num() < 1 || margin < 0) CORV_INTERNAL_ERROR(kSource, 157);
}

void CGridPeriodFinder::SetPeriodRange(const Corv::rational& minimum, const Corv::rational& maximum) {
  minPeriod_ = minimum < Corv::rational(1) ? Corv::rational(1) : minimum;
  maxPeriod_ = maximum < minPeriod_ ? minPeriod_ : maximum;
  if (!(Corv::rational(1) <= minPeriod_ && minPeriod_ <= maxPeriod_)) CORV_INTERNAL_ERROR(kRangeSource, 144);
}

// Widens the gap by margin_ but stops just past the middle of the ink before it, so adjacent gaps
// do not overlap. With a gap ending at 10, the next starting at 15 and a margin of 4, RightBound
// gives 12 and LeftBound 13.
Corv::i32 CGridPeriodFinder::LeftBound(Corv::i32 i) const {
  Corv::i32 b = gaps_[i].Left - margin_;
  if (i > 0) b = std::max(b, (gaps_[i - 1].Right + gaps_[i].Left) / 2 + 1);
  return b;
}

Corv::i32 CGridPeriodFinder::RightBound(Corv::i32 i) const {
  Corv::i32 b = gaps_[i].Right + margin_;
  if (i < count_ - 1) b = std::min(b, (gaps_[i].Right + gaps_[i + 1].Left) / 2);
  return b;
}

bool CGridPeriodFinder::FindPeriod(Corv::i32 mode) {
  // minPeriod_ stays -1 until SetPeriodRange has run, so the range must be set first.
  if (minPeriod_ == Corv::rational(-1)) CORV_INTERNAL_ERROR(kSource, 164);
  mode_ = mode;
  segmentCount_ = 1;
  for (Corv::i32 i = 1; i < count_ - 1; ++i) segmentCount_ += gaps_[i].Wide != 0;
  segmentPhases_.SetSize(segmentCount_);
  found_ = false;
  if (count_ < 3 || !SearchBestPeriod() || !FillUndefinedPhases()) return false;
  BuildCellBoundaries();
  found_ = true;
  return true;
}

bool CGridPeriodFinder::SearchBestPeriod() {
  bestScore_ = 0;
  bestPeriod_ = -1;
  for (Corv::i32& phase : segmentPhases_) phase = kUndefined;
  for (currentPeriod_ = minPeriod_; currentPeriod_ <= maxPeriod_; currentPeriod_ = currentPeriod_ + step_) {
    Corv::i32 phase = kUndefined;
    const Corv::i32 s = ScorePeriod(phase);
    // The periods rise, so >= lets the larger one win a tie. Zero scores are recorded too, but the
    // check after the loop rejects them.
    if (s >= bestScore_) {
      bestScore_ = s;
      bestPeriod_ = currentPeriod_;
      bestPhase_ = phase;
    }
  }
  if (bestScore_ < 1) return false;
  currentPeriod_ = bestPeriod_;
  CalculateSegmentPhases();
  return true;
}

// Spreads m + 1 cells over their rounded total length, so rounding errors do not add up. A period
// of 31/3 with m = 16 gives T = 176 and lines at 0, 10, 21, 31, which the shift below turns into
// -10, 0, 11, 21.
void CGridPeriodFinder::BuildPositions(const Corv::rational& p) {
  const Corv::i32 n = Round(Corv::rational(gaps_[count_ - 1].Right + margin_ + 1) / p);
  const Corv::i32 m = std::max(n + 2, 16);
  const Corv::i64 T = Round(Corv::rational(m + 1) * p);
  positions_.SetSize(m + 2);
  for (Corv::i32 k = 0; k <= m + 1; ++k)
    positions_[k] = static_cast<Corv::i32>((k * T + (m + 1) / 2) / (m + 1));
  const Corv::i32 origin = positions_[1];
  for (Corv::i32& x : positions_) x -= origin;
}

void CGridPeriodFinder::Locate(Corv::i32 x, Corv::i32& cell, Corv::i32& offset) const {
  const Corv::i32* begin = positions_.begin();
  const Corv::i32* end = positions_.end();
  // The last grid position at or left of x (the first one when none is).
  const Corv::i32* at = std::upper_bound(begin, end, x);
  if (at != begin) --at;
  cell = static_cast<Corv::i32>(at - begin) - 1;
  offset = x - *at;
}

// Moves x left instead of the grid right, so one position table serves every phase.
Corv::i32 CGridPeriodFinder::CountLinesUpTo(Corv::i32 x, Corv::i32 phase) const {
  return static_cast<Corv::i32>(std::upper_bound(positions_.begin(), positions_.end(), x - phase) -
                                positions_.begin());
}

Corv::i32 CGridPeriodFinder::ScorePeriod(Corv::i32& phase) {
  BuildPositions(currentPeriod_);
  const Corv::i32 P = Round(currentPeriod_);
  const Evaluation e = EvaluateSegment(P, 0, count_ - 1);
  phase = e.phase;
  if (count_ > 2) return phase == kUndefined ? 0 : ScoreGrid(phase);
  const Corv::i32 s = static_cast<Corv::i32>(1000LL * e.matched / e.cells);
  return s < minScore_ ? 0 : s;
}

// Finds the phase that places the most lines in gaps. Each gap adds +1 where its matching phases
// begin and -1 past their end, and a running sum turns that into lines per phase. The whole line
// needs two inner gaps and a part of it three, otherwise the phase stays undefined.
CGridPeriodFinder::Evaluation CGridPeriodFinder::EvaluateSegment(Corv::i32 P, Corv::i32 first, Corv::i32 last) {
  const bool whole = first == 0 && last == count_ - 1;
  if (last - first - 1 < (whole ? 2 : 3)) return {kUndefined, 0, 1};
  coverage_.SetSize(P + 2);
  for (Corv::i32& h : coverage_) h = 0;
  // Offsets index the coverage histogram, which has room for 0 .. P + 1.
  auto add = [&](Corv::i32 offset, Corv::i32 v) {
    if (offset < 0 || offset > P + 1) CORV_INTERNAL_ERROR(kSource, 288);
    coverage_[offset] += v;
  };
  Corv::i64 e = 0;
  Corv::i32 k, o;
  Locate(RightBound(first), k, o);
  add(0, 1);
  if (k == 0) add(o + 1, -1);
  for (Corv::i32 i = first + 1; i < last; ++i) {
    Corv::i32 kl, ol, kr, orr;
    Locate(LeftBound(i), kl, ol);
    Locate(RightBound(i), kr, orr);
    const Corv::i32 c = kr - kl;
    // The gap holds two lines or more at every phase, so its gain is capped at 2 and the excess,
    // summed over the phases, goes to e. With P = 10 and bounds 3 and 36, c = 3 gives 10 - 3 + 6 +
    // 1 = 14, or 1.4 lines per phase.
    if ((ol <= orr && c >= 2) || (ol > orr && c > 2)) {
      e += static_cast<Corv::i64>(c - 2) * P - ol + orr + 1;
      add(0, 2);
    } else {
      // With P = 10, bounds 23 and 26 favour phases 3..6. Bounds 28 and 32 give ol = 8, orr = 2
      // and c = 1, so the base of 1 is cancelled over 3..7 only.
      add(ol, 1);
      add(orr + 1, -1);
      add(0, c);
    }
  }
  add(0, 1);
  const Corv::i32 penalty = RoundDiv(static_cast<Corv::i32>(e), P);

  Corv::i32 best = 0;
  Corv::i32 running = 0;
  for (Corv::i32 phase = 0; phase <= P; ++phase) {
    running += coverage_[phase];
    coverage_[phase] = running;
    if (phase == 0 || running > best) best = running;
  }
  const Corv::i32 rightFirst = RightBound(first), leftLast = LeftBound(last);
  auto cost = [&](Corv::i32 phase) {
    return CountLinesUpTo(leftLast, phase) - CountLinesUpTo(rightFirst, phase) + 2;
  };
  // Among equally covered phases, those with the fewest lines between the outer gaps are
  // preferred.
  Corv::i32 minCost = 0x7FFFFFFF;
  for (Corv::i32 phase = 0; phase <= P; ++phase)
    if (coverage_[phase] == best) minCost = std::min(minCost, cost(phase));
  Corv::i32 start = -1, end = -1;
  // Takes the first unbroken run of the remaining phases. Its middle is returned, which keeps
  // lines away from gap edges: a run of 3..6 gives 4.
  for (Corv::i32 phase = 0; phase <= P && end < 0; ++phase) {
    const bool in = coverage_[phase] == best && cost(phase) == minCost;
    if (in && start < 0) start = phase;
    if (start >= 0 && !in) end = phase - 1;
  }
  if (start < 0) CORV_INTERNAL_ERROR(kSource, 301);
  if (end < 0) end = P + 1;
  const Corv::i32 n = last - first + 1;
  const Corv::i32 c = std::max(minCost - penalty, 1);
  Corv::i32 cells;
  switch (mode_) {
  case 0: cells = std::min(n, c); break;
  case 1: cells = std::max(n, c); break;
  case 2: cells = c; break;
  case 3: cells = n; break;
  default: CORV_INTERNAL_ERROR(kSource, 453);
  }
  if (cells < 1) CORV_INTERNAL_ERROR(kSource, 455);
  return {(start + end) / 2, std::max(best, 0), cells};
}

// Walks lines and gaps together from left to right and weighs matched gap width against penalties,
// in thousandths. Five gaps of 20 with one empty score 1000 * (80 - 18) / 100 = 620; a line in ink
// costs 12 more, and the resulting 500 becomes 0. At least three gaps are needed, as the mean
// divides by N - 2.
Corv::i32 CGridPeriodFinder::ScoreGrid(Corv::i32 phase) {
  const Corv::i32 N = count_;
  // The sum does not depend on the period, so it is kept until SetGaps resets it to -1.
  if (innerGapWidth_ < 0) {
    innerGapWidth_ = 0;
    for (Corv::i32 i = 1; i < N - 1; ++i) innerGapWidth_ += RightBound(i) - LeftBound(i);
  }
  const Corv::i32 mean = innerGapWidth_ / (N - 2);
  const Corv::i32 blackPenalty = RoundDiv(6 * mean, 10);
  const Corv::i32 lines = positions_.GetSize();
  auto linesIn = [&](Corv::i32 i) {
    return CountLinesUpTo(RightBound(i), phase) - CountLinesUpTo(LeftBound(i) - 1, phase);
  };
  Corv::i32 maxSingle = 0;
  for (Corv::i32 i = 1; i < N - 1; ++i)
    if (linesIn(i) == 1) maxSingle = std::max(maxSingle, RightBound(i) - LeftBound(i));

  Corv::i64 penalty = 0, matched = 0, considered = 0;
  Corv::i32 j = CountLinesUpTo(RightBound(0), phase); // first line right of the first gap
  for (Corv::i32 i = 1; i < N; ++i) {
    const Corv::i32 lb = LeftBound(i), rb = RightBound(i);
    for (; j < lines && positions_[j] + phase < lb; ++j) penalty += blackPenalty;
    Corv::i32 inside = 0, line = 0;
    for (; j < lines && positions_[j] + phase <= rb; ++j) {
      if (inside++ == 0) line = positions_[j] + phase;
    }
    const Corv::i32 w = rb - lb;
    // A gap under half the mean width earns and costs nothing, but its lines were consumed above
    // and so do not count as lines in ink.
    if (2 * w < mean) continue;
    considered += w;
    if (inside == 0) {
      penalty += RoundDiv(9 * w, 10);
    } else if (inside >= 2) {
      // Several lines cost nothing once the gap reaches 1.5 times maxSingle: with maxSingle 20, a
      // gap of 29 pays 6 and one of 30 pays nothing.
      if (2 * w < 3 * maxSingle) penalty += RoundDiv(2 * w, 10);
      matched += w;
    } else {
      // A single line close to an edge is a weak match: in a gap of 20, less than 3 pixels from
      // either end is penalised.
      if (100 * std::min(line - lb, rb - line) < 15 * w) penalty += RoundDiv(3 * w, 10);
      matched += w;
    }
  }
  const Corv::i32 score = RoundDiv(static_cast<Corv::i32>(1000 * (matched - penalty)),
                                   static_cast<Corv::i32>(std::max<Corv::i64>(considered, 1)));
  return score > 600 ? score : 0;
}

Corv::i32 CGridPeriodFinder::FindNextSegmentEnd(Corv::i32 g) const {
  if (g >= count_ - 1) CORV_INTERNAL_ERROR(kSource, 49);
  for (Corv::i32 i = g + 1; i < count_ - 1; ++i)
    if (gaps_[i].Wide) return i;
  return count_ - 1;
}

// The search leaves positions_ at the last period tried, so the grid is rebuilt for the best one.
// Segments with too few gaps stay undefined for FillUndefinedPhases.
void CGridPeriodFinder::CalculateSegmentPhases() {
  BuildPositions(bestPeriod_);
  const Corv::i32 P = Round(bestPeriod_);
  Corv::i32 g = 0;
  for (Corv::i32 s = 0; s < segmentCount_; ++s) {
    const Corv::i32 end = FindNextSegmentEnd(g);
    const Evaluation e = EvaluateSegment(P, g, end);
    if (e.phase != kUndefined) segmentPhases_[s] = e.phase;
    g = end;
  }
}

// Short undefined runs among six or more segments copy the defined neighbour, the left one first;
// otherwise the whole-line phase is preferred. Six segments with phases 4, undefined, undefined,
// 7, 7, 7 have b - a = 3 and are filled with 4. It fails when there is no phase to copy at all.
bool CGridPeriodFinder::FillUndefinedPhases() {
  const Corv::i32 n = segmentCount_;
  for (Corv::i32 s = 0; s < n;) {
    if (segmentPhases_[s] != kUndefined) {
      ++s;
      continue;
    }
    const Corv::i32 a = s - 1;
    Corv::i32 b = s;
    while (b < n && segmentPhases_[b] == kUndefined) ++b;
    if (a < 0 && b == n && bestPhase_ == kUndefined) return false;
    Corv::i32 fill;
    if (b - a > 3 || n < 6)
      fill = bestPhase_ != kUndefined ? bestPhase_ : segmentPhases_[a >= 0 ? a : b];
    else
      fill = segmentPhases_[a >= 0 ? a : b];
    for (Corv::i32 k = s; k < b; ++k) segmentPhases_[k] = fill;
    s = b;
  }
  return true;
}

void CGridPeriodFinder::SetSegmentPhasesForTest(const Corv::i32* phases, Corv::i32 count, Corv::i32 bestPhase) {
  segmentCount_ = count;
  segmentPhases_.SetSize(count);
  std::copy(phases, phases + count, segmentPhases_.begin());
  bestPhase_ = bestPhase;
}

// Reuses positions_ for the cell boundaries, replacing the search grid. n runs on across segments,
// so the index in the list is also the multiple of the period.
void CGridPeriodFinder::BuildCellBoundaries() {
  positions_.RemoveAll();
  const Corv::i32 P = Round(bestPeriod_);
  auto boundary = [&](Corv::i32 phase, Corv::i32 n) {
    return Round(Corv::rational(phase) + Corv::rational(n) * bestPeriod_);
  };
  Corv::i32 g = 0;
  for (Corv::i32 s = 0; s < segmentCount_; ++s) {
    const Corv::i32 end = FindNextSegmentEnd(g);
    Corv::i32 phase = segmentPhases_[s];
    Corv::i32 n = positions_.GetSize();
    if (n > 0) {
      // Phases of neighbouring segments can differ by a wrap of one period. With P = 10, a last
      // boundary of 38 and phase 1 at n = 4, the step to 41 is only 3, so the phase becomes 11 and
      // the next boundary 51.
      const Corv::i32 step = boundary(phase, n) - positions_[n - 1];
      if (step > 3 * P / 2)
        phase -= P;
      else if (step < P / 2)
        phase += P;
      segmentPhases_[s] = phase;
    }
    for (;;) {
      const Corv::i32 x = boundary(phase, n++);
      positions_.Add(x);
      if (x >= gaps_[end].Left) break;
    }
    g = end;
  }
}

// Outside the stored list the grid continues with the last segment's phase, as adjusted by
// BuildCellBoundaries, which requires a successful search.
Corv::i32 CGridPeriodFinder::GetCellBoundary(Corv::i32 i) const {
  if (i >= 0 && i < positions_.GetSize()) return positions_[i];
  if (!found_) CORV_INTERNAL_ERROR(kSource, 180);
  return Round(Corv::rational(segmentPhases_[segmentCount_ - 1]) + Corv::rational(i) * bestPeriod_);
}

// The base starts without gaps because gapArray_ is constructed after it. gaps_ then points into
// that array, so later wide marks reach the search, and a resize would need SetGaps again.
CGapsPeriodFinder::CGapsPeriodFinder(const CGapRecord* division, Corv::i32 count, const Corv::rational& step,
                                     Corv::i32 mergeDistance, Corv::i32 xHeight, const Corv::rational& resolution)
    : CGridPeriodFinder(nullptr, 0, 0, step), resolution_(resolution), xHeight_(xHeight) {
  CollectGaps(division, count, mergeDistance);
  SetGaps(gapArray_.Data(), gapArray_.GetSize());
}

void CGapsPeriodFinder::CollectGaps(const CGapRecord* division, Corv::i32 n, Corv::i32 mergeDistance) {
  if (mergeDistance < 0) CORV_INTERNAL_ERROR(kGapsSource, 46);
  markWide_ = true;
  gapArray_.RemoveAll();
  if (n < 4) return;
  Corv::i64 sum = 0;
  for (Corv::i32 i = 0; i < n; ++i) {
    const Corv::i32 w = division[i].Extent();
    const bool inner = i > 0 && i < n - 1;
    // The outer gaps are kept whatever their width, while the narrowness test against the x-height
    // applies only to a division of four.
    if (inner && (w < 1 || (3 * w < xHeight_ && n < 5))) continue;
    if (inner) sum += w;
    gapArray_.Add(CGridGap{division[i].Left, division[i].Right, 0});
  }
  const Corv::i32 count = gapArray_.GetSize();
  if (count < 4) return;
  const Corv::i32 a = 2 * static_cast<Corv::i32>(sum / (count - 2)) / 3;
  // Going from right to left compares a merged gap with its left neighbour as well, so a chain of
  // fragments folds into one gap. The limit a is two thirds of the mean inner width: 60 over three
  // gaps gives 13.
  for (Corv::i32 r = gapArray_.GetSize() - 2; r >= 0; --r) {
    CGridGap& g = gapArray_[r];
    const CGridGap& h = gapArray_[r + 1];
    if (h.Left - g.Right < mergeDistance && (g.Right - g.Left < a || h.Right - h.Left < a)) {
      g.Right = h.Right;
      for (Corv::i32 k = r + 1; k + 1 < gapArray_.GetSize(); ++k) gapArray_[k] = gapArray_[k + 1];
      gapArray_.SetSize(gapArray_.GetSize() - 1);
    }
  }
  const Corv::i32 size = gapArray_.GetSize();
  // From the first gap wider than four x-heights, the rest of the line folds into that gap unless
  // a longer stretch of ink follows.
  Corv::i32 f = 0;
  while (f < size && gapArray_[f].Right - gapArray_[f].Left <= 4 * xHeight_) ++f;
  if (f >= size) return;
  for (Corv::i32 r = f; r + 1 < size; ++r)
    if (gapArray_[r + 1].Left - gapArray_[r].Right > 5 * mergeDistance) return;
  gapArray_[f].Right = gapArray_[size - 1].Right;
  gapArray_.SetSize(f + 1);
}

// Hides the base method instead of overriding it, so a call through the base type sets no marks.
// It must precede FindPeriod, which counts them. The floor uses the minimum before the base raises
// it to 1.
void CGapsPeriodFinder::SetPeriodRange(const Corv::rational& minimum, const Corv::rational& maximum) {
  if (markWide_) {
    const Corv::i32 floorMin = minimum.num() >= 0 ? minimum.num() / minimum.den()
                                                  : -((-minimum.num() + minimum.den() - 1) / minimum.den());
    for (CGridGap& g : gapArray_) g.Wide = g.Right - g.Left > floorMin ? 1 : 0;
  }
  CGridPeriodFinder::SetPeriodRange(minimum, maximum);
}

// Clearing the count first makes the cell lookups answer -1 after a failed search. The count may
// pass the stored boundaries, since GetCellBoundary extrapolates up to the last gap's right edge.
bool CGapsPeriodFinder::FindPeriod(Corv::i32 mode) {
  cellCount_ = 0;
  if (!CGridPeriodFinder::FindPeriod(mode)) return false;
  if (gapArray_.GetSize() > 0) {
    const Corv::i32 right = gapArray_[gapArray_.GetSize() - 1].Right;
    while (GetCellBoundary(cellCount_) <= right) ++cellCount_;
  }
  return true;
}

// Relies on rising boundaries. For 0, 10, 20, 30 and x = 12, lo moves to 1 and hi to 2, and 2 is
// returned; past the last boundary the answer is -1.
Corv::i32 CGapsPeriodFinder::FindFirstCellFrom(Corv::i32 x) const {
  if (cellCount_ == 0) return -1;
  if (GetCellBoundary(0) >= x) return 0;
  if (GetCellBoundary(cellCount_ - 1) < x) return -1;
  Corv::i32 lo = 0, hi = cellCount_ - 1; // boundary(lo) < x <= boundary(hi)
  while (hi - lo > 1) {
    const Corv::i32 mid = (lo + hi) / 2;
    (GetCellBoundary(mid) >= x ? hi : lo) = mid;
  }
  return hi;
}

// Mirror of FindFirstCellFrom: the same boundaries and x = 12 give 1, and x before the first
// boundary gives -1.
Corv::i32 CGapsPeriodFinder::FindLastCellUpTo(Corv::i32 x) const {
  if (cellCount_ == 0) return -1;
  if (GetCellBoundary(cellCount_ - 1) <= x) return cellCount_ - 1;
  if (GetCellBoundary(0) > x) return -1;
  Corv::i32 lo = 0, hi = cellCount_ - 1; // boundary(lo) <= x < boundary(hi)
  while (hi - lo > 1) {
    const Corv::i32 mid = (lo + hi) / 2;
    (GetCellBoundary(mid) <= x ? lo : hi) = mid;
  }
  return lo;
}
