// Weight-normalisation curves: the estimate byte (0 best .. 255 worst) of each
// raw score step of a classifier. Pattern files store them; the
// weight-normalisation tables of the classifiers hold them by key.
#pragma once

#include "corvel/Containers.h"
#include "corvel/Types.h"

class CWeightNormalizationCurve {
public:
  // n steps, every value 255. A negative n raises the internal error (source
  // "Shared/RecTools/WeightNormalizationCurve"): readers check stored counts.
  explicit CWeightNormalizationCurve(int n = 0);
  CWeightNormalizationCurve(const CWeightNormalizationCurve& other) = default;
  CWeightNormalizationCurve& operator=(const CWeightNormalizationCurve& other) = default;

  int GetCount() const { return count_; }
  // The estimate of step i; 255 for a step outside the curve (i < 0 or i >= n).
  Corv::u8 GetValue(int i) const {
    return static_cast<unsigned>(i) < static_cast<unsigned>(count_) ? values_[i] : Corv::u8{255};
  }
  // i must lie in 0..n-1 (internal error otherwise).
  void SetValue(int i, Corv::u8 value);
  // Every value 255.
  void Reset();
  // Step i gets i * 255 / n: a ramp from 0 to just below 255.
  void SetLinear();
  // Exactly n values that never decrease; readers check a curve read from a
  // pattern file with it.
  bool IsValid() const;

private:
  Corv::i32 count_ = 0;
  Corv::CFastArray<Corv::u8, 1> values_;
};
