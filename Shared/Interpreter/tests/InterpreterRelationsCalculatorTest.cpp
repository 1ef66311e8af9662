// The interpreter calculator: which entries run, the values they combine to,
// the variables and hooks of a run, and its stored form.
#include "Shared/Interpreter/InterpreterRelationsCalculator.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/StructDescription.h"
#include "support/CodeAssembler.h"
#include "support/FrameworkErrorCheck.h"
#include "support/InterpreterAnalyzerDoubles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Support;
using Corv::CPtr;
using Entry = CInterpreterRelationsCalculator::Entry;

namespace {

// Runs small hand-assembled programs through a CInterpreterRelationsCalculator and checks the
// qualities, the hook log and the stored bytes. An entry is an offset into the calculator's one
// program, so a test marks an entry at the assembler's current offset and then appends its code.
// Runs are logged in context.Hooks as pairs such as "quality:1" and "/quality", where the number
// counts the variables the program can see. The later tests build whole sequences instead, to
// cover look-back, the binding of compiled code and generator set-up.
class RelationsCalculator : public CInterpreterAnalysisTest {
protected:
  RelationsCalculator() {
    instance.reset(leaf->CreateInstance(&context, false));
    // The 0.25 is what a program reads as field 0 of variable 0. The hypothesis after it is made
    // without these values, and the calculator takes it for the null hypothesis.
    h = instance->RegisterHypothesis(new CReadableHypothesis(instance.get(), 0, 0.5, 0.25));
    null = instance->RegisterHypothesis(new CReadableHypothesis(instance.get()));
  }
  // Starts entry here with a quality literal.
  void LiteralEntry(Entry entry, double quality) {
    // The offset has to be taken before the literal is appended, or the entry would point behind
    // its own code.
    calculator.SetEntry(entry, a.Offset());
    a.Literal<PTD_CQuality>(CQuality(quality));
  }

  CPtr<CElement> leaf = MakeReadableLeaf(u"A", {0.5});
  std::unique_ptr<CElementInstance> instance;
  CHypothesis* h = nullptr;
  CHypothesis* null = nullptr;
  // Has to stay above the assembler: members are built in this order, and the assembler is bound
  // to this calculator's program.
  CInterpreterRelationsCalculator calculator;
  CCodeAssembler a{calculator.GetProgram()};
};

TEST_F(RelationsCalculator, WithoutEntriesEverythingIsBest) {
  EXPECT_EQ(calculator.CalculateQuality(h).value, BEST_QUALITY);
  EXPECT_EQ(calculator.CalculateRelationsQuality(h).value, BEST_QUALITY);
  std::unique_ptr<CHypothesisGenerator> generator(leaf->GetElementClass()->CreateGenerator(instance.get()));
  calculator.SetupGenerator(generator.get());
  EXPECT_TRUE(context.Hooks.empty());
}

// The two results multiply: 0.25 * 0.5 = 0.125. A first result of 0 already settles the product,
// so the second entry is not run and its hooks are missing from the log.
TEST_F(RelationsCalculator, SecondRelationsRunOnlyAfterAPositiveFirst) {
  struct {
    double first;
    double expected;
    std::vector<std::string> hooks;
  } cases[] = {
      {0.0, 0.0, {"relations:1", "/relations"}},
      {0.25, 0.125, {"relations:1", "/relations", "second:1", "/second"}},
  };
  for (const auto& c : cases) {
    // The assembler appends, so the code of the previous case goes first; LiteralEntry then points
    // both entries into the new code.
    calculator.GetProgram().Code.Clear();
    LiteralEntry(Entry::FirstRelations, c.first);
    LiteralEntry(Entry::SecondRelations, 0.5);
    context.Hooks.clear();
    EXPECT_EQ(calculator.CalculateRelationsQuality(h).value, c.expected);
    EXPECT_EQ(context.Hooks, c.hooks);
  }
}

// For the null hypothesis the quality entry is passed over and the first relations do not count:
// the result is 0.5, not 0.2 * 0.5 = 0.1. The last line shows that the same quality entry does run
// for h.
TEST_F(RelationsCalculator, NullHypothesisRunsOnlyTheSecondRelations) {
  LiteralEntry(Entry::Quality, 0.3);
  LiteralEntry(Entry::FirstRelations, 0.2);
  LiteralEntry(Entry::SecondRelations, 0.5);
  EXPECT_EQ(calculator.CalculateQuality(null).value, BEST_QUALITY);
  EXPECT_EQ(calculator.CalculateRelationsQuality(null).value, 0.5);
  EXPECT_EQ(context.Hooks, (std::vector<std::string>{"second:1", "/second"}));
  EXPECT_EQ(calculator.CalculateQuality(h).value, 0.3);
}

// The two filler words take bytes 0 to 7 and the literal starts at byte 8. Entry 6 is rounded up
// to 8; rounded down to 4 it would run into the filler.
TEST_F(RelationsCalculator, AnEntryStartsAtTheNextWord) {
  a.Words({0xFFFFFFFFu, 0xFFFFFFFFu});
  a.Literal<PTD_CQuality>(CQuality(0.75));
  calculator.SetEntry(Entry::Quality, 6);
  EXPECT_EQ(calculator.CalculateQuality(h).value, 0.75);
}

TEST_F(RelationsCalculator, HooksSeeTheObjectAndTheAfterHookIsSkippedOnAnError) {
  // The score of variable 0, then a read of a variable that does not exist.
  calculator.SetEntry(Entry::Quality, a.Offset());
  a.Words({INSTRUCTION_OBJECT_FIELD, 0}).ReadVariable(0);
  calculator.SetEntry(Entry::FirstRelations, a.Offset());
  a.ReadVariable(5);
  EXPECT_EQ(calculator.CalculateQuality(h).value, 0.25);
  // The run can see one variable, so reading number 5 raises an error. The hook before the run has
  // been logged by then, which leaves "relations:1" without its "/relations".
  EXPECT_FALSE(InterpreterErrorOf([&] { calculator.CalculateRelationsQuality(h); }).empty());
  EXPECT_EQ(context.Hooks, (std::vector<std::string>{"quality:1", "/quality", "relations:1"}));
}

// No entry is set for the foreign program, since it runs from offset 0. An empty program and a
// null hypothesis both give BEST_QUALITY without a run, so three calls leave just one pair of
// hooks.
TEST_F(RelationsCalculator, ExternalQualityRunsAForeignProgramFromItsStart) {
  CCompiledExpression foreign;
  EXPECT_EQ(CInterpreterRelationsCalculator::EvaluateExternalQuality(calculator, foreign, h).value, BEST_QUALITY);
  CCodeAssembler(foreign).Words({INSTRUCTION_OBJECT_FIELD, 0}).ReadVariable(0);
  EXPECT_EQ(CInterpreterRelationsCalculator::EvaluateExternalQuality(calculator, foreign, null).value, BEST_QUALITY);
  EXPECT_EQ(CInterpreterRelationsCalculator::EvaluateExternalQuality(calculator, foreign, h).value, 0.25);
  EXPECT_EQ(context.Hooks, (std::vector<std::string>{"external:1", "/external"}));
}

std::vector<Corv::u8> Bytes(const CCompiledExpression& program) {
  // The braces choose the constructor from two iterators, because pointers cannot convert to byte
  // elements.
  return {program.GetCode(), program.GetCode() + program.GetCodeLength()};
}

// Stores calculator, then loads the bytes into a new one; the error id or "".
std::string RoundTrip(CInterpreterRelationsCalculator& calculator, CInterpreterRelationsCalculator& loaded) {
  Corv::CMemoryFile file;
  {
    // The inner block ends the storing archive before the file is rewound and read.
    Corv::CArchive ar(file, Corv::CArchive::Store);
    calculator.Serialize(ar);
  }
  file.SeekToBegin();
  return ErrorOf([&] {
           Corv::CArchive ar(file, Corv::CArchive::Load);
           loaded.Serialize(ar);
         }).Id;
}

TEST_F(RelationsCalculator, StoredFormRoundTripsAndRefusesEntriesOutsideTheProgram) {
  LiteralEntry(Entry::Quality, 0.5);
  LiteralEntry(Entry::SecondRelations, 0.25);
  CInterpreterRelationsCalculator loaded;
  ASSERT_EQ(RoundTrip(calculator, loaded), "");
  EXPECT_EQ(Bytes(loaded.GetProgram()), Bytes(calculator.GetProgram()));
  // Covers the entries that were not set as well: they must come back with the same value.
  for (int e = 0; e < CInterpreterRelationsCalculator::EntryCount; ++e)
    EXPECT_EQ(loaded.GetEntry(Entry(e)), calculator.GetEntry(Entry(e)));
  EXPECT_EQ(loaded.CalculateQuality(h).value, 0.5);

  const int length = calculator.GetProgram().GetCodeLength();
  // SetEntry takes these offsets and storing writes them; it is loading that refuses them. With
  // two literals of 12 bytes the length is 24, and length - 1 = 23 is refused too because it
  // rounds up to 24, the end of the code.
  for (Corv::i32 bad : {-2, length, length - 1, 0x7FFFFFFF}) {
    calculator.SetEntry(Entry::GeneratorSetup, bad);
    CInterpreterRelationsCalculator refused;
    EXPECT_EQ(RoundTrip(calculator, refused), Corv::ERR_BAD_ARCHIVE.Id()) << bad;
  }
}

// The program belongs to the child element, while the look-back hypotheses are partial ones of the
// enclosing sequence, taken from the context's stack. The count of 2 set on the list lets both of
// them through.
TEST_F(RelationsCalculator, LookBackPushesTheTopHypothesesNewestFirst) {
  auto* list = new CTestAndClass;
  list->AddAttribute(GetPredefinedTypeDescription(PTD_CQuality), u"a");
  list->SetLookBackCount(2);
  CPtr<CElement> sequence = MakeInterpreterList(u"S", list, {MakeReadableLeaf(u"B", {0.5})});
  std::unique_ptr<CElementInstance> root(sequence->CreateInstance(&context, false));
  CElementInstance* child = root->GetFirstChild();
  CHypothesis* sub = child->RegisterHypothesis(new CReadableHypothesis(child, 0, 0.5, 0.25));
  // Two partial sequences on the stack, the newest with attribute 0.2.
  auto* older = static_cast<CTestAndHypothesis*>(root->RegisterHypothesis(new CTestAndHypothesis(root.get())));
  auto* newer = static_cast<CTestAndHypothesis*>(root->RegisterHypothesis(new CTestAndHypothesis(root.get())));
  older->GetAttributes().SetField(0, CTypifiedObject<PTD_CQuality>(CQuality(0.7)));
  newer->GetAttributes().SetField(0, CTypifiedObject<PTD_CQuality>(CQuality(0.2)));
  context.PushHypothesis(older);
  context.PushHypothesis(newer);
  // Attribute 0 of variable k: variable 1 is the top's attributes, then the
  // look-back hypotheses.
  for (auto [k, expected] : {std::pair{2, 0.2}, {3, 0.7}}) {
    // Each round assembles a fresh program at offset 0, which is where the entry points.
    CInterpreterRelationsCalculator& calc = InterpreterCalculatorOf(*child->GetElement());
    calc.GetProgram().Code.Clear();
    calc.SetEntry(Entry::FirstRelations, 0);
    // Operands follow their instruction, so this works from the inside out: variable k is read,
    // the inner field 0 gives its attributes, and the outer field 0 gives the first attribute.
    CCodeAssembler(calc.GetProgram()).Words({INSTRUCTION_OBJECT_FIELD, 0, INSTRUCTION_OBJECT_FIELD, 0}).ReadVariable(k);
    context.Hooks.clear();
    EXPECT_EQ(calc.CalculateRelationsQuality(sub).value, expected);
    // Four variables: the hypothesis itself, the attributes of the top and two look-back
    // hypotheses.
    EXPECT_EQ(context.Hooks.front(), "relations:4");
  }
  // The root is a local and is destroyed before the fixture's context, so the stacks must let go
  // of its hypotheses here.
  context.ResetStacks();
}

} // namespace

namespace {

// Checks the root, the leaf nested in it and the description's first program, so a binding that
// stopped at the root would fail.
TEST_F(CInterpreterAnalysisTest, BindingCompiledCodeReachesEveryCalculatorProgram) {
  CStructDescription description;
  CPtr<CElement> leaf = MakeReadableLeaf(u"A", {});
  description.SetRootElement(MakeInterpreterList(u"S", new CTestAndClass, {leaf}).get());
  CCompiledFunctionsTableNode node;
  description.BindCompiledCode(&node);
  for (CElement* element : {description.GetRootElement(), leaf.get()}) {
    EXPECT_TRUE(InterpreterCalculatorOf(*element).GetProgram().Compiled);
    EXPECT_EQ(InterpreterCalculatorOf(*element).GetProgram().CompiledTable, &node);
  }
  EXPECT_EQ(description.GetFirstProgram().CompiledTable, &node);
}

} // namespace

namespace {

// The set-up program of a sequence sees its generator and the attributes of
// the generator's root sequence, and writes them.
TEST_F(CInterpreterAnalysisTest, GeneratorSetUpSeesTheRootSequencesAttributes) {
  auto* list = new CTestAndClass;
  list->AddAttribute(GetPredefinedTypeDescription(PTD_CQuality), u"a");
  CPtr<CElement> sequence = MakeInterpreterList(u"S", list, {MakeReadableLeaf(u"A", {0.5})});
  CInterpreterRelationsCalculator& calculator = InterpreterCalculatorOf(*sequence);
  calculator.SetEntry(Entry::GeneratorSetup, 0);
  // The operands follow the operation in order: field index 0, the attributes object to write to
  // (variable 1), then the value 0.5. Variable 0 is the generator.
  CCodeAssembler(calculator.GetProgram())
      .Operation(PTD_CQuality, NAME_SET_DYNAMIC_FIELD)
      .Word(0)
      .ReadVariable(1)
      .Literal<PTD_CQuality>(CQuality(0.5));
  std::unique_ptr<CElementInstance> root(sequence->CreateInstance(&context, false));
  // Creating the generator runs the set-up entry by itself, so the program has to be complete
  // before this call.
  std::unique_ptr<CHypothesisGenerator> generator(root->CreateGenerator());
  EXPECT_EQ(context.Hooks, (std::vector<std::string>{"setup:2", "/setup"}));
  auto* rootHypothesis = static_cast<CTestAndHypothesis*>(
      static_cast<CCompoundGenerator&>(*generator).GetRoot()->GetPartialHypothesis());
  EXPECT_EQ(AsTypified<PTD_CQuality>(rootHypothesis->GetAttributes().GetSlot(0))->Value.value, 0.5);
}

} // namespace
