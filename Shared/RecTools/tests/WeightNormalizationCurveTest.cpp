/*
 * Checks a weight normalization curve, which turns a step index into an estimate from 0 to 255.
 * The tests cover reading outside the curve, the linear ramp, copying, the rule that values may
 * not decrease, and rejected indexes and sizes.
 */
#include "Shared/RecTools/WeightNormalizationCurve.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <vector>

using Support::ExpectInternalError;

namespace {

constexpr const char* kSource = "Shared/RecTools/WeightNormalizationCurve";

// With extra above 0 this also reads past the last step, where GetValue gives 255 instead of
// failing.
std::vector<int> Values(const CWeightNormalizationCurve& curve, int extra = 0) {
  std::vector<int> values;
  for (int i = 0; i < curve.GetCount() + extra; ++i) values.push_back(curve.GetValue(i));
  return values;
}

TEST(WeightNormalizationCurve, EmptyCurveIsValidAndReadsWorst) {
  CWeightNormalizationCurve curve(0);
  EXPECT_TRUE(curve.IsValid());
  EXPECT_EQ(curve.GetValue(0), 255);
  EXPECT_EQ(curve.GetValue(-1), 255);
  EXPECT_EQ(curve.GetValue(1000), 255);
}

TEST(WeightNormalizationCurve, LinearRampAndResetAndCopies) {
  CWeightNormalizationCurve curve(4);
  EXPECT_EQ(Values(curve), (std::vector<int>{255, 255, 255, 255}));
  curve.SetLinear();
  // The values match i * 255 / 4 rounded down: 63.75 gives 63, 127.5 gives 127. The fifth lies
  // past the end.
  EXPECT_EQ(Values(curve, 1), (std::vector<int>{0, 63, 127, 191, 255}));
  EXPECT_TRUE(curve.IsValid());

  CWeightNormalizationCurve copy(curve);
  CWeightNormalizationCurve assigned(7);
  assigned = curve;
  // Resetting the source after copying shows that both copies hold their own values.
  curve.Reset();
  EXPECT_EQ(Values(curve), (std::vector<int>{255, 255, 255, 255}));
  EXPECT_EQ(Values(copy), (std::vector<int>{0, 63, 127, 191}));
  EXPECT_EQ(assigned.GetCount(), 4);
  EXPECT_EQ(Values(assigned), Values(copy));
}

TEST(WeightNormalizationCurve, StoredValuesReadUnsignedAndDecreasesAreInvalid) {
  CWeightNormalizationCurve curve(3);
  curve.SetValue(0, 10);
  curve.SetValue(1, 200);
  curve.SetValue(2, 200);
  EXPECT_EQ(curve.GetValue(1), 200); // above 127: still a high estimate
  EXPECT_TRUE(curve.IsValid());
  curve.SetValue(2, 199);
  EXPECT_FALSE(curve.IsValid());
}

TEST(WeightNormalizationCurve, StepsOutsideTheCurveCannotBeSet) {
  CWeightNormalizationCurve curve(2);
  // Writing is stricter than reading: index 2 of a two-step curve reads as 255 but cannot be set.
  ExpectInternalError([&] { curve.SetValue(2, 0); }, kSource);
  ExpectInternalError([&] { curve.SetValue(-1, 0); }, kSource);
  ExpectInternalError([] { CWeightNormalizationCurve bad(-1); }, kSource);
}

} // namespace
