/*
 * Checks how two competing alternatives for one character are compared. The fixture supplies
 * synthetic patterns, a small combine set and a character; CDiffFeatures completes the estimates
 * of both alternatives, collects default features and then answers with weight differences, levels
 * and a decision. It refers to the caller's alternatives, so tests change flags and estimates
 * after construction and see the answers follow. With a delegate, the pair operations are passed
 * on instead of being computed. The order of the two alternatives matters where combine records
 * are looked up.
 */
#include "Shared/RecTools/DiffFeaturesVector.h"

#include "tools/patterns/CombinePatternWriter.h"

#include "Shared/RecTools/AdditionalPatternsContainer.h"
#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/DefaultDiffPatternFeatures.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/VectorPatterns.h"
#include "Toolvane/FixedLog.h"

#include "support/CombineFixtures.h"
#include "support/DiffFeaturesDoubles.h"
#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using Q = unsigned char;

// A "Handprinted" container over synthetic families of the first ten
// graphemes and a combine set with records for the first two, and one
// character.
class DiffFeaturesTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The expected values read QualityToConfidence255 directly, so the tables are filled before
    // anything else.
    InitConfidenceTables();
    manager.AddSyntheticFamilies(118, 10, 2);
    PatternTools::CCombinePatternFile file;
    for (int k = 0; k < 2; ++k) {
      CCombinePattern r;
      r.Code = static_cast<Corv::u16>(codes[static_cast<std::size_t>(k)]);
      r.RasterWeight = 10000;
      file.Records.push_back({r, 0});
    }
    // The pair is keyed with the lower code first. A term {p, q, r} weighs the first confidence by
    // p and the second by q and adds r; the zero factors here show which alternative a result came
    // from.
    CCombineDiffPattern& pair = file.Pairs[{codes[0], codes[1]}];
    pair.RasterTerm = {2, 0, 7};
    pair.ContourTerm = {0, 1, -3};
    // The combine set is registered before the container is created below, so that it is there
    // when patterns are looked up.
    manager.Handles["Combine"] = new Support::CFixedPatternsHandle(Support::CreatePatternsFromBytes(
        PatternTools::WriteCombinePatternFile(file), CCombinePatterns::Create, "pto"));
    std::mt19937 rng(118);
    character = Support::HandwrittenCharacterWithMetrics(rng, 48);
    holder = std::make_unique<CImagesAndFeaturesHolder>(character.get(), Corv::CRect{0, 0, 48, 48});
    container.Create(Corv::CString(PATTERNS_SET_HANDPRINTED), SharedGraphemeSets().AllGraphemes);
  }

  // Codes 0 to 9 have synthetic patterns, and those from 10 on have none. Members are destroyed in
  // reverse order, so the holder goes before the character it points to, and the container before
  // the manager.
  const std::vector<TGraphemeCode> codes = Support::ValidGraphemeCodes(24);
  Support::CFixedPatternsManager manager;
  std::unique_ptr<CImageWithMetrics> character;
  std::unique_ptr<CImagesAndFeaturesHolder> holder;
  CAdditionalPatternsContainer container;
};

// The set flag marks the estimate as present, so the value given here is used as it is.
CRecVariant WithRaster(TGraphemeCode code, Corv::u16 raster) {
  CRecVariant v(code, 0, CRecVariant::RVF_Raster);
  v.RasterEstimate = raster;
  return v;
}

TEST_F(DiffFeaturesTest, ConstructionCompletesEstimatesAndAddsTheDefaultFeatures) {
  CRecVariant a(codes[0], 0), b(codes[1], 0);
  const CDiffFeatures features(a, b, *holder, container, nullptr, true);
  for (const CRecVariant* v : {&a, &b}) {
    EXPECT_TRUE(v->Has(CRecVariant::RVF_Raster));
    EXPECT_TRUE(v->Has(CRecVariant::RVF_Vector));
    EXPECT_TRUE(v->Has(CRecVariant::RVF_Combined));
  }
  // The addresses are kept, not copies, so both alternatives must outlive the features object.
  EXPECT_EQ(features.FirstRecVariant(), &a);
  EXPECT_EQ(features.SecondRecVariant(), &b);
  EXPECT_EQ(features.GetDecision(), CDiffDecision::NoDecision);
  // Built after the features object, because only then do the alternatives carry the completed
  // estimates. The stored features are these values times 1024.
  const CDefaultDiffPatternFeatures defaults(a, b, *holder, container);
  ASSERT_EQ(features.GetFeatures().GetSize(), DEFAULT_DIFF_FEATURE_COUNT);
  for (int k = 0; k < DEFAULT_DIFF_FEATURE_COUNT; ++k) EXPECT_EQ(features.GetFeatures()[k], defaults[k] * 1024) << k;

  // Without pattern data nothing is estimated; a grapheme no family knows
  // stays bare either way.
  CRecVariant c(codes[2], 0), unknown(codes[20], 0);
  const CDiffFeatures bare(c, unknown, *holder, container, nullptr, false);
  EXPECT_EQ(c.Flags, 0);
  const CDiffFeatures known(c, unknown, *holder, container, nullptr, true);
  EXPECT_FALSE(unknown.Has(CRecVariant::RVF_Raster) || unknown.Has(CRecVariant::RVF_Vector));
  EXPECT_TRUE(unknown.Has(CRecVariant::RVF_Combined)); // the default mix
}

TEST_F(DiffFeaturesTest, DefaultFeaturesOfBareAlternatives) {
  const CRecVariant a(codes[20], 0), b(codes[21], 0);
  const CDefaultDiffPatternFeatures f(a, b, *holder, container);
  EXPECT_EQ(f.GetFeatureCount(), 18);
  EXPECT_EQ(f.GetDecisionMode(), CDiffPatternFeatures::ComputeLevel);
  // An estimate that is absent counts as 255.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(f[k], QualityToConfidence255[255]) << k; // conf(255)
  EXPECT_EQ(f[8], 0);
  EXPECT_EQ(f[9], 0);
  // The structural weight is feature 8 for the first alternative, and it enters together with its
  // flag.
  CRecVariant s(codes[20], 0, CRecVariant::RVF_Struct);
  s.StructWeight = 77;
  EXPECT_EQ(CDefaultDiffPatternFeatures(s, b, *holder, container)[8], 77);
}

TEST_F(DiffFeaturesTest, PairTerms) {
  // No combine records: the default terms {1, -1, 0}, estimates clamped at 220.
  CRecVariant a = WithRaster(codes[5], 0), b = WithRaster(codes[6], 255);
  CDiffFeatures pair(a, b, *holder, container, nullptr, true);
  // The difference is the negated term: -(1 * conf(0) - 1 * conf(220)), with 255 cut to 220 first.
  EXPECT_EQ(pair.DiffRasterWeights(), QualityToConfidence255[220] - QualityToConfidence255[0]);
  // One alternative without a contour estimate.
  a.Flags |= CRecVariant::RVF_Contour;
  b.Flags &= static_cast<Corv::u16>(~CRecVariant::RVF_Contour);
  EXPECT_EQ(pair.DiffContourWeights(), 0);
  b.Flags |= CRecVariant::RVF_Contour;
  a.ContourEstimate = 10;
  b.ContourEstimate = 40;
  // Contour differences are fixed-point numbers with 1024 for one, while raster differences are
  // plain integers.
  EXPECT_EQ(pair.DiffContourWeights(), (QualityToConfidence255[40] - QualityToConfidence255[10]) * 1024);
  // Records of both graphemes: their pair's terms.
  CRecVariant c = WithRaster(codes[0], 30), d = WithRaster(codes[1], 60);
  CDiffFeatures recorded(c, d, *holder, container, nullptr, true);
  // The pair's raster term {2, 0, 7} ignores the second estimate, so the 60 does not appear.
  EXPECT_EQ(recorded.DiffRasterWeights(), -(2 * QualityToConfidence255[30] + 7));
  c.Flags |= CRecVariant::RVF_Contour;
  d.Flags |= CRecVariant::RVF_Contour;
  c.ContourEstimate = 0;
  d.ContourEstimate = 250;
  // The term {0, 1, -3} ignores the first estimate, and 250 is cut to 220 before the lookup.
  EXPECT_EQ(recorded.DiffContourWeights(), -(QualityToConfidence255[220] - 3) * 1024);
  // Without pattern data the terms are 0; a pair out of code order is an error.
  CDiffFeatures bare(c, d, *holder, container, nullptr, false);
  EXPECT_EQ(bare.DiffRasterWeights(), 0);
  // Construction accepts the reversed pair; the error comes with the first weight that needs the
  // pair's record.
  CDiffFeatures reversed(d, c, *holder, container, nullptr, true);
  Support::ExpectInternalError([&] { reversed.DiffRasterWeights(); }, "RecTools\\CombinePatterns", 133);
}

TEST_F(DiffFeaturesTest, StructuralWeights) {
  CRecVariant a(codes[20], 0), b(codes[21], 0);
  // No structural results: no accessor needed, 0.
  EXPECT_EQ(CDiffFeatures(a, b, *holder, container, nullptr, false).DiffStructWeights(), 0);
  a.Flags |= CRecVariant::RVF_Struct;
  b.Flags |= CRecVariant::RVF_Struct;
  // With structural flags set, the constructor itself asks for the hypotheses, so it raises an
  // error while no accessor exists.
  Support::ExpectInternalError([&] { CDiffFeatures(a, b, *holder, container, nullptr, false); },
                               "RecTools\\StructuralHypothesisAccessor");
  // From this declaration on an accessor is available, although it is not passed to the features
  // object.
  Support::CFixedStructuralHypotheses accessor;
  accessor.Answers[a.Code] = {Support::CFixedStructuralHypotheses::Token(1), 0.5};
  accessor.Answers[b.Code] = {Support::CFixedStructuralHypotheses::Token(2), 0.5};
  CDiffFeatures equal(a, b, *holder, container, nullptr, false);
  EXPECT_EQ(equal.GetFirstStructuralHypothesis(), Support::CFixedStructuralHypotheses::Token(1));
  EXPECT_EQ(equal.GetSecondStructuralHypothesis(), Support::CFixedStructuralHypotheses::Token(2));
  EXPECT_EQ(equal.DiffStructWeights(), 0);
  accessor.Answers[b.Code].Quality = 0.25;
  // The quality is read at the time of the call, so the changed answer counts. The result is
  // log2(0.5 / 0.25) = 1, which is 1024 in fixed point.
  EXPECT_EQ(equal.DiffStructWeights(), 1024);
  // A cut-off first alternative counts as quality 0.0.
  a.StructPattern = CRecVariant::StructCutOff;
  // A new object is needed because the hypotheses are fetched during construction. The cut-off
  // alternative gets a null hypothesis, and the 256 in the expected value is 0.25 in units of
  // 1/1024.
  CDiffFeatures cut(a, b, *holder, container, nullptr, false);
  EXPECT_EQ(cut.GetFirstStructuralHypothesis(), nullptr);
  EXPECT_EQ(cut.DiffStructWeights(), FixedLog2(0) - FixedLog2(256));
}

TEST_F(DiffFeaturesTest, DiffLevels) {
  CRecVariant a(codes[2], 0), b(codes[3], 0);
  CDiffFeatures bare(a, b, *holder, container, nullptr, false);
  EXPECT_FALSE(bare.CanCalculateRasterRecognizerDiffLevel());
  EXPECT_FALSE(bare.CanCalculateVectorRecognizerDiffLevel());
  // Without pattern data, asking for a level is an error, so callers have to use the CanCalculate
  // methods first.
  Support::ExpectInternalError([&] { bare.RasterRecognizerDiffLevel(); }, "RecTools\\DiffFeaturesVector", 94);
  Support::ExpectInternalError([&] { bare.VectorRecognizerDiffLevel(); }, "RecTools\\DiffFeaturesVector", 109);
  // The synthetic vector set has no diff patterns: level 0.
  CDiffFeatures features(a, b, *holder, container, nullptr, true);
  EXPECT_FALSE(features.CanCalculateVectorRecognizerDiffLevel());
  EXPECT_EQ(container.GetVectorPatterns()->CompareAlternatives(a, b, *holder), VECTOR_NO_LEVEL);
  // The container's answer for no level is turned into 0 here, and the call raises no error even
  // though CanCalculate said false.
  EXPECT_EQ(features.VectorRecognizerDiffLevel(), 0);
  EXPECT_EQ(features.RasterRecognizerDiffLevel(), container.GetRasterDiffLevel(*holder, a, b));
}

TEST_F(DiffFeaturesTest, DelegateAnswersEveryPairOperation) {
  Support::CRecordingDiffFeaturesDelegate delegate;
  CRecVariant a(codes[0], 0), b(codes[1], 0);
  CDiffFeatures features(a, b, *holder, container, &delegate, false);
  EXPECT_EQ(features.GetFeatures().GetSize(), 0);
  // Each operation has its own expected answer, so a call passed to the wrong delegate method
  // shows up in the value as well as in the log.
  struct Case {
    const char* name;
    std::function<Corv::i32()> call;
    Corv::i32 expected;
  };
  const Case cases[] = {
      {"DiffRasterWeights", [&] { return features.DiffRasterWeights(); }, 101},
      {"DiffVectorWeights", [&] { return features.DiffVectorWeights(); }, 102},
      {"DiffContourWeights", [&] { return features.DiffContourWeights().Raw(); }, 103},
      {"DiffStructWeights", [&] { return features.DiffStructWeights().Raw(); }, 104},
      {"RasterRecognizerDiffLevel", [&] { return features.RasterRecognizerDiffLevel(); }, 105},
      {"VectorRecognizerDiffLevel", [&] { return features.VectorRecognizerDiffLevel(); }, 106},
      {"CanCalculateRasterRecognizerDiffLevel", [&] { return Corv::i32(features.CanCalculateRasterRecognizerDiffLevel()); }, 0},
      {"CanCalculateVectorRecognizerDiffLevel", [&] { return Corv::i32(features.CanCalculateVectorRecognizerDiffLevel()); }, 1},
  };
  for (const Case& c : cases) {
    // The log is emptied for each case, so the comparison also proves that the operation made
    // exactly one delegate call.
    delegate.Calls.clear();
    EXPECT_EQ(c.call(), c.expected) << c.name;
    EXPECT_EQ(delegate.Calls, std::vector<std::string>{c.name});
  }
}

TEST_F(DiffFeaturesTest, FeatureAndDecisionOperations) {
  Support::CRecordingDiffFeaturesDelegate delegate;
  CRecVariant a(codes[0], 0), b(codes[1], 0);
  CDiffFeatures f(a, b, *holder, container, &delegate, false);
  EXPECT_TRUE(f.AddFeature(CFixedNumber(5 << 10)));
  EXPECT_TRUE(f.AddUndefinedFeature());
  EXPECT_TRUE(f.AddFixedNumberFeature(CFixedNumber(1024)));
  EXPECT_TRUE(f.AddAngleFeature(CFixedNumber(90 << 10)));
  EXPECT_TRUE(f.AddAngleFeature(CFixedNumber(-1 << 10)));
  EXPECT_TRUE(f.AddLogFeature(0.5));
  // Raw fixed-point values with 1024 for one. The fixed-number feature is scaled by 256, so 1.0
  // becomes 262144. Angles are scaled by 256/90: 90 degrees give 262144 as well, and -1 degree
  // gives -2912.7, cut towards zero to -2912. The logarithm is to base 2, so 0.5 gives -1024.
  const std::vector<Corv::i32> expected = {5120, CDiffFeatures::UndefinedFeature, 262144, 262144, -2912, -1024};
  ASSERT_EQ(f.GetFeatures().GetSize(), static_cast<int>(expected.size()));
  for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(f.GetFeatures()[static_cast<int>(k)], expected[k]);
  // Eleven more values grow the array past its ten in place.
  for (int k = 0; k < 11; ++k) f.AddFeature(CFixedNumber(k));
  // Six features from above and eleven new ones make 17, and the last holds the loop's final
  // value, 10.
  EXPECT_EQ(f.GetFeatures().GetSize(), 17);
  EXPECT_EQ(f.GetFeatures()[16], 10);

  // The adding methods return true and the deciding ones false. A later decision replaces an
  // earlier one, while DontChoose leaves the last decision standing and the feature list is empty
  // afterwards.
  EXPECT_FALSE(f.PreferFirst());
  EXPECT_EQ(f.GetDecision(), CDiffDecision::FirstPreferred);
  EXPECT_FALSE(f.PreferSecondNotInTeaching());
  EXPECT_EQ(f.GetDecision(), CDiffDecision::SecondPreferred);
  EXPECT_FALSE(f.DontChoose());
  EXPECT_EQ(f.GetFeatures().GetSize(), 0);
  EXPECT_EQ(f.GetDecision(), CDiffDecision::SecondPreferred);
}

} // namespace
