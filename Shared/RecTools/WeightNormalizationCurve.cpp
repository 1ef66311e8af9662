/*
 * Fills and checks the byte curve behind a classifier's estimates: a new curve is all 255 until
 * single steps or a ramp overwrite it.
 */
#include "Shared/RecTools/WeightNormalizationCurve.h"

#include "corvel/Exception.h"

namespace {
constexpr const char* kSource = "Shared/RecTools/WeightNormalizationCurve";
}

CWeightNormalizationCurve::CWeightNormalizationCurve(int n) {
  if (n < 0) CORV_INTERNAL_ERROR(kSource, __LINE__);
  count_ = n;
  values_.SetSize(n);
  Reset();
}

void CWeightNormalizationCurve::SetValue(int i, Corv::u8 value) {
  // The unsigned cast turns a negative index into a huge one, so one comparison covers both ends.
  if (static_cast<unsigned>(i) >= static_cast<unsigned>(count_)) CORV_INTERNAL_ERROR(kSource, __LINE__);
  values_[i] = value;
}

void CWeightNormalizationCurve::Reset() {
  for (Corv::u8& value : values_) value = 255;
}

void CWeightNormalizationCurve::SetLinear() {
  // With n = 500 the last step gets 499 * 255 / 500 = 254; an empty curve never reaches the
  // division.
  for (int i = 0; i < count_; ++i) values_[i] = static_cast<Corv::u8>(i * 255 / count_);
}

bool CWeightNormalizationCurve::IsValid() const {
  if (values_.GetSize() != count_) return false;
  for (int i = 1; i < count_; ++i)
    if (values_[i] < values_[i - 1]) return false;
  return true;
}
