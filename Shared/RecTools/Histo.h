// Counts of integer values over a fixed range [min, max], with the sums,
// valleys, peaks and threshold crossings the line and texture stages ask.
// Values are in the histogram's own scale; a value outside the range counts 0.
#pragma once

#include "corvel/Types.h"

class CHistogram {
public:
  // max < min is an internal error.
  CHistogram(Corv::i32 min, Corv::i32 max);
  ~CHistogram();
  CHistogram(const CHistogram&) = delete;
  CHistogram& operator=(const CHistogram&) = delete;

  // Frees the counts; min = max = 0.
  void Reset();

  Corv::i32 GetMin() const { return min_; }
  Corv::i32 GetMax() const { return max_; }
  Corv::i32 GetCount(Corv::i32 value) const {
    return counts_ && value >= min_ && value <= max_ ? counts_[value - min_] : 0;
  }
  void Add(Corv::i32 value, Corv::i32 count = 1) {
    if (counts_ && value >= min_ && value <= max_) counts_[value - min_] += count;
  }
  Corv::i32* GetCounts() { return counts_; }

  Corv::i32 GetSum(Corv::i32 a, Corv::i32 b) const;
  Corv::i32 FindMaximum(Corv::i32 a, Corv::i32 b) const;
  Corv::i32 FindNextMinimum(Corv::i32 from, Corv::i32 to) const;
  Corv::i32 FindNextMaximum(Corv::i32 from, Corv::i32 to) const;
  Corv::i32 FindValleyAfterDescent(Corv::i32 from) const;
  Corv::i32 FindPeakAfterAscent(Corv::i32 from) const;
  Corv::i32 FindFirstAbove(Corv::i32 from, Corv::i32 to, Corv::i32 threshold) const;
  Corv::i32 FindFirstBelow(Corv::i32 from, Corv::i32 to, Corv::i32 threshold) const;
  Corv::i32 FindLastAbove(Corv::i32 from, Corv::i32 to, Corv::i32 threshold) const;
  Corv::i32 FindLastBelow(Corv::i32 from, Corv::i32 to, Corv::i32 threshold) const;
  void Accumulate();
  // s[i] = (c[i - 2] + c[i + 2]) / 2 with folded ends; needs 5 bins.
  void Smooth();

private:
  Corv::i32 min_;
  Corv::i32 max_;
  Corv::i32* counts_;
};
