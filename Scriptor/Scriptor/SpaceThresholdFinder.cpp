// Space threshold finder.
//
//   constructors    histogram from a division or from a fragment, Prepare
//   Prepare         spreading of quantised widths, smoothing, bin limit
//   valley walk     StartWalk, NextValley, ValleyMean
//   split tests     EvaluateSplit, CheckHistogramModesSeparation
//   searches        by valleys, by variance, anyway; Find
#include "Scriptor/Scriptor/SpaceThresholdFinder.h"

#include "Shared/RecTools/RoundingHelpers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

// Gaps come from the inner points only, while black sums the positive distances between all
// neighbouring points, ends included. A division is always LENIENT and never FROM_FRAGMENT, so
// Find holds it to its minimum gap counts.
CSpaceThresholdFinder::CSpaceThresholdFinder(const CGapRecord* points, Corv::i32 count, Corv::i32 xHeight,
                                             const Corv::rational& resolution)
    : ratioNumerator_(resolution.num()), ratioDenominator_(resolution.den()), xHeight_(xHeight),
      flags_(LENIENT), gapCount_(count - 2) {
  StartHistogram();
  Corv::i64 black = 0;
  for (Corv::i32 i = 1; i < count - 1; ++i) AddGap(points[i].Extent());
  for (Corv::i32 i = 0; i < count - 1; ++i) black += std::max(points[i + 1].Left - points[i].Right, 0);
  total_ = std::max(count - 2, 0);
  lengthInXHeights_ = xHeight_ > 0 ? static_cast<Corv::i32>(black / xHeight_) : 0;
  Prepare();
}

CSpaceThresholdFinder::CSpaceThresholdFinder(const CSpaceFragmentInput* fragment, Corv::i32 xHeight) {
  CORV_ASSERT(fragment != nullptr, "CorvelKit/inc/Object", 624);
  ratioNumerator_ = fragment->Resolution.num();
  ratioDenominator_ = fragment->Resolution.den();
  xHeight_ = xHeight != 0 ? xHeight : fragment->XHeight;
  const Corv::i32 cuts = fragment->CutGapWidths.GetSize();
  gapCount_ = cuts - 1;
  flags_ = FROM_FRAGMENT;
  if (fragment->LineKind == 1 && fragment->LineFlagBit0) flags_ |= LENIENT;
  // Below 12 gaps Find runs the valley search alone and never falls back on the variance search.
  if (gapCount_ < 12) flags_ |= FEW_GAPS;
  StartHistogram();
  for (Corv::i32 k = 0; k < cuts - 1; ++k) AddGap(fragment->CutGapWidths[k]);
  // The last cut's width is not counted. Prepare tests this number against ten, then replaces it
  // with the histogram's own sum.
  total_ = std::max(cuts - 1, 1);
  Corv::i64 pieces = 0;
  for (Corv::i32 w : fragment->PieceWidths) pieces += w;
  lengthInXHeights_ = xHeight_ > 0 ? static_cast<Corv::i32>(pieces / xHeight_) : 0;
  Prepare();
}

// Needs xHeight_ and must run before AddGap, which clamps to lastBin_. An x-height of 20 gives
// bins 0 to 30, and wider gaps all land in bin 30.
void CSpaceThresholdFinder::StartHistogram() {
  lastBin_ = std::max(3 * xHeight_ / 2, 0);
  histogram_.SetSize(lastBin_ + 1);
  for (Corv::i32& bin : histogram_) bin = 0;
}

void CSpaceThresholdFinder::AddGap(Corv::i32 width) { ++histogram_[std::clamp(width, 0, lastBin_)]; }

void CSpaceThresholdFinder::Prepare() {
  Corv::i32* h = histogram_.GetData();
  if (total_ >= 10) {
    Corv::i32 filled = 0;
    for (Corv::i32 i = 0; i <= lastBin_; ++i) filled += h[i] != 0;
    if (filled >= 5) {
      // True when a filled bin lies off the multiples of p. Bin lastBin_ is left out because
      // clamped widths collect there whatever their step.
      auto anyOff = [&](Corv::i32 p) {
        for (Corv::i32 i = 1; i < lastBin_; ++i)
          if (i % p != 0 && h[i] != 0) return true;
        return false;
      };
      Corv::i32 p = 16;
      // Finds the step of the widths: an odd filled bin gives p = 2 and d = 1, so nothing is
      // spread; widths all even but not all multiples of 4 give p = 4 and d = 2. Each base bin is
      // then copied over the d - 1 bins after it, since NextValley would otherwise take every
      // skipped width for a valley.
      for (Corv::i32 candidate : {2, 4, 8})
        if (anyOff(candidate)) {
          p = candidate;
          break;
        }
      const Corv::i32 d = p / 2;
      if (d >= 2)
        for (Corv::i32 base = 0; base <= lastBin_; base += d)
          for (Corv::i32 r = 1; r < d && base + r <= lastBin_; ++r) h[base + r] = h[base];
    }
  }
  // An x-height of 60 gives w = 3 and lastBin_ = 90: bins 0 to 86 become sums of three, 87 to 90
  // stay as they were. A lone count in bin 10 then fills bins 8 to 10, which closes breaks of one
  // or two empty bins.
  if (xHeight_ > 40) {
    const Corv::i32 w = xHeight_ / 20;
    // Forward sums over the values before this step: each bin reads only
    // itself and later bins, so an upward pass keeps them unchanged.
    for (Corv::i32 i = 0; i < lastBin_ - w; ++i) {
      Corv::i32 sum = 0;
      for (Corv::i32 k = i; k < i + w; ++k) sum += h[k];
      h[i] = sum;
    }
  }
  // Spreading and smoothing count a gap more than once, so the shares tested later need the total
  // of the changed bins.
  total_ = SumOf(0, lastBin_ + 1);
  // The largest gap width below ten x-heights per unit of resolution.
  binLimit_ = 0;
  // Never negative, which keeps the divisors binLimit_ + 6 and binLimit_ + 3 positive in the split
  // tests.
  if (ratioNumerator_ > 0)
    binLimit_ = std::max(RoundRational(Corv::rational::safeMake(10LL * xHeight_ * ratioDenominator_,
                                                                ratioNumerator_)) - 1,
                         0);
}

Corv::i32 CSpaceThresholdFinder::SumOf(Corv::i32 from, Corv::i32 to) const {
  Corv::i32 sum = 0;
  for (Corv::i32 i = std::max(from, 0); i < std::min(to, lastBin_ + 1); ++i) sum += histogram_[i];
  return sum;
}

// An empty range gives count 1 with mean and variance 0, which avoids a division by zero.
CSpaceThresholdFinder::Moments CSpaceThresholdFinder::MomentsOf(Corv::i32 from, Corv::i32 to) const {
  double n = 0, s = 0, s2 = 0;
  for (Corv::i32 i = std::max(from, 0); i < std::min(to, lastBin_ + 1); ++i) {
    n += histogram_[i];
    s += static_cast<double>(i) * histogram_[i];
    s2 += static_cast<double>(i) * i * histogram_[i];
  }
  const double count = std::max(n, 1.0);
  const double mean = s / count;
  return {count, mean, s2 / count - mean * mean};
}

// Skips the empty bins before the first filled one, so that they are not taken for a valley.
void CSpaceThresholdFinder::StartWalk() {
  valleyStart_ = 0;
  valleyEnd_ = 0;
  while (valleyEnd_ <= lastBin_ && histogram_[valleyEnd_] == 0) ++valleyEnd_;
}

// Steps over a filled run, then over the empty run after it, leaving the valley as bins
// [valleyStart_, valleyEnd_). An empty run that reaches the end of the histogram has no wide side
// and ends the walk.
bool CSpaceThresholdFinder::NextValley() {
  valleyStart_ = valleyEnd_;
  while (valleyStart_ <= lastBin_ && histogram_[valleyStart_] != 0) ++valleyStart_;
  valleyEnd_ = valleyStart_;
  while (valleyEnd_ <= lastBin_ && histogram_[valleyEnd_] == 0) ++valleyEnd_;
  return valleyStart_ <= lastBin_ && valleyEnd_ <= lastBin_;
}

// The geometric mean lies nearer the narrow gaps than the midpoint does: a valley from 4 to 25
// gives 10, not 14. Truncated, it still falls inside the valley.
Corv::i32 CSpaceThresholdFinder::ValleyMean() const {
  return static_cast<Corv::i32>(std::sqrt(static_cast<double>(valleyStart_) * valleyEnd_));
}

// Accepts a valley when the narrow side holds at least half the counts, its mean is at most half
// of valleyEnd_, and the wide side holds at least a thirtieth. With flag bit 0 or 1 set, a valley
// ending beyond a third of the x-height may have a smaller narrow side. varianceSum is meaningful
// only on true.
bool CSpaceThresholdFinder::EvaluateSplit(double& varianceSum) const {
  const Corv::i32 a = valleyStart_, b = valleyEnd_;
  if (b <= RoundDiv(xHeight_, binLimit_ + 6)) return false;
  const Moments left = MomentsOf(0, a);
  const Moments right = MomentsOf(b, lastBin_ + 1);
  varianceSum = left.variance + right.variance;
  if (2 * left.count < total_ && !(b > (xHeight_ + 1) / 3 && (flags_ & 0x3) != 0)) return false;
  return 2 * left.mean <= b && total_ <= 30 * right.count;
}

bool CSpaceThresholdFinder::CheckHistogramModesSeparation(bool& strong) const {
  const Corv::i32 a = valleyStart_, b = valleyEnd_;
  const Moments left = MomentsOf(0, a);
  // Rounding can bring a variance slightly below zero, which the square root would turn into NaN.
  const double sd0 = std::sqrt(std::max(left.variance, 0.0));
  const double sd1 = std::sqrt(std::max(MomentsOf(b, lastBin_ + 1).variance, 0.0));
  const Corv::i32 d = b - a;
  const bool c1 = d > sd0;
  const bool c2 = b >= 3 * left.mean;
  const bool c3 = 2 * a - 2 <= b;
  strong = c1 && c2 && c3 && b > RoundDiv(xHeight_, binLimit_ + 3);
  if ((flags_ & 0x3) == 0 || strong) return strong;
  // On a line longer than 12 x-heights one of the two tests is enough, so the result can be true
  // while strong is false; FindThresholdByVariance then goes on looking for a better valley.
  if (lengthInXHeights_ > 12) return c1 || c2;
  return c1 && d > sd1 && c2 && c3 && b > RoundDiv(xHeight_, 3);
}

bool CSpaceThresholdFinder::FindThresholdByValleys() {
  threshold_ = lowerThreshold_ = 0;
  Corv::i32 found = 0;
  StartWalk();
  while (NextValley()) {
    const Corv::i32 m = ValleyMean();
    // A valley at least a third of an x-height wide that contains three fifths of it settles the
    // search if a twentieth of the counts lie beyond. For an x-height of 30 that means 10 or more
    // bins around bin 18.
    if (valleyEnd_ - valleyStart_ >= xHeight_ / 3 && valleyStart_ <= 3 * xHeight_ / 5 &&
        3 * xHeight_ / 5 < valleyEnd_) {
      const Corv::i32 beyond = SumOf(valleyEnd_, lastBin_ + 1);
      if (valleyEnd_ == lastBin_ && beyond < 3) return false;
      if (20 * beyond >= total_) {
        threshold_ = m;
        return true;
      }
    }
    double v;
    if (!EvaluateSplit(v)) continue;
    // Even when the search fails, the first plausible split, or the first well separated one if
    // higher, stays behind as the lower threshold.
    if (lowerThreshold_ == 0) lowerThreshold_ = m;
    bool strong;
    if (found == 0 && CheckHistogramModesSeparation(strong)) found = m;
    lowerThreshold_ = std::max(lowerThreshold_, found);
  }
  return false;
}

bool CSpaceThresholdFinder::FindThresholdByVariance() {
  threshold_ = 0;
  // Returns before lowerThreshold_ is cleared, so with under five gaps the value left by the
  // valley search survives.
  if (gapCount_ < 5) return false;
  double best = DBL_MAX;
  lowerThreshold_ = 0;
  Corv::i32 previous = 0;
  StartWalk();
  while (NextValley()) {
    double v;
    if (!EvaluateSplit(v)) continue;
    const Corv::i32 m = ValleyMean();
    bool strong = false;
    if (CheckHistogramModesSeparation(strong)) {
      // Stops at the first separated valley whose variance sum is worse than the best so far.
      if (v > best) break;
      // Keeps the first accepted threshold once a later one replaces it: valleys accepted at 6 and
      // then 10 give threshold 10 and lower threshold 6.
      if (previous == 0) previous = threshold_;
      best = v;
      threshold_ = m;
      if (strong) break;
    }
    if (lowerThreshold_ == 0) lowerThreshold_ = m;
  }
  lowerThreshold_ = std::max(lowerThreshold_, previous);
  return best != DBL_MAX;
}

bool CSpaceThresholdFinder::FindThresholdAnyway() {
  if (!FindThresholdByValleys() && !FindThresholdByVariance()) return false;
  if (lowerThreshold_ == 0 || lowerThreshold_ > threshold_) lowerThreshold_ = threshold_;
  return true;
}

bool CSpaceThresholdFinder::Find() {
  bool ok;
  if (flags_ & 0xC) {
    ok = FindThresholdByValleys();
    if (ok && (lowerThreshold_ == 0 || lowerThreshold_ > threshold_)) lowerThreshold_ = threshold_;
  } else {
    ok = FindThresholdAnyway();
  }
  if (!ok) {
    // FOUND can be set although Find returns false: it then says that only a lower threshold is
    // known.
    flags_ = (flags_ & ~0xC0u) | (lowerThreshold_ != 0 ? FOUND : 0u);
    return false;
  }
  // Narrow gaps must make up about two thirds of the counts: of 30, at least 20 must lie below the
  // threshold.
  if (SumOf(0, threshold_) < 2 * total_ / 3) return false;
  if ((flags_ & 0x30) == 0) {
    if (gapCount_ < 10) return false;
    if (gapCount_ < 20 && valleyEnd_ - valleyStart_ < xHeight_ / 4) return false;
  }
  flags_ = (flags_ & ~0x80u) | FOUND;
  return true;
}
