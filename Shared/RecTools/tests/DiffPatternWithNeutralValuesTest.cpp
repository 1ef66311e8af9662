/*
 * Checks how a weighted sum of features becomes a signed level, with two in-memory doubles
 * standing in for storage and measurement. One holds weights, neutral values, bias and scaling;
 * the other holds feature values, their defined flags and the decision mode. CalculateScore pairs
 * the two by index, and GetDiffLevel scales that score unless the mode forces a fixed level. The
 * feature counts have to agree, except that an object with no features is accepted.
 */
#include "Shared/RecTools/DiffPatternWithNeutralValues.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class CTestPattern : public CDiffPatternWithNeutralValues {
public:
  std::vector<double> Weights, Neutral;
  // With the default scale of 256, one level is worth 128 points of score.
  double Bias = 0, Divisor = 32768;
  Corv::i32 Scale = 256;

  Corv::i32 GetFeatureCount() const override { return static_cast<Corv::i32>(Weights.size()); }
  void SetFeatureCount(Corv::i32 n) override {
    // Both vectors are resized together, since one index addresses a weight and its neutral value.
    Weights.resize(static_cast<std::size_t>(n));
    Neutral.resize(static_cast<std::size_t>(n));
  }
  double GetWeight(Corv::i32 i) const override { return Weights[static_cast<std::size_t>(i)]; }
  void SetWeight(Corv::i32 i, double w) override { Weights[static_cast<std::size_t>(i)] = w; }
  double GetNeutralValue(Corv::i32 i) const override { return Neutral[static_cast<std::size_t>(i)]; }
  void SetNeutralValue(Corv::i32 i, double v) override { Neutral[static_cast<std::size_t>(i)] = v; }
  double GetBias() const override { return Bias; }
  void SetBias(double b) override { Bias = b; }
  double GetDivisor() const override { return Divisor; }
  Corv::i32 GetScale() const override { return Scale; }
};

class CTestFeatures : public CDiffPatternFeatures {
public:
  std::vector<double> Values;
  // Needs one flag per entry in Values, because the feature count is taken from Values alone.
  std::vector<bool> Defined;
  Corv::i32 Mode = ComputeLevel;

  Corv::i32 GetFeatureCount() const override { return static_cast<Corv::i32>(Values.size()); }
  double GetFeature(Corv::i32 i) const override { return Values[static_cast<std::size_t>(i)]; }
  Corv::i32 GetDecisionMode() const override { return Mode; }
  bool IsFeatureDefined(Corv::i32 i) const override { return Defined[static_cast<std::size_t>(i)]; }
};

TEST(DiffPatternWithNeutralValues, LevelsAndModes) {
  CTestPattern p;
  p.SetFeatureCount(1);
  p.SetWeight(0, 1.0);
  CTestFeatures f;
  f.Values = {0.0};
  f.Defined = {true};
  // Scale 256 over 32768: any positive score rounds up to 1.
  const struct {
    double Score;
    // Rounding goes away from zero: 129 / 128 is just over 1 and gives 2, and -129 gives -2.
    Corv::i32 Level;
  } cases[] = {{1.0, 1}, {-1.0, -1}, {0.0, 0}, {128.0, 1}, {129.0, 2}, {-129.0, -2}};
  for (const auto& c : cases) {
    f.Values[0] = c.Score;
    EXPECT_EQ(p.GetDiffLevel(f), c.Level) << c.Score;
  }
  EXPECT_EQ(p.GetFixedLevel(), 64);
  for (double v : {-1e6, 1e6}) {
    // Scores this large would give levels far beyond 64, so a result of 64 or -64 shows that the
    // score was ignored.
    f.Values[0] = v;
    f.Mode = CDiffPatternFeatures::FirstWins;
    EXPECT_EQ(p.GetDiffLevel(f), 64);
    f.Mode = CDiffPatternFeatures::SecondWins;
    EXPECT_EQ(p.GetDiffLevel(f), -64);
    EXPECT_EQ(f.IsDecisionForced(), CDiffPatternFeatures::SecondWins);
  }
  // 3 is none of the three decision modes, and it raises an error instead of falling back to the
  // score.
  f.Mode = 3;
  Support::ExpectInternalError([&] { p.GetDiffLevel(f); }, "RecTools\\DiffPatternWithNeutralValues", 65);
  p.Scale = -7;
  // -7 / 4 is -1.75, which truncates to -1.
  EXPECT_EQ(p.GetFixedLevel(), -1); // toward zero
}

TEST(DiffPatternWithNeutralValues, ScoresUseNeutralValuesForMissingFeatures) {
  CTestPattern p;
  p.SetFeatureCount(3);
  p.Weights = {2.0, -3.0, 0.5};
  p.Neutral = {10.0, 100.0, 1000.0};
  p.SetBias(1.0);
  CTestFeatures f;
  f.Values = {4.0, 5.0, 6.0};
  f.Defined = {true, false, true};
  // The second feature is undefined, so its value 5 is ignored and -3 * 100 enters the sum, for a
  // total of -288.
  EXPECT_DOUBLE_EQ(p.CalculateScore(f), 1.0 + 8.0 - 300.0 + 3.0);

  // No features: the largest score, a level clamped to i32.
  CTestFeatures none;
  EXPECT_DOUBLE_EQ(p.CalculateScore(none), 2147483647.0);
  p.Divisor = 1.0;
  // 2147483647 * 256 / 1 does not fit i32, hence the clamp.
  EXPECT_EQ(p.GetDiffLevel(none), 2147483647);

  CTestFeatures two;
  two.Values = {1.0, 2.0};
  two.Defined = {true, true};
  Support::ExpectInternalError([&] { p.CalculateScore(two); }, "RecTools\\DiffPatternWithNeutralValues", 84);
}

TEST(DiffPatternWithNeutralValues, EveryPatternIsAGroupOfOne) {
  CTestPattern p;
  const CMultipleDiffPatternWithNeutralValues& group = p.AsGroup();
  EXPECT_EQ(group.GetCount(), 1);
  EXPECT_EQ(&group.GetPattern(0), &p);
  Support::ExpectInternalError([&] { group.GetPattern(1); }, "RecTools\\DiffPatternWithNeutralValues", 65);
  CTestPattern copy = p;
  // A copy has to present itself as its group, not the pattern it was copied from.
  EXPECT_EQ(&copy.AsGroup().GetPattern(0), &copy);
}

} // namespace
