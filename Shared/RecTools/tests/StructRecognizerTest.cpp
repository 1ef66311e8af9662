// One structural description run over a character (scripted leaves stand in
// for the stroke analysis' elements) and the first-level recogniser's cache.
#include "Shared/RecTools/FirstLevelStructRecognizer.h"
#include "Shared/RecTools/StructRecognizer.h"

#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/RecTools/Calligraph/CalligraphInterpreterError.h"
#include "Shared/RecTools/ImageTools.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/StructCode.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/Hypothesis.h"
#include "corvel/Memory.h"
#include "corvel/Setup.h"

#include "support/AnalyzerDoubles.h"
#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An L of two strokes, and its vector image when strokes are wanted.
class CCharacter {
public:
  // With strokes, the holder is given just the image. Without them it is handed an empty vector
  // image, so the same L shape appears to have no strokes.
  explicit CCharacter(bool strokes)
      : metrics_(Support::MakeImageFromText(LShape()), {0, 0, 20, 30}, 30, 20, 0x7FFFFFFF, -1) {
    if (strokes) {
      holder_ = std::make_unique<CImagesAndFeaturesHolder>(&metrics_, Corv::CRect{0, 0, 0, 0});
    } else {
      Corv::CPtr<CVectorImage> empty(new CVectorImage());
      holder_ = std::make_unique<CImagesAndFeaturesHolder>(&metrics_, empty.get(), 3 * 1024, false);
    }
    tools_ = std::make_unique<CImageTools>(*holder_);
  }
  CImageTools& Tools() { return *tools_; }

private:
  static std::vector<std::string> LShape() {
    std::vector<std::string> p(30, std::string(20, '.'));
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 20; ++x)
        if (x < 4 || y >= 26) p[y][x] = '#';
    return p;
  }
  // The holder points to metrics_ and the tools refer to the holder, so this order of declaration
  // builds and destroys them without a dangling reference.
  CImageWithMetrics metrics_;
  std::unique_ptr<CImagesAndFeaturesHolder> holder_;
  std::unique_ptr<CImageTools> tools_;
};

// A leaf whose hypotheses raise the description language's run-time error.
class CFailingLeafClass : public Support::CScriptedLeafClass {
public:
  using CScriptedLeafClass::CScriptedLeafClass;
  // There is no return statement because ThrowInterpreterError does not come back. The scripted
  // qualities are therefore never turned into hypotheses.
  CHypothesis* MakeHypothesis(CElementInstance*, int, double) const override {
    ThrowInterpreterError(Corv::CUnicodeString(u"failing description"));
  }
};

class StructRecognizerTest : public ::testing::Test {
protected:
  StructRecognizerTest() : character(true), context(character.Tools()) {}

  // The patterns are held by pointer, so a returned reference stays valid while the vector grows.
  // The variant number is the index: the first pattern gets 0.
  CStructPattern& Pattern(std::vector<double> script) {
    auto& p = patterns.emplace_back(std::make_unique<CStructPattern>());
    p->Id = CPatternId(33, static_cast<Corv::u16>(patterns.size() - 1));
    p->Description.SetRootElement(Support::MakeLeaf(u"leaf", std::move(script)).get());
    return *p;
  }
  // Gives access to the call counters. The cast holds for patterns from Pattern(), whose root is a
  // scripted leaf.
  Support::CScriptedLeafClass& LeafOf(const CStructPattern& p) {
    return static_cast<Support::CScriptedLeafClass&>(*p.Description.GetRootElement()->GetElementClass());
  }

  Support::CAnalyzerDoublesScope scope;
  CCharacter character;
  // Has to follow character, because its initialiser calls character.Tools().
  CCalligraphAnalyzerContextWithVector context;
  std::vector<std::unique_ptr<CStructPattern>> patterns;
};

TEST_F(StructRecognizerTest, SearchStopsAtGoodEnoughAndAtTheBound) {
  struct Case {
    std::vector<double> script;
    double threshold;
    double expected;  // -1: no result
  };
  // In the last row no quality reaches 0.6, so the whole script is tried: 0.2 is replaced by 0.4,
  // and 0.3 does not beat it.
  const Case cases[] = {
      {{0.7, 0.9}, 0.0, 0.7},     // 0.6 or more ends the search
      {{0.5}, 0.5, -1},           // equal to the threshold is no result
      {{0.5, 0.95}, 0.9, 0.95},   // the first is taken below T, a later one beats it
      {{0.5, 0.8}, 0.9, -1},      // taken below T, and nothing later beats it
      {{0.5, 0.3}, 0.9, -1},      // the bound 0.3 ends it with nothing above T
      {{0.2, 0.4, 0.3}, 0.0, 0.4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    CStructPattern& p = Pattern(c.script);
    auto result = CStructRecognizer(p, context, false).Recognize(c.threshold);
    if (c.expected < 0) {
      EXPECT_EQ(result, nullptr);
    } else {
      ASSERT_NE(result, nullptr);
      EXPECT_DOUBLE_EQ(result->Hypothesis->GetQuality(), c.expected);
      EXPECT_EQ(result->Pattern, &p);
      EXPECT_EQ(result->Style, 0);
      EXPECT_EQ(result->LowerBaseline, BASELINE_UNDEFINED_HIGH);
    }
    // The generator is cleaned up once whether or not there was a result. Each case has its own
    // pattern, so the counter starts at zero.
    EXPECT_EQ(LeafOf(p).Calls.CleanUps, 1);
  }
  // The context is shared by all cases and adds up one instance per run, including the runs that
  // returned null.
  EXPECT_EQ(context.GetInstanceCount(), static_cast<int>(std::size(cases)));
}

TEST_F(StructRecognizerTest, NoStrokesLeavesTheGeneratorUntouched) {
  CCharacter blank(false);
  CCalligraphAnalyzerContextWithVector blankContext(blank.Tools());
  CStructPattern& p = Pattern({0.9});
  // A quality of 0.9 over a threshold of 0 would otherwise succeed, so null comes from the lack of
  // strokes. The zero counts show that the recogniser gives up before it creates anything.
  EXPECT_EQ(CStructRecognizer(p, blankContext, false).Recognize(0.0), nullptr);
  EXPECT_EQ(LeafOf(p).Calls.Generators, 0);
  EXPECT_EQ(blankContext.GetInstanceCount(), 0);
}

TEST_F(StructRecognizerTest, FlaggedPatternGivesNoneAndMissingRootIsAnInternalError) {
  CStructPattern& p = Pattern({0.9});
  p.Flag = true;
  EXPECT_EQ(CStructRecognizer(p, context, false).Recognize(0.0), nullptr);
  EXPECT_EQ(LeafOf(p).Calls.Generators, 0);
  CStructPattern empty;
  // The constructor already checks for a root, so the error comes without a call to Recognize().
  Support::ExpectInternalError([&] { CStructRecognizer(empty, context, false); }, "RecTools\\StructRecognizer", 29);
}

TEST_F(StructRecognizerTest, InterpreterErrorsAreDroppedPerPatternOrNameThePattern) {
  auto failing = std::make_unique<CStructPattern>();
  failing->Id = CPatternId(40, 2);
  failing->Description.SetRootElement(
      Support::MakeElement(u"bad", new CFailingLeafClass(std::vector<double>{0.9}), new Support::CFixedCalculator)
          .get());
  EXPECT_EQ(CStructRecognizer(*failing, context, false).Recognize(0.0), nullptr);
  // The failed run has to take its generator off the context, since the next description uses the
  // same one.
  EXPECT_EQ(context.GetGeneratorCount(), 0);
  // The next description runs normally.
  EXPECT_NE(CStructRecognizer(Pattern({0.8}), context, false).Recognize(0.0), nullptr);

  Corv::SetSetting("Debug", "TerminateOnInterpretatorCheck", "1");
  CCalligraphInterpreterError* caught = nullptr;
  try {
    CStructRecognizer(*failing, context, false).Recognize(0.0);
  } catch (CCalligraphInterpreterError* e) {
    // The handler only keeps the pointer. The object lives until Delete() at the end, after its
    // ids have been checked.
    caught = e;
  }
  // Has to come before the assertion, which would leave the test at once and keep the setting on
  // for later tests.
  Corv::SetSetting("Debug", "TerminateOnInterpretatorCheck", "0");
  ASSERT_NE(caught, nullptr);
  // One pattern was being matched, not a pair, so both ids name it.
  EXPECT_EQ(caught->FirstId, CPatternId(40, 2));
  EXPECT_EQ(caught->SecondId, CPatternId(40, 2));
  caught->Delete();
}

// The true argument keeps the generators after the search, so the clean-up that happens once in
// the other mode must not happen here.
TEST_F(StructRecognizerTest, KeptGeneratorsAreNotFinished) {
  CStructPattern& p = Pattern({0.7, 0.2});
  EXPECT_NE(CStructRecognizer(p, context, true).Recognize(0.0), nullptr);
  EXPECT_EQ(LeafOf(p).Calls.CleanUps, 0);
}

TEST(AnalyzerContextLimit, BytesInUseOfTheWatchedStackManager) {
  Support::CAnalyzerDoublesScope scope;
  Support::CTestAnalyzerContext context;
  EXPECT_FALSE(context.IsLimitExceeded());
  Corv::CStackManager stack(4096);
  // The limit is set relative to the bytes already in use. With 100 to spare, the 200 allocated
  // below exceed it however much the new manager occupies at the start.
  context.SetByteLimit(&stack, stack.BytesInUse() + 100);
  EXPECT_FALSE(context.IsLimitExceeded());
  {
    // Sends doAlloc to the stack for this block only. The check after it still sees the excess,
    // because the context watches the manager it was given and not the current one.
    Corv::CMemoryManagerSwitcher switcher(&stack);
    Corv::doAlloc(200);
  }
  EXPECT_TRUE(context.IsLimitExceeded());
  context.ClearByteLimit();
  EXPECT_FALSE(context.IsLimitExceeded());
  // The 200 bytes were not freed one by one, so the stack is emptied before it is destroyed.
  stack.ResetWithoutDump();
}

} // namespace
