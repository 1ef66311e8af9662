/*
 * Keeps the counts in one heap array indexed by value minus minimum, and answers questions about
 * their shape. The searches read through GetCount, so positions outside the range, or after Reset,
 * read as 0. Accumulate and Smooth replace the counts themselves, so later queries see the running
 * sums or smoothed values. Smooth also swaps the array, which ends the life of a pointer taken
 * from GetCounts.
 */
#include "Shared/RecTools/Histo.h"

#include "corvel/Exception.h"
#include "corvel/Memory.h"

#include <algorithm>
#include <cstring>

using Corv::i32;
using Corv::i64;

namespace {
constexpr const char* kSource = "Shared/RecTools/HISTO";

// A miss returns to + 1 here and from - 1 in ScanDown, so the caller can tell it from a hit.
template <class Pred> i32 ScanUp(i32 from, i32 to, Pred&& pred) {
  for (i64 v = from; v <= to; ++v)
    if (pred(static_cast<i32>(v))) return static_cast<i32>(v);
  return static_cast<i32>(static_cast<i64>(to) + 1);
}
template <class Pred> i32 ScanDown(i32 from, i32 to, Pred&& pred) {
  for (i64 v = to; v >= from; --v)
    if (pred(static_cast<i32>(v))) return static_cast<i32>(v);
  return static_cast<i32>(static_cast<i64>(from) - 1);
}
} // namespace

CHistogram::CHistogram(i32 min, i32 max) : min_(min), max_(max), counts_(nullptr) {
  if (max < min) CORV_INTERNAL_ERROR(kSource, 13);
  const std::size_t bins = static_cast<std::size_t>(static_cast<i64>(max) - min + 1);
  counts_ = static_cast<i32*>(Corv::doAlloc(bins * sizeof(i32)));
  std::memset(counts_, 0, bins * sizeof(i32));
}

CHistogram::~CHistogram() { Reset(); }

void CHistogram::Reset() {
  if (counts_) Corv::doFree(counts_);
  counts_ = nullptr;
  min_ = max_ = 0;
}

i32 CHistogram::GetSum(i32 a, i32 b) const {
  if (!counts_) return 0;
  const i32 lo = std::max(a, min_), hi = std::min(b, max_);
  i64 sum = 0;
  for (i64 v = lo; v <= hi; ++v) sum += counts_[v - min_];
  return static_cast<i32>(sum);
}

i32 CHistogram::FindMaximum(i32 a, i32 b) const {
  const i32 lo = std::max(a, min_), hi = std::min(b, max_);
  // Only a strictly larger count moves best, so the first of equal maxima wins; an empty range
  // returns its clipped lower bound.
  i32 best = lo;
  for (i64 v = lo; v <= hi; ++v)
    if (GetCount(static_cast<i32>(v)) > GetCount(best)) best = static_cast<i32>(v);
  return best;
}

i32 CHistogram::FindNextMinimum(i32 from, i32 to) const {
  // Equal counts keep the walk going, so it ends on the last bin of a flat bottom: counts 5 3 3 4
  // from bin 0 give bin 2.
  i32 v = from;
  while (v < to && GetCount(v + 1) <= GetCount(v)) ++v;
  return v;
}

i32 CHistogram::FindNextMaximum(i32 from, i32 to) const {
  i32 v = from;
  while (v < to && GetCount(v + 1) >= GetCount(v)) ++v;
  return v;
}

i32 CHistogram::FindValleyAfterDescent(i32 from) const {
  // Climbs to a peak before descending: counts 1 4 2 2 5 from bin 0 climb to bin 1 and end at bin
  // 3.
  i32 v = std::max(from, min_);
  while (v < max_ && GetCount(v + 1) >= GetCount(v)) ++v;
  if (v >= max_) return max_;
  while (v < max_ && GetCount(v + 1) <= GetCount(v)) ++v;
  return v;
}

i32 CHistogram::FindPeakAfterAscent(i32 from) const {
  i32 v = std::max(from, min_);
  while (v < max_ && GetCount(v + 1) <= GetCount(v)) ++v;
  if (v >= max_) return max_;
  while (v < max_ && GetCount(v + 1) >= GetCount(v)) ++v;
  return v;
}

i32 CHistogram::FindFirstAbove(i32 from, i32 to, i32 threshold) const {
  return ScanUp(from, to, [&](i32 v) { return GetCount(v) > threshold; });
}
i32 CHistogram::FindFirstBelow(i32 from, i32 to, i32 threshold) const {
  return ScanUp(from, to, [&](i32 v) { return GetCount(v) < threshold; });
}
i32 CHistogram::FindLastAbove(i32 from, i32 to, i32 threshold) const {
  return ScanDown(from, to, [&](i32 v) { return GetCount(v) > threshold; });
}
i32 CHistogram::FindLastBelow(i32 from, i32 to, i32 threshold) const {
  return ScanDown(from, to, [&](i32 v) { return GetCount(v) < threshold; });
}

void CHistogram::Accumulate() {
  if (!counts_) return;
  const i64 n = static_cast<i64>(max_) - min_ + 1;
  for (i64 i = 1; i < n; ++i) counts_[i] += counts_[i - 1];
}

void CHistogram::Smooth() {
  if (!counts_ || static_cast<i64>(max_) - min_ < 4) CORV_INTERNAL_ERROR(kSource, 591);
  const i64 n = static_cast<i64>(max_) - min_ + 1;
  const i32* c = counts_;
  // Needs a second array, because s[i] reads c[i - 2], which smoothing in place would already have
  // overwritten.
  i32* s = static_cast<i32*>(Corv::doAlloc(static_cast<std::size_t>(n) * sizeof(i32)));
  // A missing neighbour is replaced by the end bin: counts 0 8 4 2 6 become 2 1 3 7 5.
  s[0] = (c[0] + c[2]) / 2;
  s[1] = (c[0] + c[3]) / 2;
  for (i64 i = 2; i <= n - 3; ++i) s[i] = (c[i - 2] + c[i + 2]) / 2;
  s[n - 2] = (c[n - 4] + c[n - 1]) / 2;
  s[n - 1] = (c[n - 3] + c[n - 1]) / 2;
  Corv::doFree(counts_);
  counts_ = s;
}
