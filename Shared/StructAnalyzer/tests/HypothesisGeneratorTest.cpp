/*
 * Checks the life of a hypothesis generator and the rating, comparison and debug data of single
 * hypotheses, using one scripted leaf. A generator is set up when created, starts at its first
 * step, yields the scripted draws in order and cleans up when it runs out or hits the instance's
 * limit. Start and clean-up calls are counted on the leaf class and rating calls on the
 * calculator, so tests read them there and not from the generator.
 */
#include "Shared/StructAnalyzer/HypothesisGenerator.h"
#include "support/AnalyzerDoubles.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Support;

namespace {

// One leaf element and its instance in a context.
struct LeafAnalysis {
  explicit LeafAnalysis(std::vector<double> script) : element(MakeLeaf(u"leaf", std::move(script))) {
    instance.reset(element->CreateInstance(&context, false));
    // Points into the class held by element, so it is valid as long as this object.
    leaf = static_cast<CScriptedLeafClass*>(element->GetElementClass());
  }
  CFixedCalculator& Calculator() { return static_cast<CFixedCalculator&>(element->RequireRelationsCalculator()); }
  // Every call makes a new generator tied to the instance. Tests declare it after the analysis, so
  // it is destroyed first.
  std::unique_ptr<CHypothesisGenerator> Generator() {
    return std::unique_ptr<CHypothesisGenerator>(instance->CreateGenerator());
  }

  CTestAnalyzerContext context;
  Corv::CPtr<CElement> element;
  std::unique_ptr<CElementInstance> instance;
  CScriptedLeafClass* leaf;
};

} // namespace

TEST(HypothesisGenerator, DriverStartsOnceYieldsInOrderAndCleansUpAtTheEnd) {
  LeafAnalysis a({0.9, 0.4});
  auto g = a.Generator();
  EXPECT_EQ(a.Calculator().SetupCalls, 1);
  EXPECT_FALSE(g->IsStarted());
  // Before the start nothing is known about the draws, so the next quality is the most hopeful
  // value; after the end it is the worst.
  EXPECT_EQ(g->GetNextQuality(), BEST_QUALITY);
  std::vector<CHypothesis*> found = DrainGenerator(*g);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_DOUBLE_EQ(found[0]->GetQuality(), 0.9);
  EXPECT_DOUBLE_EQ(found[1]->GetQuality(), 0.4);
  EXPECT_EQ(g->GetGeneratedCount(), 2);
  EXPECT_EQ(a.leaf->Calls.Starts, 1);
  EXPECT_EQ(a.leaf->Calls.CleanUps, 1);
  EXPECT_TRUE(g->IsFinished());
  EXPECT_EQ(g->GenerateNext(), nullptr);
  EXPECT_EQ(g->GetNextQuality(), WORST_QUALITY);
  EXPECT_EQ(g->GetQualityUpperBound(), WORST_QUALITY);
  // Clean-up has already run at the end of the draws, and a further call must not run it twice.
  g->CleanUp();
  EXPECT_EQ(a.leaf->Calls.CleanUps, 1);
}

TEST(HypothesisGenerator, LimitReachedBeforeTheFirstStepFinishesWithoutStarting) {
  LeafAnalysis a({0.9});
  a.instance->SetHypothesesLimit(0);
  std::vector<Corv::CString> traced;
  // The sink is global and captures a local vector, so the previous one is put back before any
  // check can leave the test.
  Corv::TraceSink previous = Corv::SetTraceSink([&](const Corv::CString& text) { traced.push_back(text); });
  auto g = a.Generator();
  EXPECT_EQ(g->GenerateNext(), nullptr);
  Corv::SetTraceSink(previous);
  EXPECT_TRUE(g->IsFinished());
  EXPECT_FALSE(g->IsStarted());
  EXPECT_EQ(a.leaf->Calls.Starts, 0);
  // What never started has nothing to clean up.
  EXPECT_EQ(a.leaf->Calls.CleanUps, 0);
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(traced[0], "Hypotheses generation: breaking, hypotheses limit exceeded for leaf\r\n");
}

TEST(HypothesisGenerator, LimitReachedWhileGeneratingEndsLikeExhaustion) {
  LeafAnalysis a({0.9, 0.8, 0.7, 0.6});
  a.instance->SetHypothesesLimit(2);
  auto g = a.Generator();
  // The limit of 2 ends the run with two draws left, and since the generator had started, clean-up
  // still runs once.
  EXPECT_EQ(DrainGenerator(*g).size(), 2u);
  EXPECT_EQ(a.leaf->Calls.CleanUps, 1);
}

TEST(HypothesisGenerator, CleanUpOfAnUnstartedGeneratorOnlyMarksItFinished) {
  LeafAnalysis a({0.9});
  auto g = a.Generator();
  g->CleanUp();
  EXPECT_TRUE(g->IsFinished());
  EXPECT_EQ(a.leaf->Calls.CleanUps, 0);
  EXPECT_EQ(g->GenerateNext(), nullptr);
  EXPECT_EQ(a.leaf->Calls.CleanUps, 0);
}

TEST(HypothesisGenerator, BoundBeforeStartIsTheElementsStoredMaximum) {
  LeafAnalysis a({0.5, 0.3});
  a.element->SetQualityBounds(0.7, 1.0);
  auto g = a.Generator();
  // The bound comes from the element, 0.7, although the best scripted draw is 0.5. After that draw
  // it drops to the next one, 0.3.
  EXPECT_DOUBLE_EQ(g->GetQualityUpperBound(), 0.7);
  g->GenerateNext();
  EXPECT_DOUBLE_EQ(g->GetQualityUpperBound(), 0.3);
  EXPECT_DOUBLE_EQ(g->GetNextQuality(), 0.3);
}

TEST(HypothesisGenerator, CanCreateNullKeepsTheOtherFlags) {
  LeafAnalysis a({0.5});
  auto g = a.Generator();
  g->GenerateNext();
  g->SetCanCreateNullHypothesis(true);
  EXPECT_TRUE(g->CanCreateNullHypothesis());
  // Setting or clearing one flag must leave the started state alone, or the next step would start
  // the generator again.
  EXPECT_TRUE(g->IsStarted());
  g->SetCanCreateNullHypothesis(false);
  EXPECT_FALSE(g->CanCreateNullHypothesis());
  EXPECT_TRUE(g->IsStarted());
}

TEST(Hypothesis, QualityIsRatedOnceAndZeroIsLeftAlone) {
  LeafAnalysis a({});
  a.Calculator().Quality = 0.5;
  CScriptedHypothesis rated(a.instance.get(), 1, 0.8);
  rated.CalculateQuality();
  rated.CalculateQuality();
  // 0.8 * 0.5 = 0.4; a second rating would have made it 0.2.
  EXPECT_DOUBLE_EQ(rated.GetQuality(), 0.4);
  EXPECT_EQ(a.Calculator().QualityCalls, 1);
  CScriptedHypothesis zero(a.instance.get(), 2, 0.0);
  zero.CalculateQuality();
  EXPECT_TRUE(zero.IsQualityCalculated());
  EXPECT_EQ(zero.GetQuality(), 0.0);
  // Zero stays zero whatever the factor, so it is marked as rated without asking the calculator.
  EXPECT_EQ(a.Calculator().QualityCalls, 1);
  // A null hypothesis is rated like any other.
  CScriptedHypothesis null(a.instance.get());
  null.CalculateQuality();
  EXPECT_DOUBLE_EQ(null.GetQuality(), 0.5);
  // The instance counts the three hypotheses made for it, the null one included.
  EXPECT_EQ(a.instance->GetHypothesesCounter(), 3);
}

TEST(Hypothesis, EqualityNeedsNullFlagsKeysAndExtensions) {
  LeafAnalysis a({});
  CScriptedHypothesis null1(a.instance.get()), null2(a.instance.get());
  CScriptedHypothesis one(a.instance.get(), 1, 0.5), oneAgain(a.instance.get(), 1, 0.9), two(a.instance.get(), 2, 0.5);
  EXPECT_TRUE(null1.IsEqual(null2));
  // Quality plays no part: both have key 1, with 0.5 against 0.9.
  EXPECT_TRUE(one.IsEqual(oneAgain));
  EXPECT_FALSE(one.IsEqual(two));
  EXPECT_FALSE(one.IsEqual(null1));
  CTestCompoundHypothesis plain(a.instance.get());
  CTestCompoundHypothesis otherPlain(a.instance.get());
  // Comparing two compound hypotheses that are not null raises an internal error instead of giving
  // an answer.
  Support::ExpectInternalError([&] { plain.IsEqual(otherPlain); }, "Hypothesis", 60);
}

TEST(Hypothesis, DebugInfoIsSetOnceAndNumbered) {
  LeafAnalysis a({});
  CScriptedHypothesis h(a.instance.get(), 1, 0.5);
  Support::ExpectInternalError([&] { h.GetDebugInfo(); }, "Hypothesis", 86);
  // The numbers are handed out one after another, so these two have to be created back to back for
  // the check below, which reads the digits after the five characters of "ID = ".
  auto first = std::make_unique<CHypothesisDebugInfo>();
  auto second = std::make_unique<CHypothesisDebugInfo>();
  const std::u16string text = first->GetText();
  ASSERT_EQ(text.rfind(u"ID = ", 0), 0u);
  EXPECT_EQ(std::stoll(Corv::CUnicodeString(text.substr(5)).ToUtf8()) + 1,
            std::stoll(Corv::CUnicodeString(second->GetText().substr(5)).ToUtf8()));
  h.SetDebugInfo(std::move(first));
  EXPECT_EQ(h.GetDebugInfo().GetText(), text);
  // The first data stays in place; a second set is refused, not taken as a replacement.
  Support::ExpectInternalError([&] { h.SetDebugInfo(std::move(second)); }, "Hypothesis", 80);

  auto g = a.Generator();
  Support::ExpectInternalError([&] { g->GetDebugInfo(); }, "HypothesisGenerator", 102);
  g->SetDebugInfo(std::make_unique<CHypothesisGeneratorDebugInfo>());
  EXPECT_EQ(g->GetDebugInfo().GetText().rfind(u"GeneratorID = ", 0), 0u);
  Support::ExpectInternalError([&] { g->SetDebugInfo(std::make_unique<CHypothesisGeneratorDebugInfo>()); },
                               "HypothesisGenerator", 96);
}
