#include "Shared/RecTools/ErasureDiffPattern.h"

#include "support/InternalErrorCheck.h"

#include "corvel/File.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace {

using F = CErasureDiffPatternFeatures;
constexpr Corv::i32 U = F::UndefinedFeature;

TEST(ErasureDiffPattern, FixedDecisionsComeFirst) {
  CErasureDiffPattern p;
  for (int i = 0; i < ERASURE_FEATURE_COUNT; ++i) p.SetWeight(i, -1000.0);
  p.SetBias(-100000.0);
  p.SetThreshold(100); // the threshold rule stays out of the way
  // Fullness 800 without a structural result: certainly an erasure.
  const F full({800, 10, 10, 10, 3, U, U, 0, U}, false);
  EXPECT_TRUE(full.IsErasureCertain());
  EXPECT_EQ(p.GetDiffLevel(full), 64);
  // Structural weight 95 covering the whole image: excluded.
  p.SetBias(100000.0);
  const F covered({100, 10, 10, 10, 3, 1, 95, 1, 0}, true);
  EXPECT_TRUE(covered.IsErasureExcluded());
  EXPECT_EQ(p.GetDiffLevel(covered), -64);
  // Threshold 80: weight 86 is above threshold + 5, 85 is not.
  CErasureDiffPattern q;
  q.SetThreshold(80);
  q.SetBias(32768.0);
  EXPECT_EQ(q.GetDiffLevel(F({900, 0, 0, 0, 1, 0, 86, 1, 0}, false)), -64);
  EXPECT_EQ(q.GetDiffLevel(F({100, 0, 0, 0, 1, 0, 85, 1, 0}, false)), 256);
  // Structural weight below 50 with a full image is still certain.
  EXPECT_TRUE(F({769, 0, 0, 0, 1, 0, 49, 1, 0}, false).IsErasureCertain());
  EXPECT_FALSE(F({768, 0, 0, 0, 1, 0, 49, 1, 0}, false).IsErasureCertain());
}

TEST(ErasureDiffPattern, ScoresWithNeutralValues) {
  CErasureDiffPattern p;
  const F none({100, 1, 2, 3, 4, U, U, 0, U}, false);
  p.SetBias(128.0);
  EXPECT_EQ(p.GetDiffLevel(none), 1);
  p.SetBias(-128.0);
  EXPECT_EQ(p.GetDiffLevel(none), -1);
  // Undefined features 5, 6 and 8 take their neutral values.
  p.SetBias(0.0);
  p.SetWeight(5, 1.0);
  p.SetWeight(6, 2.0);
  p.SetWeight(8, 4.0);
  p.SetNeutralValue(5, 1000.0);
  p.SetNeutralValue(6, 2000.0);
  p.SetNeutralValue(8, 3000.0);
  EXPECT_DOUBLE_EQ(p.CalculateScore(none), 1000.0 + 4000.0 + 12000.0);
  // Setters round half away from zero.
  p.SetWeight(0, 2.5);
  p.SetNeutralValue(0, -2.5);
  p.SetBias(-0.4);
  EXPECT_EQ(p.GetWeight(0), 3.0);
  EXPECT_EQ(p.GetNeutralValue(0), -3.0);
  EXPECT_EQ(p.GetBias(), 0.0);
  Support::ExpectInternalError([&] { p.SetFeatureCount(8); }, "RecTools\\ErasureDiffPattern", 59);
}

TEST(ErasureDiffPattern, SerializeAndChecksum) {
  CErasureDiffPattern p;
  for (int i = 0; i < ERASURE_FEATURE_COUNT; ++i) {
    p.SetWeight(i, i + 1);
    p.SetNeutralValue(i, -(i + 1) * 10);
  }
  p.SetBias(77);
  p.SetThreshold(80);
  Corv::CMemoryFile file;
  {
    Corv::CArchive store(file, Corv::CArchive::Store);
    p.Serialize(store);
  }
  ASSERT_EQ(file.Bytes().size(), static_cast<std::size_t>(ERASURE_PATTERN_SIZE));
  Corv::i32 at36;
  std::memcpy(&at36, file.Bytes().data() + 36, 4);
  EXPECT_EQ(at36, -10);
  Corv::CMemoryFile in(file.Bytes());
  CErasureDiffPattern back;
  {
    Corv::CArchive load(in, Corv::CArchive::Load);
    back.Serialize(load);
  }
  EXPECT_TRUE(back == p);

  Corv::u32 h = 0;
  for (int i = 0; i < ERASURE_FEATURE_COUNT; ++i) {
    h = std::rotl(h, 5) ^ static_cast<Corv::u32>(-(i + 1) * 10);
    h = std::rotl(h, 5) ^ static_cast<Corv::u32>(i + 1);
  }
  h = std::rotl(std::rotl(h, 5) ^ 77u, 5) ^ 80u;
  EXPECT_EQ(p.CalculateChecksum(), h);
}

} // namespace
