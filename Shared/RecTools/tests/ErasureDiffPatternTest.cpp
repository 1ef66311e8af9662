/*
 * Tests the pattern that judges whether a character is an erasure, first on hand-written feature
 * lists and then on features measured from drawn bitmaps. Certain and excluded cases, and a
 * structural weight well above the threshold, give a fixed level of 64 or -64; otherwise the
 * weighted score decides. Extreme biases are used to show which path produced a level. The
 * measuring tests fill the confidence tables first, and those with a structural result also need
 * an installed hypothesis accessor.
 */
#include "Shared/RecTools/ErasureDiffPattern.h"

#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include "support/DiffFeaturesDoubles.h"
#include "support/InternalErrorCheck.h"
#include "support/VectorFixtures.h"

#include "corvel/File.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace {

using F = CErasureDiffPatternFeatures;
// Marks a feature that has no value, so that the score takes the pattern's neutral value instead.
constexpr Corv::i32 U = F::UndefinedFeature;

TEST(ErasureDiffPattern, FixedDecisionsComeFirst) {
  CErasureDiffPattern p;
  // Such weights and bias drive the score far below zero, so a level of 64 cannot come from it.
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
  // Fullness 900 does not make this an erasure, because a structural weight of 86 is present and
  // exceeds 80 + 5.
  EXPECT_EQ(q.GetDiffLevel(F({900, 0, 0, 0, 1, 0, 86, 1, 0}, false)), -64);
  // At exactly 85 the threshold rule does not apply and the score decides: 32768 / 128 = 256.
  EXPECT_EQ(q.GetDiffLevel(F({100, 0, 0, 0, 1, 0, 85, 1, 0}, false)), 256);
  // Structural weight below 50 with a full image is still certain.
  EXPECT_TRUE(F({769, 0, 0, 0, 1, 0, 49, 1, 0}, false).IsErasureCertain());
  // The fullness limit is strict: 769 passes and 768 does not.
  EXPECT_FALSE(F({768, 0, 0, 0, 1, 0, 49, 1, 0}, false).IsErasureCertain());
}

TEST(ErasureDiffPattern, ScoresWithNeutralValues) {
  CErasureDiffPattern p;
  const F none({100, 1, 2, 3, 4, U, U, 0, U}, false);
  // The weights are still zero, so the bias is the whole score, and 128 points make one level.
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
  // 1 * 1000 + 2 * 2000 + 4 * 3000 = 17000. The defined features add nothing, as their weights are
  // zero.
  EXPECT_DOUBLE_EQ(p.CalculateScore(none), 1000.0 + 4000.0 + 12000.0);
  // Setters round half away from zero.
  p.SetWeight(0, 2.5);
  p.SetNeutralValue(0, -2.5);
  // -0.4 rounds to 0, so a small bias is lost on storing.
  p.SetBias(-0.4);
  EXPECT_EQ(p.GetWeight(0), 3.0);
  EXPECT_EQ(p.GetNeutralValue(0), -3.0);
  EXPECT_EQ(p.GetBias(), 0.0);
  // The number of features is fixed for this pattern, and asking for 8 is an error.
  Support::ExpectInternalError([&] { p.SetFeatureCount(8); }, "RecTools\\ErasureDiffPattern", 59);
}

TEST(ErasureDiffPattern, SerializeAndChecksum) {
  CErasureDiffPattern p;
  for (int i = 0; i < ERASURE_FEATURE_COUNT; ++i) {
    // Distinct weights, and neutral values of opposite sign, make a swapped or shifted field show
    // up in the layout and the checksum.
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
  // Nine four-byte weights fill bytes 0 to 35, so the neutral value of feature 0, which is -10,
  // starts at byte 36.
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

  // The checksum depends on order: rotate left by 5, then xor, taking the neutral value before the
  // weight of each feature, and the bias and threshold last. For feature 0, -10 gives 0xFFFFFFF6;
  // rotated and xored with 1, it becomes 0xFFFFFEDE.
  Corv::u32 h = 0;
  for (int i = 0; i < ERASURE_FEATURE_COUNT; ++i) {
    h = std::rotl(h, 5) ^ static_cast<Corv::u32>(-(i + 1) * 10);
    h = std::rotl(h, 5) ^ static_cast<Corv::u32>(i + 1);
  }
  h = std::rotl(std::rotl(h, 5) ^ 77u, 5) ^ 80u;
  EXPECT_EQ(p.CalculateChecksum(), h);
}

// A character drawn into a size x size frame, with its holder.
struct Character {
  explicit Character(const Support::DenseBitmap& bitmap)
      : image(bitmap.ToImage(), Corv::CRect{0, 0, bitmap.Width(), bitmap.Height()}, bitmap.Height() * 7 / 8,
              bitmap.Height() * 3 / 4, 0x7FFFFFFF, -1),
        holder(&image, Corv::CRect{0, 0, bitmap.Width(), bitmap.Height()}), tools(holder) {}
  // The order of these members matters: the holder is built from the address of image, and tools
  // from the holder, and members are initialized in order of declaration.
  CImageWithMetrics image;
  CImagesAndFeaturesHolder holder;
  Support::CHolderImageMeasures tools;
};

// A closed ring has one contour with one hole and leaves much of the frame white, so its fullness
// stays below the certain range.
Support::DenseBitmap Ring() {
  Support::DenseBitmap bitmap(40, 40);
  Support::DrawRing(bitmap, 20, 20, 14, 14, 3);
  return bitmap;
}

// A square blot with two corners cut.
Support::DenseBitmap Blot() {
  Support::DenseBitmap bitmap(30, 30);
  // Each cut removes 15 pixels, leaving 870 of 900 black.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      if (x + y > 4 && x + y < 54) bitmap.Set(x, y);
  return bitmap;
}

TEST(ErasureDiffPatternFeatures, MeasuredOnTheCharacter) {
  InitConfidenceTables();
  Character ring(Ring());
  // The vector flag is left out, so the vector confidence is expected to be 0.
  CRecVariant v(12, 0, CRecVariant::RVF_Raster | CRecVariant::RVF_Contour);
  v.RasterEstimate = 40;
  // Lies past the end of the quality range on purpose: the lookup is expected to use 255.
  v.ContourEstimate = 300;
  const F f(v, ring.tools);
  EXPECT_EQ(f.GetFeature(F::Fullness), ring.tools.ImageFullness().Raw());
  EXPECT_GT(f.GetFeature(F::Fullness), 100);
  EXPECT_LT(f.GetFeature(F::Fullness), 768);
  EXPECT_EQ(f.GetFeature(F::RasterConfidence), QualityToConfidence[40]);
  EXPECT_EQ(f.GetFeature(F::VectorConfidence), 0);
  EXPECT_EQ(f.GetFeature(F::ContourConfidence), QualityToConfidence[255]);
  EXPECT_EQ(f.GetFeature(F::StrokeCount), ring.holder.GetVectorImage().GetChainCount());
  EXPECT_GE(f.GetFeature(F::StrokeCount), 1);
  EXPECT_EQ(f.GetFeature(F::BiggestContourHoles), 1);
  // Without a structural result features 6 and 8 are undefined, 7 is 0.
  EXPECT_FALSE(f.IsFeatureDefined(F::StructuralWeight));
  EXPECT_FALSE(f.IsFeatureDefined(F::RemainingBlackLength));
  EXPECT_EQ(f.GetFeature(F::HasStructuralResult), 0);
  EXPECT_EQ(f.GetDecisionMode(), CDiffPatternFeatures::ComputeLevel);

  // Two contours of one size: no biggest contour.
  Character twins(Support::DenseBitmap::FromText({
      "######....######",
      "######....######",
      "######....######",
      "######....######",
      "######....######",
      "######....######",
  }));
  EXPECT_FALSE(F(v, twins.tools).IsFeatureDefined(F::BiggestContourHoles));

  // A contour object without contour data is the description language's error.
  ring.tools.ContourWithoutData = true;
  try {
    F raised(v, ring.tools);
    ADD_FAILURE() << "no error";
  } catch (CInterpreterError* e) {
    // The message is Russian for "undefined contour".
    EXPECT_EQ(std::u16string(e->Message), u"неопределенный контур");
    // The error is thrown as a pointer, so the handler has to dispose of it.
    e->Delete();
  }
}

TEST(ErasureDiffPatternFeatures, StructuralResultThroughTheAccessor) {
  InitConfidenceTables();
  Character ring(Ring());
  CRecVariant v(12, 0, CRecVariant::RVF_Struct);
  v.StructWeight = 95;
  // The accessor must be installed before a structural result is reached.
  Support::ExpectInternalError([&] { F(v, ring.tools); }, "RecTools\\StructuralHypothesisAccessor");
  // Constructing this object installs the accessor, so it has to come after the failing case above
  // and stay alive for the measurements below.
  Support::CFixedStructuralHypotheses accessor;
  // The key 12 is the code of the variant v; token 3 must then reach the measuring tools.
  accessor.Answers[12] = {Support::CFixedStructuralHypotheses::Token(3), 0.9};
  ring.tools.RemainingBlack = 17;
  // Locking the full length of the vector image means that the hypothesis covers it completely.
  ring.tools.Locked = ring.holder.GetVectorImage().TotalLength();
  const F covered(v, ring.tools);
  EXPECT_EQ(ring.tools.AskedHypothesis, Support::CFixedStructuralHypotheses::Token(3));
  // Multiplication comes before the integer division: a stroke width of 3 gives 15 / 2 = 7, not 5.
  EXPECT_EQ(ring.tools.AskedTolerance, 5 * ring.holder.GetStrokeWidthFromLine() / 2);
  EXPECT_EQ(covered.GetFeature(F::StructuralWeight), 95);
  EXPECT_EQ(covered.GetFeature(F::HasStructuralResult), 1);
  EXPECT_EQ(covered.GetFeature(F::RemainingBlackLength), 17);
  EXPECT_TRUE(covered.IsErasureExcluded());
  CErasureDiffPattern p;
  // With the limit at 105, a weight of 95 cannot trigger the threshold rule, so -64 has to come
  // from the exclusion.
  p.SetThreshold(100);
  p.SetBias(1e9);
  EXPECT_EQ(p.GetDiffLevel(covered), -64);
  // Part of the image left uncovered: the score decides.
  ring.tools.Locked -= 1;
  const F partly(v, ring.tools);
  EXPECT_FALSE(partly.IsErasureExcluded());
  EXPECT_GT(p.GetDiffLevel(partly), 0);
  // A cut-off structural check is no structural result.
  v.StructPattern = CRecVariant::StructCutOff;
  EXPECT_FALSE(F(v, ring.tools).IsFeatureDefined(F::StructuralWeight));
}

TEST(ErasureDiffPatternFeatures, AFullBlotIsCertainlyAnErasure) {
  Character blot(Blot());
  // The variant is a temporary that is gone after this line, so the features have to be computed
  // in the constructor and kept.
  const F f(CRecVariant(12, 0), blot.tools);
  EXPECT_GT(f.GetFeature(F::Fullness), 768);
  EXPECT_TRUE(f.IsErasureCertain());
  CErasureDiffPattern p;
  p.SetBias(-1e9);
  EXPECT_EQ(p.GetDiffLevel(f), 64);
}

} // namespace
