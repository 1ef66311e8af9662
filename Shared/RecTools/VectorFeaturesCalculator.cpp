// Vector feature calculation.
//
//   Calculate        clears, sizes the counters, sets the zones, walks chains
//   SetZones         aspect limits, slope scale and the overlapping zones
//   per chain        length class (check marks), facts, extremes, chain ends,
//                    chain class, coverage counters, half lengths (symbols)
//   WriteCoverage, WriteHalfLengths   the thermometers at the end
//
// The zones of a very flat or very narrow rectangle are set on a rectangle
// grown to the aspect limit; the coverage counters and their divisors stay on
// the image's own rectangle, which they are sized for.
#include "Shared/RecTools/VectorFeaturesCalculator.h"

#include "Shared/RecTools/VecTools.h"
#include "Shared/RecTools/VectorFeaturesCheckmark.h"
#include "Shared/RecTools/VectorFeaturesSymbol.h"

#include <algorithm>
#include <cstring>

using Corv::i32;
using Corv::i64;
using Corv::rational;
using Corv::u8;

namespace {

constexpr const char* kSource = "Shared/RecTools/VectorFeaturesCalculator";

// Symbol layout.
constexpr int kExtremeY = 0;
constexpr int kExtremeX = 12;
// Four end kinds with nine zone cells each take 36 bytes, up to 60.
constexpr int kEnds = 24;
// Nine chain classes with six zone pairs each take 54 bytes, here and again for x. A tenth class
// would shift every later offset.
constexpr int kClassY = 60;
constexpr int kClassX = 114;
constexpr int kRowCoverage = 168;
constexpr int kColumnCoverage = 184;
constexpr int kHalfLengths = 200; // left, right, top, bottom, 6 each
// Check-mark layout.
constexpr int kMarkEnds = 0;
// Four length classes of eight bytes.
constexpr int kMarkLengths = 64;
constexpr int kMarkRowCoverage = 96;
constexpr int kMarkColumnCoverage = 112;

// Not below 4, so AddChainEnds skips it: the seam of a loop is not a real end.
constexpr int kClosedKind = 5;

const rational kMinAspect = rational::make(2, 5);
const rational kMaxAspect = rational::make(5, 2);
const rational kSlopeFactor = rational::make(4, 5);

// Zone pair of a first zone a and a second zone b (b not before a).
constexpr int kPair[3][3] = {{0, 1, 2}, {-1, 3, 4}, {-1, -1, 5}};

// round(n / d) for n >= 0, d > 0, halves away from zero.
i32 RoundPositive(i64 n, i64 d) { return static_cast<i32>((2 * n + d) / (2 * d)); }

// Writes only ones, so the group must be zero beforehand, and the caller must cap ones at the
// group's size.
void Thermometer(u8* group, i32 ones) {
  for (i32 i = 0; i < ones; ++i) group[i] = 1;
}

} // namespace

// What one pass over a chain yields for the later steps. The kinds are 0 for a vertex with one
// link, 1 for two, 2 for three, 3 for more, and kClosedKind for a loop.
struct CVectorFeaturesCalculator::ChainFacts {
  CImagePoint first, last;
  int startKind, endKind;
  // Extreme points: smallest y, largest y, smallest x, largest x.
  CImagePoint top, bottom, left, right;
  // Decided by equal end coordinates alone, not by the kinds; a one-point chain is closed too.
  bool closed;
};

// The rectangle is copied here but the chains are read later through the reference, so the image
// must outlive the calculation and not change before it ends.
CVectorFeaturesCalculator::CVectorFeaturesCalculator(const CVectorImage& image, u8* symbol, u8* checkmark)
    : image_(image), rect_(image.Rect()), symbol_(symbol), checkmark_(checkmark) {}

// The ranges overlap because z2 may lie below z1 and z4 below z3. With limits 40, 30, 70, 60, the
// value 35 gives 3, 50 gives 2 and 65 gives 6.
int CVectorFeaturesCalculator::Zones(i32 v, i32 z1, i32 z2, i32 z3, i32 z4) {
  return (v <= z1 ? 1 : 0) | (z2 <= v && v <= z3 ? 2 : 0) | (v >= z4 ? 4 : 0);
}

// Counts by filling: the n-th call sets the n-th byte, and calls on a full group change nothing.
void CVectorFeaturesCalculator::SetNextFree(u8* group, int n) {
  for (int i = 0; i < n; ++i)
    if (!group[i]) {
      group[i] = 1;
      return;
    }
}

void CVectorFeaturesCalculator::Calculate() {
  if (symbol_ && checkmark_) CORV_INTERNAL_ERROR(kSource, 115);
  if (!symbol_ && !checkmark_) CORV_INTERNAL_ERROR(kSource, 118);
  // Clearing comes before the rectangle test, so an empty image still yields a valid all-zero
  // vector. The later steps only ever set bytes to 1.
  if (symbol_) std::memset(symbol_, 0, CVectorFeaturesSymbolHolder::SIZE);
  if (checkmark_) std::memset(checkmark_, 0, CVectorFeaturesCheckmarkHolder::SIZE);
  if (rect_.left > rect_.right || rect_.top > rect_.bottom) return;
  // The rectangle is inclusive, hence the plus one: each pixel column and row gets its own
  // counter.
  columns_.SetSize(rect_.right - rect_.left + 1);
  rows_.SetSize(rect_.bottom - rect_.top + 1);
  std::fill(columns_.begin(), columns_.end(), 0);
  std::fill(rows_.begin(), rows_.end(), 0);
  if (symbol_) {
    leftSum_ = rightSum_ = topSum_ = bottomSum_ = 0;
    SetZones();
  }
  for (i32 i = 0; i < image_.GetChainCount(); ++i) {
    const CChain& chain = *image_.GetChain(i);
    if (chain.Deleted || chain.Count < 1) continue;
    if (checkmark_) AddLengthClass(chain);
    const ChainFacts facts = CollectFacts(chain);
    if (symbol_) AddExtremes(facts);
    AddChainEnds(facts);
    if (symbol_) AddChainClass(chain, facts);
    AddCoverage(chain);
    if (symbol_) AddHalfLengths(chain);
  }
  // The thermometers need the totals of all chains, so they are written only after the loop.
  if (symbol_) {
    WriteCoverage(symbol_ + kRowCoverage, symbol_ + kColumnCoverage);
    WriteHalfLengths();
  } else {
    WriteCoverage(checkmark_ + kMarkRowCoverage, checkmark_ + kMarkColumnCoverage);
  }
}

void CVectorFeaturesCalculator::SetZones() {
  // Local copies are grown below; rect_ itself must stay as it is, since it sizes and indexes the
  // counters.
  i32 left = rect_.left, right = rect_.right, top = rect_.top, bottom = rect_.bottom;
  const i32 w = right - left;
  // Keeps the ratio defined for a rectangle one pixel high.
  const i32 h = std::max(bottom - top, 1);
  rational r = rational::make(w, h);
  if (r > kMaxAspect) {
    // d = round((W * 2/5 - H) / 2) = floor((2W - 5H + 5) / 10).
    const i32 d = static_cast<i32>((2 * static_cast<i64>(w) - 5 * static_cast<i64>(h) + 5) / 10);
    // For w = 100 and h = 10, d is 15: the height becomes 40 and the ratio exactly 5/2.
    top -= d;
    bottom += d;
    r = kMaxAspect;
  } else if (r < kMinAspect) {
    const i32 d = static_cast<i32>((2 * static_cast<i64>(h) - 5 * static_cast<i64>(w) + 5) / 10);
    left -= d;
    right += d;
    r = kMinAspect;
  }
  // The steepest slope that still counts as horizontal, 4/5 of the slope of the rectangle's
  // diagonal: 0.8 for a square, 0.32 at ratio 5/2, 2 at ratio 2/5. The lower limit also keeps r
  // above zero here.
  rho_ = kSlopeFactor / r;
  // The first zone ends at 40% of the span, the middle one covers 30% to 70%, and the last starts
  // at 60%. A span of 0 to 100 gives 40, 30, 70, 60.
  x1_ = (6 * left + 4 * right + 9) / 10;
  x2_ = (7 * left + 3 * right) / 10;
  x3_ = (3 * left + 7 * right + 9) / 10;
  x4_ = (4 * left + 6 * right) / 10;
  y1_ = (6 * top + 4 * bottom + 9) / 10;
  y2_ = (7 * top + 3 * bottom) / 10;
  y3_ = (3 * top + 7 * bottom + 9) / 10;
  y4_ = (4 * top + 6 * bottom) / 10;
}

CVectorFeaturesCalculator::ChainFacts CVectorFeaturesCalculator::CollectFacts(const CChain& chain) const {
  ChainFacts f;
  f.first = chain.Point(0);
  f.last = chain.LastPoint();
  f.closed = f.first == f.last;
  int kinds[2];
  for (int end = 0; end < 2; ++end) {
    const CChainVertex* v = chain.GetVertex(end);
    const i32 degree = v ? v->Degree() : 0;
    // A chain must have a linked vertex at both ends; without one its end has no kind.
    if (degree == 0) CORV_INTERNAL_ERROR(kSource, 38);
    if (degree == 1) {
      kinds[end] = 0;
    } else if (degree == 2) {
      // Both links of the vertex lead back to this same chain, so it closes on itself; otherwise
      // two chains merely meet here.
      const bool loop = v->Link(0).chain == &chain && v->Link(1).chain == &chain;
      kinds[end] = loop ? kClosedKind : 1;
    } else {
      kinds[end] = degree == 3 ? 2 : 3;
    }
  }
  f.startKind = kinds[0];
  f.endKind = kinds[1];
  f.top = f.bottom = f.left = f.right = f.first;
  for (i32 i = 1; i < chain.Count; ++i) {
    const CImagePoint p = chain.Point(i);
    // Strict comparisons keep the earliest point along the chain when several share the extreme.
    if (p.y < f.top.y) f.top = p;
    if (p.y > f.bottom.y) f.bottom = p;
    if (p.x < f.left.x) f.left = p;
    if (p.x > f.right.x) f.right = p;
  }
  return f;
}

void CVectorFeaturesCalculator::AddLengthClass(const CChain& chain) {
  // A one-pixel rectangle has no diagonal: it counts as 1.
  const i64 d = std::max(VectorLength(rect_.right - rect_.left, rect_.bottom - rect_.top), 1);
  // The class is the length in eighths of the diagonal, rounded down and capped at 3. With
  // diagonal 80 and length 25, 200 / 80 gives class 2.
  const i64 l = std::min<i64>(8 * static_cast<i64>(chain.CalculateTotalLength()) / d, 3);
  SetNextFree(checkmark_ + kMarkLengths + 8 * l, 8);
}

// Sides 0 to 3 are top, bottom, left and right. Both coordinates of the extreme point are
// recorded, and a point in an overlap sets two zones.
void CVectorFeaturesCalculator::MarkSide(int side, CImagePoint p) {
  const int yz = YZones(p.y), xz = XZones(p.x);
  for (int z = 0; z < 3; ++z) {
    if (yz & (1 << z)) symbol_[kExtremeY + 3 * side + z] = 1;
    if (xz & (1 << z)) symbol_[kExtremeX + 3 * side + z] = 1;
  }
}

void CVectorFeaturesCalculator::AddExtremes(const ChainFacts& f) {
  const bool c = f.closed;
  // An extreme of an open chain counts only if it lies strictly beyond both ends, meaning the
  // stroke turns back there. A closed chain has no such ends, so all four sides are marked.
  if (c || (f.top.y < f.first.y && f.top.y < f.last.y)) MarkSide(0, f.top);
  if (c || (f.bottom.y > f.first.y && f.bottom.y > f.last.y)) MarkSide(1, f.bottom);
  if (c || (f.left.x < f.first.x && f.left.x < f.last.x)) MarkSide(2, f.left);
  if (c || (f.right.x > f.first.x && f.right.x > f.last.x)) MarkSide(3, f.right);
}

void CVectorFeaturesCalculator::AddChainEnds(const ChainFacts& f) {
  const std::pair<int, CImagePoint> ends[2] = {{f.startKind, f.first}, {f.endKind, f.last}};
  for (const auto& [kind, p] : ends) {
    if (kind >= 4) continue;
    if (checkmark_) {
      // Check marks ignore the position and only count ends per kind, up to 16.
      SetNextFree(checkmark_ + kMarkEnds + 16 * kind, 16);
      continue;
    }
    // An end inside both overlaps sets four cells. Kind 2 in the middle column and last row sets
    // byte 24 + 18 + 1 + 6 = 49.
    const int xz = XZones(p.x), yz = YZones(p.y);
    for (int zy = 0; zy < 3; ++zy)
      for (int zx = 0; zx < 3; ++zx)
        if ((yz & (1 << zy)) && (xz & (1 << zx))) symbol_[kEnds + 9 * kind + zx + 3 * zy] = 1;
  }
}

// Records which zones the chain spans, from its smallest to its largest coordinate, separately for
// y and x. Starting b at a keeps the -1 entries of kPair out of the index.
void CVectorFeaturesCalculator::MarkClass(int c, const ChainFacts& f) {
  const auto mark = [&](int base, int za, int zb) {
    for (int a = 0; a < 3; ++a)
      for (int b = a; b < 3; ++b)
        if ((za & (1 << a)) && (zb & (1 << b))) symbol_[base + 6 * c + kPair[a][b]] = 1;
  };
  mark(kClassY, YZones(f.top.y), YZones(f.bottom.y));
  mark(kClassX, XZones(f.left.x), XZones(f.right.x));
}

// Classes 0 and 1 are straight, 2 to 5 bent to one side, 6 and 7 bent to both sides, 8 closed.
// Near a limit a chain is marked in two neighbouring classes, so a small change in shape does not
// swap one feature for another.
void CVectorFeaturesCalculator::AddChainClass(const CChain& chain, const ChainFacts& f) {
  if (f.closed) {
    MarkClass(8, f);
    return;
  }
  const CImagePoint p = f.first, q = f.last;
  const TDirection direction = VectorDirection(q.x - p.x, q.y - p.y);
  i32 ePlus = 0, eMinus = 0;
  for (i32 i = 1; i < chain.Count - 1; ++i) {
    // The sign tells the side of the line through both ends; the largest offset on each side is
    // kept. The ends define that line and are left out.
    const i32 e = DistanceFromPointToDirectedLine(chain.Point(i), p, direction);
    ePlus = std::max(ePlus, e);
    eMinus = std::max(eMinus, -e);
  }
  const i64 m = std::max(ePlus, eMinus);
  const i32 dx = p.x - q.x, dy = p.y - q.y;
  const i64 length = VectorLength(dx, dy);
  const i64 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
  // Tests ady <= rho * adx without dividing. Because ady counts as at least 1, a step of adx = 1,
  // ady = 0 at rho 4/5 compares 4 >= 5 and is not horizontal.
  const bool horizontal = static_cast<i64>(rho_.num()) * adx >= static_cast<i64>(rho_.den()) * std::max<i64>(ady, 1);
  // With length 100, an offset up to 10 is straight only, 11 to 20 is straight and also gets a
  // bent class, and more is bent only.
  if (5 * m <= length) {
    MarkClass(horizontal ? 0 : 1, f);
    if (10 * m <= length) return;
  }
  // Offsets 30 and 20 are two-sided only; 30 and 10 are marked two-sided and then one-sided as
  // well. A zero offset on either side fails the strict test.
  if (eMinus < 5 * ePlus && ePlus < 5 * eMinus) {
    MarkClass(horizontal ? 6 : 7, f);
    if (eMinus < 2 * ePlus && ePlus < 2 * eMinus) return;
  }
  // The larger side depends on the end the walk starts from, and so does the sign of dx or dy; the
  // XOR cancels the two. For dx = -20, a larger ePlus gives class 5 and a larger eMinus class 4.
  const int flip = eMinus > ePlus ? 1 : 0;
  if (horizontal)
    MarkClass(5 - ((dx >= 1 ? 1 : 0) ^ flip), f);
  else
    MarkClass(2 + ((dy >= 1 ? 1 : 0) ^ flip), f);
}

void CVectorFeaturesCalculator::AddCoverage(const CChain& chain) {
  // The counters span the image's rectangle: a point outside it (a box not
  // recalculated after an edit) must not index past them.
  for (i32 i = 0; i < chain.Count; ++i) {
    const CImagePoint p = chain.Point(i);
    if (p.x < rect_.left || p.x > rect_.right || p.y < rect_.top || p.y > rect_.bottom)
      CORV_INTERNAL_ERROR(kSource, 140);
  }
  for (i32 i = 0; i + 1 < chain.Count; ++i) {
    const CImagePoint p = chain.Point(i), q = chain.Point(i + 1);
    // Marks only where the step begins and ends; WriteCoverage turns this into sums. A step from
    // column 2 to 5 counts in columns 2, 3 and 4, and one within a single column cancels out.
    columns_[std::min(p.x, q.x) - rect_.left] += 1;
    columns_[std::max(p.x, q.x) - rect_.left] -= 1;
    rows_[std::min(p.y, q.y) - rect_.top] += 1;
    rows_[std::max(p.y, q.y) - rect_.top] -= 1;
  }
}

// The running sum is the number of steps crossing each column or row, so the total is the summed
// travel along that axis. Four bytes stand for one full width or height: travel 30 at width 40
// sets 3 bytes.
void CVectorFeaturesCalculator::WriteCoverage(u8* rowGroup, u8* columnGroup) const {
  const auto extent = [](const Corv::CFastArray<i32, 200>& counters) {
    i64 running = 0, total = 0;
    for (const i32 c : counters) {
      running += c;
      total += running;
    }
    return total;
  };
  const i64 width = std::max(rect_.right - rect_.left, 1);
  const i64 height = std::max(rect_.bottom - rect_.top, 1);
  Thermometer(columnGroup, std::min(RoundPositive(4 * extent(columns_), width), 16));
  Thermometer(rowGroup, std::min(RoundPositive(4 * extent(rows_), height), 16));
}

void CVectorFeaturesCalculator::AddHalfLengths(const CChain& chain) {
  // Uses the image's own rectangle, not the one grown in SetZones.
  const i32 cx = (rect_.left + rect_.right) / 2;
  const i32 cy = (rect_.top + rect_.bottom) / 2;
  // The part of a segment of length l from a to b at or before c.
  const auto before = [](i32 l, i32 a, i32 b, i32 c) -> i32 {
    if (a <= c && b <= c) return l;
    if (a > c && b > c) return 0;
    // One end is at or before c and the other after it, so span is not zero. For l = 10 from 2 to
    // 12 and c = 6 the result is 4.
    const i32 low = std::min(a, b), span = a < b ? b - a : a - b;
    return static_cast<i32>(static_cast<i64>(l) * (c - low) / span);
  };
  for (i32 i = 0; i + 1 < chain.Count; ++i) {
    const CImagePoint p = chain.Point(i), q = chain.Point(i + 1);
    const i32 l = VectorLength(q.x - p.x, q.y - p.y);
    const i32 left = before(l, p.x, q.x, cx);
    const i32 top = before(l, p.y, q.y, cy);
    leftSum_ += left;
    // Taking the remainder, rather than computing it, keeps both halves adding up to l despite
    // truncation.
    rightSum_ += l - left;
    topSum_ += top;
    bottomSum_ += l - top;
  }
}

void CVectorFeaturesCalculator::WriteHalfLengths() {
  // All four halves share the longer side as their unit, with three bytes per unit: a sum of 50 at
  // size 60 is 2.5 and sets 3 bytes.
  const i64 size = std::max({rect_.right - rect_.left, rect_.bottom - rect_.top, 1});
  const i32 sums[4] = {leftSum_, rightSum_, topSum_, bottomSum_};
  for (int k = 0; k < 4; ++k)
    Thermometer(symbol_ + kHalfLengths + 6 * k, std::min(RoundPositive(3 * static_cast<i64>(sums[k]), size), 6));
}
