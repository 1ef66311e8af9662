/*
 * Checks the context's two jobs during an analysis: remembering exported hypotheses by element
 * class, and keeping the stacks of working generators and hypotheses. The fixture builds a
 * sequence of three leaves with empty scripts, so the tests make their hypotheses by hand on the
 * child instances. Pushing and exporting are checked both through the context and through the
 * compound hypotheses they affect.
 */
#include "Shared/StructAnalyzer/AnalyzerContext.h"
#include "Shared/Interpreter/InterpreterError.h"
#include "support/AnalyzerDoubles.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Support;
using Corv::CPtr;

namespace {

class AnalyzerContextTest : public ::testing::Test {
protected:
  AnalyzerContextTest()
      : root(MakeSequence(u"root", {MakeLeaf(u"a", {}), MakeLeaf(u"b", {}), MakeLeaf(u"c", {})})),
        instance(root->CreateInstance(&context, false)) {}
  CElementInstance* Child(int index) const {
    CElementInstance* child = instance->GetFirstChild();
    while (index-- > 0) child = child->GetNextSibling();
    return child;
  }

  // Declaration order matters: the instance is built from the context and the root, and is
  // destroyed before them.
  CAnalyzerDoublesScope doubles;
  CTestAnalyzerContext context;
  CPtr<CElement> root;
  std::unique_ptr<CElementInstance> instance;
};

} // namespace

TEST_F(AnalyzerContextTest, ExportsOneHypothesisPerElementClass) {
  // The third hypothesis shares its instance, and so its element class, with the first; that makes
  // its export the duplicate.
  CScriptedHypothesis a(Child(0), 1, 0.5), b(Child(1), 2, 0.5), again(Child(0), 3, 0.5);
  context.Export(&a);
  context.Export(&b);
  EXPECT_EQ(context.FindExportedHypothesis(Child(0)->GetElement()->GetElementClass()), &a);
  EXPECT_EQ(context.FindExportedHypothesis(Child(1)->GetElement()->GetElementClass()), &b);
  EXPECT_EQ(context.FindExportedHypothesis(Child(2)->GetElement()->GetElementClass()), nullptr);
  try {
    context.Export(&again);
    ADD_FAILURE() << "no error";
  } catch (CInterpreterError* e) {
    EXPECT_EQ(e->Message, InterpreterMessageText(ERR_INTERPRETER_EXPORT_HYPOTHESIS_WITH_SAME_TYPE));
    // The raw identifier must not come through, which shows that a text is registered for the
    // error.
    EXPECT_NE(e->Message, Corv::CUnicodeString::FromAscii(ERR_INTERPRETER_EXPORT_HYPOTHESIS_WITH_SAME_TYPE.Id()));
    // The error is thrown as a pointer, so the handler has to dispose of it.
    e->Delete();
  }
  // The refused export must leave the earlier entry in place.
  EXPECT_EQ(context.FindExportedHypothesis(Child(0)->GetElement()->GetElementClass()), &a);
}

TEST_F(AnalyzerContextTest, CompoundExportReachesTheMarkedSubElements) {
  // Only the second leaf is marked, so exporting the sequence must skip the first.
  Child(1)->GetElement()->SetNeedToExportHypothesis(true);
  CScriptedHypothesis a(Child(0), 1, 0.5), b(Child(1), 2, 0.5);
  // Declared after its sub-hypotheses so that it is destroyed first, while they can still be told
  // of the release.
  CTestCompoundHypothesis sequence(instance.get());
  sequence.AddSubHypothesis(&a);
  sequence.AddSubHypothesis(&b);
  sequence.Export();
  EXPECT_EQ(context.FindExportedHypothesis(Child(0)->GetElement()->GetElementClass()), nullptr);
  EXPECT_EQ(context.FindExportedHypothesis(Child(1)->GetElement()->GetElementClass()), &b);
}

TEST_F(AnalyzerContextTest, PushedHypothesesChainTheirCurrentChildren) {
  CTestCompoundHypothesis outer(instance.get()), inner(instance.get());
  context.PushHypothesis(&outer);
  context.PushHypothesis(&inner);
  // The second push links the new hypothesis to the one below it on the stack, and the pop undoes
  // that link.
  EXPECT_EQ(outer.GetCurrentChild(), &inner);
  EXPECT_EQ(inner.GetCurrentChild(), nullptr);
  context.PopHypothesis();
  EXPECT_EQ(outer.GetCurrentChild(), nullptr);
  context.PopHypothesis();
  // The link is strict both ways: clearing an unset child and setting a second one are internal
  // errors.
  Support::ExpectInternalError([&] { outer.ClearCurrentChild(); }, "CompoundHypothesis", 66);
  outer.SetCurrentChild(&inner);
  Support::ExpectInternalError([&] { outer.SetCurrentChild(&inner); }, "CompoundHypothesis", 64);
}

TEST_F(AnalyzerContextTest, WorkingScopePopsWhatItPushed) {
  std::unique_ptr<CHypothesisGenerator> generator(instance->CreateGenerator());
  CTestCompoundHypothesis h(instance.get());
  {
    CAnalyzerContext::CWorkingScope scope(context, generator.get(), &h);
    EXPECT_EQ(context.GetGeneratorCount(), 1);
    EXPECT_EQ(context.GetHypothesis(0), &h);
    // Without a hypothesis the scope pushes a generator only, hence two generators but one
    // hypothesis.
    CAnalyzerContext::CWorkingScope inner(context, generator.get());
    EXPECT_EQ(context.GetGeneratorCount(), 2);
    EXPECT_EQ(context.GetHypothesisCount(), 1);
  }
  // Both scopes ended at the closing brace, so both stacks must be empty again.
  EXPECT_EQ(context.GetGeneratorCount(), 0);
  EXPECT_EQ(context.GetHypothesisCount(), 0);
  EXPECT_FALSE(context.IsLimitExceeded());
  EXPECT_EQ(context.GetAnalysisMode(), 0);
  EXPECT_EQ(context.GetBestFoundQuality(), WORST_QUALITY);
}
