// The interpreter list classes and their hypotheses: what field reads of a
// sequence and an alternative yield and raise, the class' stored form, and a
// search whose order the elements' programs dictate.
#include "Shared/Interpreter/InterpreterListElementClass.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "support/CodeAssembler.h"
#include "support/FrameworkErrorCheck.h"
#include "support/InternalErrorCheck.h"
#include "support/InterpreterAnalyzerDoubles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Support;
using Corv::CPtr;
using Entry = CInterpreterRelationsCalculator::Entry;

namespace {

// Errors are compared as finished text, so a message that names an element must be given the same
// parameter here.
Corv::CUnicodeString TextOf(const Corv::CError& error, const Corv::CUnicodeString& parameter = {}) {
  return Corv::CMessage(error.Id()).Format({parameter});
}

// The object a field read wrote into an @ExtendableBase value.
template <class T> CExtendableBase* FieldOf(T& object, int k) {
  // Attributes and sub-hypotheses both come back as this one pointer type, so the tests can
  // compare any field by address.
  CTypifiedObject<PTD_P_CExtendableBase> value;
  object.GetField(k, &value);
  return value.Value;
}

// S = (A, T = (C), D): a sequence whose second element is itself a sequence.
class SequenceFields : public CInterpreterAnalysisTest {
protected:
  // Keeps the instances of A and T at hand. Field 0 of a sequence is its attributes and field k +
  // 1 is child k, so A is field 1, T field 2 and D field 3.
  SequenceFields() {
    root.reset(description->CreateInstance(&context, false));
    a = root->GetFirstChild();
    t = a->GetNextSibling();
  }

  CPtr<CElement> description = MakeInterpreterList(
      u"S", new CTestAndClass,
      {MakeReadableLeaf(u"A", {0.5}), MakeInterpreterList(u"T", new CTestAndClass, {MakeReadableLeaf(u"C", {0.5})}),
       MakeReadableLeaf(u"D", {0.5})});
  std::unique_ptr<CElementInstance> root;
  CElementInstance* a = nullptr;
  CElementInstance* t = nullptr;
};

// Follows one partial sequence through three situations: only A chosen, T under construction on
// the context's stack, and indices that fit no field. The first two separate "not generated yet"
// from a readable field; the last is a fault of the byte code and has another message.
TEST_F(SequenceFields, ReadsChosenSubHypothesesTheCurrentChildAndNothingBeyond) {
  auto* s = static_cast<CTestAndHypothesis*>(root->RegisterHypothesis(new CTestAndHypothesis(root.get())));
  CHypothesis* sub = a->RegisterHypothesis(new CReadableHypothesis(a, 0, 0.5, 0.25));
  s->AddSubHypothesis(sub);
  EXPECT_EQ(FieldOf(*s, 0), &s->GetAttributes());
  // sub is held as a CHypothesis pointer, and the conversion to CExtendableBase goes across the
  // class hierarchy, hence dynamic_cast.
  EXPECT_EQ(FieldOf(*s, 1), dynamic_cast<CExtendableBase*>(sub));

  const Corv::CUnicodeString notGenerated = TextOf(ERR_INTERPRETER_ACCESSING_NOT_GENERATED_HYPOTHESIS);
  EXPECT_EQ(InterpreterErrorOf([&] { FieldOf(*s, 2); }), notGenerated);
  EXPECT_EQ(InterpreterErrorOf([&] { FieldOf(*s, 3); }), notGenerated);
  // A child generator builds T's partial sequence: field 2 is it.
  auto* partial = static_cast<CTestAndHypothesis*>(t->RegisterHypothesis(new CTestAndHypothesis(t)));
  // The enclosing sequence goes on the stack first and the child being built on top of it. With
  // one sub-hypothesis chosen, the next child is T, so field 2 resolves to the stacked hypothesis
  // although it was never added to s. Field 3 stays unreadable.
  context.PushHypothesis(s);
  context.PushHypothesis(partial);
  EXPECT_EQ(FieldOf(*s, 2), static_cast<CExtendableBase*>(partial));
  EXPECT_EQ(InterpreterErrorOf([&] { FieldOf(*s, 3); }), notGenerated);
  Corv::CArray<CHypothesis*> appended;
  // This index counts sub-elements without the attributes, so 1 is T, the same object as field 2.
  s->AppendSubHypotheses(appended, 1);
  ASSERT_EQ(appended.GetSize(), 1);
  EXPECT_EQ(appended[0], partial);
  // The children are 0 to 2. A bad index here is an internal error, unlike a bad field number,
  // which a program can cause and which is reported as an interpreter error.
  ExpectInternalError([&] { s->AppendSubHypotheses(appended, 3); }, "InterpreterListElementClass", 176);
  // Takes the two pushed hypotheses off again, so the checks below don't see T as being under
  // construction.
  context.ResetStacks();

  // Out-of-range fields come from byte code.
  for (int k : {-1, 4, 1000})
    EXPECT_EQ(InterpreterErrorOf([&] { FieldOf(*s, k); }), TextOf(ERR_INTERPRETER_INVALID_BYTE_CODE)) << k;
  EXPECT_EQ(InterpreterErrorOf([&] { s->SetField(0, CTypifiedObject<PTD_int>(1)); }),
            TextOf(ERR_INTERPRETER_INVALID_BYTE_CODE));
}

TEST_F(SequenceFields, EveryFieldOfANullSequenceIsAbsent) {
  // A null sequence refuses even field 0, its attributes, which a sequence with nothing chosen yet
  // would still give.
  CTestAndHypothesis* null = CTestAndHypothesis::MakeNull(root.get());
  root->RegisterHypothesis(null);
  for (int k : {0, 1})
    EXPECT_EQ(InterpreterErrorOf([&] { FieldOf(*null, k); }), TextOf(ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS));
}

TEST_F(SequenceFields, ProgramsReadFieldsAndOutOfRangeIsInvalidByteCode) {
  auto* s = static_cast<CTestAndHypothesis*>(root->RegisterHypothesis(new CTestAndHypothesis(root.get())));
  s->AddSubHypothesis(a->RegisterHypothesis(new CReadableHypothesis(a, 0, 0.5, 0.25)));
  CInterpreterRelationsCalculator& calculator = InterpreterCalculatorOf(*description);
  // Makes the quality program start at position 0 of the calculator's code, which is where the
  // assembler writes its first word.
  calculator.SetEntry(Entry::Quality, 0);
  CCodeAssembler code(calculator.GetProgram());
  // The score of field 1 of variable 0.
  code.Words({INSTRUCTION_OBJECT_FIELD, 0, INSTRUCTION_OBJECT_FIELD, 1}).ReadVariable(0);
  // The instructions nest from the outside in: field 0 of (field 1 of (variable 0)). Variable 0 is
  // s, its field 1 is A's hypothesis, and that one's field 0 is the score 0.25 given to its
  // constructor.
  EXPECT_EQ(calculator.CalculateQuality(s).value, 0.25);
  // The entry still points to position 0, so the old words have to go before the second program is
  // written; otherwise the first one would run again.
  calculator.GetProgram().Code.Clear();
  code.Words({INSTRUCTION_OBJECT_FIELD, 0, INSTRUCTION_OBJECT_FIELD, 9}).ReadVariable(0);
  EXPECT_EQ(InterpreterErrorOf([&] { calculator.CalculateQuality(s); }), TextOf(ERR_INTERPRETER_INVALID_BYTE_CODE));
}

// Unlike a sequence, an alternative holds a single sub-hypothesis. Its type still has a field for
// each sub-element, and reading one that wasn't chosen raises the null-hypothesis error with the
// instance's full name.
TEST_F(CInterpreterAnalysisTest, AnAlternativeReadsOnlyItsChosenSubElement) {
  CPtr<CElement> description = MakeInterpreterList(
      u"O", new CTestOrClass,
      {MakeReadableLeaf(u"A", {0.5}), MakeReadableLeaf(u"B", {0.5}), MakeReadableLeaf(u"C", {0.5})});
  std::unique_ptr<CElementInstance> root(description->CreateInstance(&context, false));
  // The third child, so it has field number 3 but sub-element index 2 in the calls below.
  CElementInstance* c = root->GetFirstChild()->GetNextSibling()->GetNextSibling();
  CHypothesis* chosen = c->RegisterHypothesis(new CReadableHypothesis(c, 0, 0.5, 0.25));
  auto* o = static_cast<CInterpreterOrHypothesis*>(root->RegisterHypothesis(new CInterpreterOrHypothesis(root.get(), chosen)));
  EXPECT_EQ(FieldOf(*o, 0), &o->GetAttributes());
  EXPECT_EQ(FieldOf(*o, 3), dynamic_cast<CExtendableBase*>(chosen));
  const Corv::CUnicodeString absent = TextOf(ERR_INTERPRETER_ACCESSING_NULL_HYPOTHESIS, root->GetFullName());
  EXPECT_EQ(InterpreterErrorOf([&] { FieldOf(*o, 1); }), absent);
  // Makes sure that the name really reaches the text; without it, the equality checks would also
  // hold for a message that ignores its parameter.
  EXPECT_NE(absent.find(u"O"), Corv::CUnicodeString::npos);
  Corv::CArray<CHypothesis*> appended;
  EXPECT_EQ(InterpreterErrorOf([&] { o->AppendSubHypotheses(appended, 0); }), absent);
  o->AppendSubHypotheses(appended, 2);
  // A size of 1 also shows that the refused call for index 0 appended nothing.
  EXPECT_EQ(appended.GetSize(), 1);

  // Built without a chosen hypothesis, the alternative is null, and then its attributes are
  // refused as well.
  auto* null = static_cast<CInterpreterOrHypothesis*>(root->RegisterHypothesis(new CInterpreterOrHypothesis(root.get())));
  EXPECT_EQ(InterpreterErrorOf([&] { FieldOf(*null, 0); }), absent);
  // Moving on to a next sub-instance has no meaning for an alternative, so the call is an internal
  // error whatever its argument.
  ExpectInternalError([&] { static_cast<CInterpreterOrElementClass*>(description->GetElementClass())->GetNextSubInstance(nullptr); },
                      "InterpreterListElementClass", 134);
}

TEST_F(CInterpreterAnalysisTest, ChecksTheSubElementsItAdds) {
  CTestAndClass list;
  CPtr<CElement> a = MakeReadableLeaf(u"A", {});
  list.AddElement(a.get());
  // A different element object, but with the name A that the list already holds.
  ExpectInternalError([&] { list.AddElement(MakeReadableLeaf(u"A", {}).get()); }, "InterpreterListElementClass", 152);
  ExpectInternalError([&] { list.AddElement(MakeLeaf(u"B", {}).get()); }, "InterpreterListElementClass", 152);
  // One field for the attributes and one for A; the collection type has no attributes field and so
  // has one fewer. The counts also show that the two refused elements left no fields behind.
  EXPECT_EQ(list.GetHypothesisType()->GetFieldCount(), 2);
  EXPECT_EQ(list.GetCollectionType()->GetFieldCount(), 1);
  list.MarkHypothesisField(0);
  // Marking takes a sub-element index, while the type's fields start with the attributes, so
  // sub-element 0 is field 1.
  EXPECT_TRUE(static_cast<const CDynamicTypeDescription*>(list.GetHypothesisType())->GetField(1).Flag);
}

// The class' stored bytes.
std::vector<Corv::u8> Store(CInterpreterListElementClass& list) {
  Corv::CMemoryFile file;
  Corv::CArchive ar(file, Corv::CArchive::Store);
  list.Serialize(ar);
  return file.Detach();
}

std::string Load(const std::vector<Corv::u8>& bytes, CInterpreterListElementClass& list) {
  Corv::CMemoryFile file(bytes);
  // Both the archive's construction and the reading happen inside the checked call. The returned
  // id is empty when no error was raised.
  return ErrorOf([&] {
           Corv::CArchive ar(file, Corv::CArchive::Load);
           list.Serialize(ar);
         }).Id;
}

// Stores a class, loads it back and stores it again, then damages single places in the bytes and
// expects each damaged form to be refused as a bad archive.
TEST_F(CInterpreterAnalysisTest, StoredFormKeepsAttributesLookBackAndBasesAndRefusesBadIds) {
  CTestAndClass list;
  list.AddAttribute(GetPredefinedTypeDescription(PTD_CQuality), u"a");
  list.AddAttribute(GetPredefinedTypeDescription(PTD_int), u"b");
  list.SetLookBackCount(3);
  const std::vector<Corv::u8> bytes = Store(list);
  CTestAndClass loaded;
  ASSERT_EQ(Load(bytes, loaded), "");
  ASSERT_EQ(loaded.GetAttributes().GetSize(), 2);
  EXPECT_EQ(loaded.GetAttributes()[1].Type, GetPredefinedTypeDescription(PTD_int));
  EXPECT_EQ(loaded.GetAttributes()[1].Name, u"b");
  EXPECT_EQ(loaded.GetLookBackCount(), 3);
  EXPECT_EQ(static_cast<const CDynamicTypeDescription*>(loaded.GetHypothesisType())->GetBaseType()->Id,
            PTD_P_CExtendableBase);
  EXPECT_EQ(loaded.GetFourthType()->GetBaseType()->Id, PTD_P_CExtendableBase);
  // The loaded class has had no sub-elements added, and asking it for the collection type is an
  // internal error.
  ExpectInternalError([&] { loaded.GetCollectionType(); }, "InterpreterListElementClass");
  // Comparing bytes also covers stored values that the checks above don't read one by one.
  EXPECT_EQ(Store(loaded), bytes);

  // The tail: count, {name length, 2 chars... }, type ids, look-back, two small values.
  const std::size_t tail = bytes.size() - 2;
  // Overwrites bytes in a copy and never inserts any, so the length and the offsets of everything
  // else stay the same.
  auto patched = [&](std::size_t at, std::vector<Corv::u8> with) {
    std::vector<Corv::u8> copy = bytes;
    std::copy(with.begin(), with.end(), copy.begin() + static_cast<std::ptrdiff_t>(at));
    return copy;
  };
  // Counts back from the end: 2 base bytes, 4 for the look-back, two 4-byte type ids, two 4-byte
  // name lengths, the 4-byte count itself and two names of one 2-byte character. That is 30 bytes.
  // A new stored value after the count shifts this offset.
  const std::size_t countAt = bytes.size() - 2 - 4 - 2 * 4 - 2 * 4 - 4 - 2 * 2;
  struct {
    std::vector<Corv::u8> bytes;
    const char* what;
  } cases[] = {
      {patched(tail, {74}), "hypothesis base 74"},
      {patched(tail + 1, {200}), "attribute base 200"},
      {patched(bytes.size() - 2 - 4 - 4, {74, 0, 0, 0}), "attribute type 74"},
      {patched(countAt, {0xFF, 0xFF, 0xFF, 0xFF}), "negative count"},
      {patched(countAt, {0, 0, 0, 0x10}), "count beyond the bytes"},
  };
  // Each case loads into a new object, so nothing left by one failed load can affect the next. The
  // last count is little-endian 0x10000000, positive but far more than the bytes that follow.
  for (const auto& c : cases) {
    CTestAndClass refused;
    EXPECT_EQ(Load(c.bytes, refused), Corv::ERR_BAD_ARCHIVE.Id()) << c.what;
  }
}

// S = (A, B) with one attribute and look-back 1: A's relations program sets
// the attribute to A's score through field 0 of the partial sequence; B's
// reads A back through field 1 of it, then yields the attribute.
TEST_F(CInterpreterAnalysisTest, ProgramsDictateTheOrderOfCompleteSequences) {
  CPtr<CElement> first = MakeReadableLeaf(u"A", {0.9, 0.5}, {0.1, 1.0});
  CPtr<CElement> second = MakeReadableLeaf(u"B", {0.8, 0.6});
  auto* list = new CTestAndClass;
  list->AddAttribute(GetPredefinedTypeDescription(PTD_CQuality), u"score");
  list->SetLookBackCount(1);
  CPtr<CElement> description = MakeInterpreterList(u"S", list, {first, second});
  {
    // Variables: 0 A, 1 the partial's attributes, 2 the partial.
    CInterpreterRelationsCalculator& calculator = InterpreterCalculatorOf(*first);
    // The block's result starts as the best quality and is never changed, so A's program leaves
    // the quality alone. Its only effect is the assignment: attribute 0, inside field 0 of the
    // partial sequence, becomes field 0 of A.
    calculator.SetEntry(Entry::FirstRelations, 0);
    CCodeAssembler code(calculator.GetProgram());
    code.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Literal<PTD_CQuality>(CQuality(BEST_QUALITY));
    code.Statement(STATEMENT_EXPRESSION).Operation(PTD_CQuality, NAME_SET_DYNAMIC_FIELD).Word(0);
    code.Words({INSTRUCTION_OBJECT_FIELD, 0}).ReadVariable(2);
    code.Words({INSTRUCTION_OBJECT_FIELD, 0}).ReadVariable(0);
    code.Statement(STATEMENT_END_OF_BLOCK);
  }
  {
    CInterpreterRelationsCalculator& calculator = InterpreterCalculatorOf(*second);
    // The result variable is number 3 because 0 to 2 are taken. It starts as A's score, read
    // through field 1 of the partial sequence, and is then overwritten with the attribute. Both
    // hold the same number, so the result alone doesn't tell them apart, but the first read must
    // succeed for the program to reach the second.
    calculator.SetEntry(Entry::FirstRelations, 0);
    CCodeAssembler code(calculator.GetProgram());
    code.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK);
    code.Words({INSTRUCTION_OBJECT_FIELD, 0, INSTRUCTION_OBJECT_FIELD, 1}).ReadVariable(2);
    code.Statement(STATEMENT_EXPRESSION).Operation(PTD_CQuality, NAME_SET_VARIABLE).Word(3);
    code.Words({INSTRUCTION_OBJECT_FIELD, 0, INSTRUCTION_OBJECT_FIELD, 0}).ReadVariable(2);
    code.Statement(STATEMENT_END_OF_BLOCK);
  }
  std::unique_ptr<CElementInstance> root(description->CreateInstance(&context, false));
  std::unique_ptr<CHypothesisGenerator> generator(root->CreateGenerator());
  std::vector<double> qualities;
  std::vector<double> attributes;
  for (CHypothesis* h : DrainGenerator(*generator)) {
    qualities.push_back(h->GetQuality().value);
    auto* s = static_cast<CTestAndHypothesis*>(h);
    attributes.push_back(AsTypified<PTD_CQuality>(s->GetAttributes().GetSlot(0))->Value.value);
  }
  // Own qualities alone would put A0 B0 (0.72) first.
  const std::vector<double> expected{0.5 * 0.8, 0.5 * 0.6, 0.9 * 0.8 * 0.1, 0.9 * 0.6 * 0.1};
  // The products are 0.4, 0.3, 0.072 and 0.054, so the sequences come out in falling order of
  // quality, with both of A's second hypothesis first.
  ASSERT_EQ(qualities.size(), expected.size());
  // EXPECT_DOUBLE_EQ allows a few units in the last place, as the search may multiply the factors
  // in another order than the expected values do.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(qualities[i], expected[i]) << i;
  // Each sequence keeps the attribute of its own A. Had the partial sequences shared one set of
  // attributes, the later write would show in all four.
  EXPECT_EQ(attributes, (std::vector<double>{1.0, 1.0, 0.1, 0.1}));
}

} // namespace
