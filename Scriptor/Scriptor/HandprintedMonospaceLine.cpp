// The comb line.
//
//   AnalyzeGaps         FindCellGrid, space limits from the pitch, ClassifyCellGaps
//   FindCellGrid        the period finder over the gaps, SearchPeriod, the
//                       remembered pitch
//   SearchPeriod        description pitch, remembered pitch, then a wide range
//   ClassifyCellGaps    groups of joinable gaps (IsJoinableGap), cell spans
//                       (IsCellSpan, IsSplitCharacterGap)
//   FindMonospaceSlant  trial shears scored by the black between their gaps
#include "Scriptor/Scriptor/HandprintedMonospaceLine.h"

#include "Scriptor/LineFrag/GRAPHBND.h"
#include "Scriptor/Scriptor/PageStatistics.h"

#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/RoundingHelpers.h"

#include <algorithm>
#include <cstdlib>

using Corv::i32;
using Corv::rational;

namespace {

// Fits a regular grid of cells to the gaps of a line and decides from it which gaps are spaces.
// AnalyzeGaps depends on its order: the grid search creates finder_ and sets pitch_ and
// cellMargin_, the space limits derive from the pitch, and the classification reads all three
// while it writes Kind and Flags into the gap records held by the base class. Those gaps must
// exist beforehand. A pitch found on a long line goes into the page statistics, where the search
// of later lines picks it up. The slant search is static and works on an image alone.
constexpr const char* kSource = "Scriptor/HandprintedMonospaceLine";

i32 WidthOf(const CGapRecord& g) { return g.Right - g.Left; }

} // namespace

CHandprintedMonospaceLine::CHandprintedMonospaceLine(const CRLEImage& image, const CLineDescription& description,
                                                     Corv::u32 flags, i32 mirrored, const rational& slant)
    : CVectorLine(image, description, flags, mirrored, slant) {
  if ((flags & LINE_MONOSPACE) == 0) CORV_INTERNAL_ERROR(kSource, 35);
}

CHandprintedMonospaceLine::~CHandprintedMonospaceLine() = default;

bool CHandprintedMonospaceLine::AnalyzeGaps() {
  if (!FindCellGrid()) return false;
  // A pitch of 20 gives the limits 30 and 18. SetSpaceLimits also clears the mean space width, so
  // the mean is calculated after it, and after the classification whose Kind values it counts.
  SetSpaceLimits(3 * pitch_ / 2, 9 * pitch_ / 10);
  ClassifyCellGaps();
  CalculateMeanSpaceWidth();
  return true;
}

bool CHandprintedMonospaceLine::FindCellGrid() {
  const i32 h = Description().XHeight;
  const i32 mergeDistance = (h + 5) / 10;
  const CGapFinder& gaps = *GetGaps();
  const rational& resolution = Description().Resolution;
  finder_ = std::make_unique<CGapsPeriodFinder>(gaps.GetGaps(), gaps.GetGapCount(), rational::make(1, 10),
                                                mergeDistance, h, resolution);
  if (!SearchPeriod()) return false;
  // A line of at least six x-heights of ink leaves its pitch to the later
  // lines, per unit of resolution (which must be positive to divide by).
  CPageStatistics* statistics = CurrentPageStatistics();
  if (statistics && statistics->PitchCounter == 0 && gaps.CalculateBlackWidth() >= 6 * h &&
      rational(0) < resolution)
    statistics->RememberedPitch = finder_->GetBestPeriod() / resolution;
  pitch_ = RoundRational(finder_->GetBestPeriod());
  // A fifth of the pitch, but at least 2: a pitch of 24 gives 4. IsCellSpan widens a gap by this
  // much on both sides.
  cellMargin_ = std::max(pitch_ / 5, 2);
  return true;
}

bool CHandprintedMonospaceLine::SearchPeriod() {
  CGapsPeriodFinder& f = *finder_;
  f.SetMarkWide(false);
  // A grid value of 5 or more is binding: 20 searches periods from 19 to 21, and a failure there
  // ends the search without trying the remembered pitch or the wide range.
  const i32 d = Description().GridValue;
  if (d >= 5) {
    f.SetPeriodRange(d - 1, d + 1);
    return f.FindPeriod(2);
  }
  const CPageStatistics* statistics = CurrentPageStatistics();
  // Undoes the division made when the pitch was stored: 30 at resolution 300 is kept as 1/10 and
  // becomes 20 at resolution 200. Zero means that nothing is remembered.
  const rational r = statistics ? statistics->RememberedPitch * Description().Resolution : rational(0);
  const rational below = r * rational::make(9, 10), above = r * rational::make(11, 10);
  if (r != rational(0)) {
    f.SetPeriodRange(below, above);
    if (f.FindPeriod(1) && f.GetBestScore() >= 850) return true;
  }
  // An average gap of 25 and an x-height of 30 search from 20 to 120. A remembered pitch that
  // scored below 850 still widens this range, so its band stays included.
  rational lo = rational::make(4 * CalculateAverageGap(), 5);
  rational hi = 4 * Description().XHeight;
  if (r != rational(0)) {
    lo = std::min(lo, below);
    hi = std::max(hi, above);
  }
  f.SetPeriodRange(lo, hi);
  return f.FindPeriod(1);
}

void CHandprintedMonospaceLine::ClassifyCellGaps() {
  CGapFinder& gaps = *GetGaps();
  const i32 n = gaps.GetGapCount();
  const i32 narrow = std::max(pitch_ / 8, 2);
  // Only inner gaps start a group. A group may still grow to take in the last gap, which stays a
  // space because IsCellSpan accepts any span that touches a line edge.
  for (i32 i = 1; i < n - 1;) {
    const i32 s = i;
    i32 e = i;
    while (e < n - 1 && IsJoinableGap(e)) ++e;
    i32 widest = s;
    for (i32 j = s + 1; j <= e; ++j)
      if (WidthOf(gaps[j]) > WidthOf(gaps[widest])) widest = j;
    // The group is judged as a whole, but only its widest gap becomes the space, the leftmost one
    // on ties. With -1 no gap is chosen this way.
    if (!IsCellSpan(s, e)) widest = -1;
    for (i32 j = s; j <= e; ++j) {
      CGapRecord& g = gaps[j];
      // In a group of several gaps, another gap is also a space if it spans a cell by itself. For
      // a single gap that test would only repeat the one above.
      if (j == widest || (e > s && IsCellSpan(j, j))) g.Kind = 0;
      else g.Kind = WidthOf(g) < narrow ? 2 : 1;
      g.Flags = (g.Flags | 0x05u) & ~0x0Au;
    }
    i = e + 1;
  }
}

bool CHandprintedMonospaceLine::IsStrokeFree(i32 i) const {
  const CGapRecord& gap = (*GetGaps())[i];
  const CVectorImageDivision& division = GetDivision();
  for (i32 k = 0; k <= division.GetPartCount(); ++k) {
    const CVectorCutPoint& cut = division.GetCut(k);
    if (cut.Class >= 2 && cut.RightLimit > gap.Right) return cut.LeftLimit <= gap.Left;
  }
  return false;
}

// Two gaps belong together when only a narrow stretch without ink of its
// own (nothing is left of it as an image) lies between them.
bool CHandprintedMonospaceLine::IsJoinableGap(i32 i) const {
  // The cheap distance and cut tests come first, so that an image is extracted only for pairs that
  // pass them. The record at i + 1 is read, so i must not be the last gap.
  const CGapFinder& gaps = *GetGaps();
  if (gaps[i + 1].Left - gaps[i].Right >= Description().XHeight / 3) return false;
  if (!IsStrokeFree(i) || !IsStrokeFree(i + 1)) return false;
  CGraphBound left(*this), right(*this);
  left.MoveTo(i);
  right.MoveTo(i + 1);
  const CImageWithMetrics between = left.Bound().ExtractImageWithMetrics(
      right.Bound(), Description().XHeight, GetBaselineRow(), true, 0, 0x7FFFFFFF, -1);
  return between.GetImage().IsNull();
}

// A span must be wider than 7/10 of the pitch and, after widening, hold two successive grid
// boundaries. With pitch 40 and margin 8, a span from 100 to 130 passes the width test (30 > 28),
// and the boundaries must then fit between 92 and 138.
bool CHandprintedMonospaceLine::IsCellSpan(i32 s, i32 e) const {
  const CGapFinder& gaps = *GetGaps();
  const i32 n = gaps.GetGapCount();
  if (s == 0 || e == n - 1) return true;
  if (gaps[e].Right - gaps[s].Left <= 7 * pitch_ / 10) return false;
  // The widening stops one pixel short of the nearest neighbour gap on each side. Records of
  // negative width are passed over and do not limit it.
  i32 lo = gaps[s].Left - cellMargin_;
  for (i32 p = s - 1; p >= 0; --p)
    if (WidthOf(gaps[p]) >= 0) {
      lo = std::max(lo, gaps[p].Right + 1);
      break;
    }
  i32 hi = gaps[e].Right + cellMargin_;
  for (i32 q = e + 1; q < n; ++q)
    if (WidthOf(gaps[q]) >= 0) {
      hi = std::min(hi, gaps[q].Left - 1);
      break;
    }
  const i32 c = finder_->FindFirstCellFrom(lo);
  if (c == -1 || finder_->GetCellBoundary(c + 1) > hi) return false;
  return !IsSplitCharacterGap(s, e, c);
}

// A gap one cell wide between two thin strokes of one character, whose grid
// lines run inside those strokes.
bool CHandprintedMonospaceLine::IsSplitCharacterGap(i32 s, i32 e, i32 c) const {
  const CGapFinder& gaps = *GetGaps();
  // The tests below read the gaps at s - 1 and e + 1 and the boundary c - 1, which do not exist in
  // these cases.
  if (s == 0 || e == gaps.GetGapCount() - 1 || c == 0) return false;
  const i32 span = gaps[e].Right - gaps[s].Left;
  if (span < pitch_ || span >= 3 * pitch_ / 2) return false;
  if (gaps[s].Left - gaps[s - 1].Right > pitch_ / 5 || gaps[e + 1].Left - gaps[e].Right > pitch_ / 5) return false;
  const CGapsPeriodFinder& f = *finder_;
  return f.GetCellBoundary(c) >= gaps[s].Left && f.GetCellBoundary(c - 1) >= gaps[s - 1].Left &&
         f.GetCellBoundary(c + 1) <= gaps[e].Right && f.GetCellBoundary(c + 2) <= gaps[e + 1].Right;
}

rational CHandprintedMonospaceLine::FindMonospaceSlant(const CRLEImage& image, i32 xHeight, i32 baselineRow) {
  const i32 height = image.GetHeight();
  // k from round(-H / 5), halves upward, while 10k < 7H.
  const i32 a = 5 - 2 * height;
  // Division truncates toward zero, so a negative remainder takes one more off to get the floor.
  // Height 52 gives a = -99 and a first shear of -10.
  const i32 first = a / 10 - (a % 10 < 0 ? 1 : 0);
  CGapFinder finder(image, baselineRow, xHeight);
  finder.SetMinWidth(std::max(xHeight / 3, 3));
  i32 bestK = 0;
  i32 bestBlack = -1;
  for (i32 k = first; 10 * k < 7 * height; ++k) {
    // Each trial shears a fresh copy, so that the shears do not add up.
    CRLEImage sheared = image;
    i32 offset = 0;
    sheared.Slant(-k, height, offset);
    // Each row ends with one closing word, so taking off the height leaves the number of runs.
    // With 400 runs and an x-height of 30 the corridor limit is 40.
    const i32 runs = sheared.GetDataLength() - height;
    finder.SetMaxCorridors(std::clamp(3 * runs / xHeight, 20, 1000));
    finder.Reset(sheared);
    finder.FindGaps();
    const i32 black = finder.CalculateBlackWidth();
    if (bestBlack < 0 || black < bestBlack || (black == bestBlack && std::abs(k) < std::abs(bestK))) {
      bestBlack = black;
      bestK = k;
    }
  }
  return rational::make(bestK, height);
}
