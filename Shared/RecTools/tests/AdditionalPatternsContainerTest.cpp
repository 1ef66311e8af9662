/*
 * Checks how a container of pattern families is filled and how it scores variants. Create asks the
 * current patterns manager for the families its set name calls for, and the test manager logs each
 * request before serving it from fixed handles. The container then gives confidences from the
 * raster and vector families and lets the combined patterns vote on a variant list. Families that
 * are absent or of the wrong type must end in internal errors.
 */
#include "Shared/RecTools/AdditionalPatternsContainer.h"

#include "tools/patterns/CombinePatternWriter.h"

#include "Shared/RecTools/CombinePatterns.h"
#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/RasterPatterns.h"
#include "Shared/RecTools/VectorPatterns.h"

#include "support/CombineFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Records the kinds asked for and whether a pattern list came with them.
class CRecordingManager : public Support::CFixedPatternsManager {
public:
  // The request is logged before it is forwarded, so a request for a missing family leaves a trace
  // too, and the base class still decides what is returned.
  Corv::CPtr<CPatternsHandle> GetPatternsHandle(const Corv::CString& kind, const Corv::CString& set,
                                                const CPatternList* list) override {
    Asked.push_back(kind.c_str());
    WithList.push_back(list != nullptr);
    return CFixedPatternsManager::GetPatternsHandle(kind, set, list);
  }
  std::vector<std::string> Asked;
  std::vector<bool> WithList;
};

class AdditionalPatternsContainerTest : public ::testing::Test {
protected:
  // The confidence tables have to be filled before any estimate is turned into a confidence. The
  // logs are emptied last so that a test sees only the requests of its own Create calls.
  void SetUp() override {
    InitConfidenceTables();
    manager.AddSyntheticFamilies(165, 6, 2);
    manager.Handles["Combine"] = new Support::CFixedPatternsHandle(Support::CreatePatternsFromBytes(
        PatternTools::WriteCombinePatternFile(PatternTools::CCombinePatternFile()), CCombinePatterns::Create, "pto"));
    manager.Asked.clear();
    manager.WithList.clear();
  }

  // Codes 0 and 1 have patterns in the synthetic families and code 10 has none; the estimates test
  // relies on this split.
  const std::vector<TGraphemeCode> codes = Support::ValidGraphemeCodes(12);
  CRecordingManager manager;
};

TEST_F(AdditionalPatternsContainerTest, FamiliesBySetName) {
  CAdditionalPatternsContainer checkmark;
  // A set of all graphemes is passed on as no list at all, which asks for the families whole. The
  // narrower set further down sends a list with each of its five requests.
  checkmark.Create(Corv::CString(PATTERNS_SET_CHECKMARK), SharedGraphemeSets().AllGraphemes);
  EXPECT_EQ(manager.Asked, (std::vector<std::string>{"Raster", "Vector", "Contour"}));
  EXPECT_EQ(manager.WithList, (std::vector<bool>{false, false, false}));
  EXPECT_NE(checkmark.GetRasterPatterns(), nullptr);
  EXPECT_NE(checkmark.GetVectorPatterns(), nullptr);
  EXPECT_NE(checkmark.GetContourPatterns(), nullptr);
  EXPECT_EQ(checkmark.GetSegmentedPatterns(), nullptr);
  EXPECT_EQ(checkmark.GetCombinePatterns(), nullptr);
  // The getter reports an absent family as null, while the Require form treats the same absence as
  // an error; callers choose by whether they can go on without it.
  Support::ExpectInternalError([&] { checkmark.RequireCombine(); }, "RecTools\\AdditionalPatternsContainer", 120);

  manager.Asked.clear();
  manager.WithList.clear();
  CGridSet some;
  some.Include(codes[0]);
  CAdditionalPatternsContainer handprinted;
  handprinted.Create(Corv::CString(PATTERNS_SET_HANDPRINTED), some);
  // The comparison fixes the order as well as the names: the three common families come first,
  // then the two that the handprinted set adds.
  EXPECT_EQ(manager.Asked,
            (std::vector<std::string>{"Raster", "Vector", "Contour", "SegmentedContourRough", "Combine"}));
  EXPECT_EQ(manager.WithList, std::vector<bool>(5, true));
  EXPECT_NE(handprinted.GetSegmentedPatterns(), nullptr);
  EXPECT_NE(handprinted.GetCombinePatterns(), nullptr);
  EXPECT_EQ(handprinted.GetSetName(), Corv::CString("Handprinted"));
}

TEST_F(AdditionalPatternsContainerTest, MissingOrForeignFamiliesAreInternalErrors) {
  const CGridSet& all = SharedGraphemeSets().AllGraphemes;
  const char* source = "RecTools\\AdditionalPatternsContainer";
  // The extra reference keeps the handle alive after it is erased from the map, because it is put
  // back under another kind below.
  Corv::CPtr<CPatternsHandle> combine = manager.Handles["Combine"];
  manager.Handles.erase("Combine");
  CAdditionalPatternsContainer c;
  Support::ExpectInternalError([&] { c.Create(Corv::CString(PATTERNS_SET_HANDPRINTED), all); },
                               "CorvelKit/inc/Object", 344);
  // A handle of another family is present but has the wrong type, so the error comes from the
  // container's own check and not from a null pointer. The same container is used after each
  // failure, so a failed Create must not prevent the next one.
  manager.Handles["Combine"] = manager.Handles["Raster"];
  Support::ExpectInternalError([&] { c.Create(Corv::CString(PATTERNS_SET_HANDPRINTED), all); }, source, 43);
  // The checkmark set does not ask for Combine, so the raster handle still standing there plays no
  // part, and the error can only come from the first family requested.
  manager.Handles["Raster"] = combine;
  Support::ExpectInternalError([&] { c.Create(Corv::CString(PATTERNS_SET_CHECKMARK), all); }, source, 36);
  // A default container has no families.
  const CAdditionalPatternsContainer empty;
  EXPECT_EQ(empty.GetSetName(), Corv::CString());
  Support::ExpectInternalError([&] { empty.RequireRaster(); }, source, 102);
  Support::ExpectInternalError([&] { empty.RequireVector(); }, source, 108);
}

TEST_F(AdditionalPatternsContainerTest, CreateFilteredNeedsHandlesThatFilter) {
  CAdditionalPatternsContainer whole;
  whole.Create(Corv::CString(PATTERNS_SET_CHECKMARK), SharedGraphemeSets().AllGraphemes);
  CGridSet one;
  one.Include(codes[1]);
  CAdditionalPatternsContainer filtered;
  // The fixed handles give no filtered copy by default, and the missing result fails as a null
  // pointer.
  Support::ExpectInternalError([&] { filtered.CreateFiltered(whole, one); }, "CorvelKit/inc/Object", 344);
  // The switch is set on handles that whole was already created from, so whole need not be created
  // again. Only the three checkmark families matter here.
  for (const char* kind : {"Raster", "Vector", "Contour"})
    static_cast<Support::CFixedPatternsHandle&>(*manager.Handles[kind]).GivesFilteredCopies = true;
  filtered.CreateFiltered(whole, one);
  EXPECT_EQ(filtered.GetSetName(), whole.GetSetName());
  CGridSet graphemes;
  filtered.GetRasterPatterns()->GetGraphemes(graphemes);
  // The source covers more graphemes than this one, so equality proves that the copy was really
  // narrowed.
  EXPECT_EQ(graphemes, one);
  filtered.GetVectorPatterns()->GetGraphemes(graphemes);
  EXPECT_EQ(graphemes, one);
}

TEST_F(AdditionalPatternsContainerTest, EstimatesConfidencesAndVote) {
  CAdditionalPatternsContainer c;
  c.Create(Corv::CString(PATTERNS_SET_HANDPRINTED), SharedGraphemeSets().AllGraphemes);
  std::mt19937 rng(165);
  std::unique_ptr<CImageWithMetrics> character = Support::HandwrittenCharacterWithMetrics(rng, 40);
  CImagesAndFeaturesHolder holder(character.get(), Corv::CRect{0, 0, 40, 40});

  // A grapheme without vector patterns: 0 and no flag 32.
  CRecVariant unknown(codes[10], 0);
  EXPECT_EQ(c.GetVectorConfidence(holder, unknown), 0);
  EXPECT_FALSE(unknown.Has(CRecVariant::RVF_Vector));
  EXPECT_EQ(c.GetRasterConfidence(holder, unknown), 0);
  EXPECT_FALSE(unknown.Has(CRecVariant::RVF_Raster));

  CRecVariant known(codes[0], 0);
  const int vector = c.GetVectorConfidence(holder, known);
  EXPECT_TRUE(known.Has(CRecVariant::RVF_Vector));
  // An estimate can exceed the table's last index, so it is capped first: 300 would be read at
  // 255. The flag set by the call marks the estimate as present.
  EXPECT_EQ(vector, QualityToConfidence[std::min<int>(known.VectorEstimate, 255)]);
  const int raster = c.GetRasterConfidence(holder, known);
  EXPECT_TRUE(known.Has(CRecVariant::RVF_Raster));
  EXPECT_EQ(raster, QualityToConfidence[std::min<int>(known.RasterEstimate, 255)]);
  const Corv::u16 estimate = known.RasterEstimate;
  // The picture is the same, so computing again would bring back the old estimate. The result for
  // index 0 proves that the raster flag alone makes the method use the stored value.
  known.RasterEstimate = 0; // a carried estimate is not recomputed
  EXPECT_EQ(c.GetRasterConfidence(holder, known), QualityToConfidence[0]);
  known.RasterEstimate = estimate;

  // A single variant is not voted on.
  CRecVariants one;
  // The vote count of 7 is a marker that any vote would be likely to overwrite; with no rival in
  // the list, both it and the quality must come through untouched.
  one.Add(CRecVariant(codes[0], 40));
  one[0].Votes = 7;
  c.VoteCombined(holder, one);
  EXPECT_EQ(one[0].Votes, 7);
  EXPECT_EQ(one[0].Quality, 40);
  // Two undecided variants keep the first's quality on top.
  CRecVariants two;
  two.Add(CRecVariant(codes[0], 40));
  two.Add(CRecVariant(codes[1], 30));
  c.VoteCombined(holder, two);
  // Voting may reorder the list or change qualities, but the top keeps the 40 that the first
  // variant had, and the second must stay strictly below it so that the order remains clear.
  EXPECT_EQ(two[0].Quality, 40);
  EXPECT_LT(two[1].Quality, 40);
}

} // namespace
