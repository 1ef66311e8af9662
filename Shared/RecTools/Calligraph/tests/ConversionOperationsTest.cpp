// Block folds, default values and value conversions run as byte code, the
// up-cast frame, and the operations that stay unbound until their classes
// exist.
#include "Shared/RecTools/Calligraph/ConversionOperations.h"
#include "Shared/RecTools/Calligraph/GlobalOperationTable.h"
#include "Shared/Interpreter/VariablesStack.h"
#include "Shared/StructAnalyzer/Hypothesis.h"
#include "Shared/StructAnalyzer/ImportElementClass.h"
#include "Shared/StructAnalyzer/ImportGenerator.h"
#include "Shared/StructAnalyzer/ImportHypothesis.h"
#include "support/GlobalOperationRun.h"
#include "support/InterpreterAnalyzerDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace Support;

namespace {

using CRun = CAssembledRun;
constexpr int GLOBAL = CCodeAssembler::GLOBAL;

// "@adapter"(first, second) folding into variable k: the code holds the
// second argument, the first, then k.
template <int N>
void AssembleAdapter(CCodeAssembler& a, const TPredefinedValue<N>& first, const TPredefinedValue<N>& second, int k) {
  // k is written as a raw word behind both operands. The cast stores -1 as 0xFFFFFFFF, which lets
  // a test hand the adapter an index below the first slot.
  a.Operation(GLOBAL, NAME_ADAPTER, {N, N}).template Literal<N>(second).template Literal<N>(first).Word(static_cast<Corv::u32>(k));
}

TEST(ConversionOperations, AdapterFoldsIntoItsVariableAndReportsTheAbsorbingValue) {
  struct CRow {
    double first, second, fold;
    bool absorbed;
  };
  for (CRow row : {CRow{1, 1, 1, false}, CRow{1, 0, 0, true}, CRow{0, 1, 0, true}}) {
    for (int type : {PTD_Logic, PTD_FakeLogic}) {
      CRun run;
      if (type == PTD_Logic) AssembleAdapter<PTD_Logic>(run.assembler, row.first != 0, row.second != 0, 0);
      else AssembleAdapter<PTD_FakeLogic>(run.assembler, row.first != 0, row.second != 0, 0);
      CProgramState& state = run.Start();
      // The variable starts at true, so the rows that expect 0 show that the adapter writes its
      // fold and does not keep what the slot held.
      if (type == PTD_Logic) state.Variables.Push(CTypifiedObject<PTD_Logic>(true));
      else state.Variables.Push(CTypifiedObject<PTD_FakeLogic>(true));
      // The adapter's own result is a PTD_Logic whichever type it folds, so the logic interpreter
      // evaluates the quality runs below too.
      EXPECT_EQ(CTypeInterpreter<PTD_Logic>::EvaluateValue(state), row.absorbed) << row.first << row.second;
      EXPECT_EQ(run.Offset(), run.code.GetCodeLength());
      bool fold = type == PTD_Logic ? AsTypified<PTD_Logic>(state.Variables.GetSlot(0))->Value
                                    : AsTypified<PTD_FakeLogic>(state.Variables.GetSlot(0))->Value;
      EXPECT_EQ(fold, row.fold != 0);
    }
  }
  // Qualities fold by multiplication: 0.5 * 0.5 gives 0.25, where a minimum would give 0.5. Zero
  // absorbs because no further factor can change it.
  for (CRow row : {CRow{0.5, 0.5, 0.25, false}, CRow{0.5, 0.0, 0.0, true}}) {
    CRun run;
    AssembleAdapter<PTD_CQuality>(run.assembler, row.first, row.second, 0);
    CProgramState& state = run.Start();
    state.Variables.AddEmpty();
    EXPECT_EQ(CTypeInterpreter<PTD_Logic>::EvaluateValue(state), row.absorbed);
    EXPECT_EQ(AsTypified<PTD_CQuality>(state.Variables.GetSlot(0))->Value.value, row.fold);
  }
}

TEST(ConversionOperations, AdapterAssignsAFilledSlotFillsAnEmptyOneAndRefusesOneOutside) {
  CRun filled;
  AssembleAdapter<PTD_CQuality>(filled.assembler, 0.5, 0.5, 0);
  CProgramState& state = filled.Start();
  state.Variables.Push(CTypifiedObject<PTD_CQuality>(1.0));
  // The address is kept because a filled slot is assigned in place: the same object has to hold
  // 0.25 afterwards, not a replacement.
  CTypifiedObjectBase* before = state.Variables.GetSlot(0);
  CTypeInterpreter<PTD_Logic>::EvaluateValue(state);
  EXPECT_EQ(state.Variables.GetSlot(0), before);
  EXPECT_EQ(AsTypified<PTD_CQuality>(before)->Value.value, 0.25);

  CRun empty;
  AssembleAdapter<PTD_CQuality>(empty.assembler, 0.5, 0.5, 1);
  CProgramState& emptyState = empty.Start();
  emptyState.Variables.Push(CTypifiedObject<PTD_CQuality>(1.0));
  // AddEmpty makes slot 1 exist without an object, so index 1 is in range and the adapter has to
  // create the value itself.
  emptyState.Variables.AddEmpty();
  CTypeInterpreter<PTD_Logic>::EvaluateValue(emptyState);
  ASSERT_NE(emptyState.Variables.GetSlot(1), nullptr);
  EXPECT_EQ(AsTypified<PTD_CQuality>(emptyState.Variables.GetSlot(1))->Value.value, 0.25);
  EXPECT_EQ(AsTypified<PTD_CQuality>(emptyState.Variables.GetSlot(0))->Value.value, 1.0);

  // With one slot pushed, 1 is the first index past the end and -1 lies below the start.
  for (int k : {1, -1}) {
    CRun outside;
    AssembleAdapter<PTD_CQuality>(outside.assembler, 0.5, 0.5, k);
    CProgramState& outsideState = outside.Start();
    outsideState.Variables.Push(CTypifiedObject<PTD_CQuality>(1.0));
    InterpreterTests::ExpectInterpreterError([&] { CTypeInterpreter<PTD_Logic>::EvaluateValue(outsideState); },
                                             ERR_INTERPRETER_INVALID_BYTE_CODE);
    EXPECT_EQ(AsTypified<PTD_CQuality>(outsideState.Variables.GetSlot(0))->Value.value, 1.0);
  }

  // A failing operand leaves the variable as it was.
  CRun failing;
  // Operands stand in the code second argument first, so 0.5 is read and the undefined instruction
  // then fails in place of the first argument. The closing 0 is a valid k, which leaves the
  // operand as the one cause of the error.
  failing.assembler.Operation(GLOBAL, NAME_ADAPTER, {PTD_CQuality, PTD_CQuality})
      .Literal<PTD_CQuality>(0.5)
      .Word(INSTRUCTION_UNDEFINED)
      .Word(0);
  CProgramState& failingState = failing.Start();
  failingState.Variables.Push(CTypifiedObject<PTD_CQuality>(1.0));
  InterpreterTests::ExpectInterpreterError([&] { CTypeInterpreter<PTD_Logic>::EvaluateValue(failingState); },
                                           ERR_INTERPRETER_UNDEFINED_INSTRUCTION);
  EXPECT_EQ(AsTypified<PTD_CQuality>(failingState.Variables.GetSlot(0))->Value.value, 1.0);
}

// A quality block: instruction 5 starts its variable at "@defaultValue";
// each item jumps on to the next while the adapter says the fold can still
// change, and leaves the block otherwise.
double FoldBlock(std::initializer_list<double> items, bool poisonLast) {
  CRun run;
  CCodeAssembler& a = run.assembler;
  // The block's variable is slot 0, which the ReadVariable(0) and the index word 0 below rely on.
  // Without another variable in the program, the item {0.5, 0.5} takes it through 1.0, 0.5 and
  // 0.25.
  a.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Word(GlobalInstruction(PTD_CQuality, NAME_DEFAULT_VALUE, {}));
  std::vector<int> exits;
  for (double item : items) {
    // The adapter answers true once the fold is absorbed. False therefore takes this jump to the
    // next item, and true falls through to the plain jump that leaves the block.
    a.Statement(STATEMENT_JUMP_IF_FALSE);
    a.Operation(GLOBAL, NAME_ADAPTER, {PTD_CQuality, PTD_CQuality}).Literal<PTD_CQuality>(item).ReadVariable(0).Word(0);
    // Jump targets are offsets not known yet. This one can be patched as soon as the item ends,
    // while the exits wait until the whole block is written.
    int next = a.Placeholder();
    a.Statement(STATEMENT_JUMP);
    exits.push_back(a.Placeholder());
    a.Patch(next, static_cast<Corv::u32>(a.Offset()));
  }
  if (poisonLast) {
    // An item that would fail: the quality of the number 2.
    a.Statement(STATEMENT_JUMP_IF_FALSE);
    a.Operation(GLOBAL, NAME_ADAPTER, {PTD_CQuality, PTD_CQuality});
    a.Word(GlobalInstruction(PTD_CQuality, u"Нечеткое_Булевское_Значение", {PTD_int})).Literal<PTD_int>(2);
    a.ReadVariable(0).Word(0);
    // Offset() is taken before the word is written, so adding its 4 bytes names the place right
    // behind it, where the end-of-block statement follows. Both outcomes of the condition meet
    // there.
    a.Word(static_cast<Corv::u32>(a.Offset() + 4));
  }
  int end = a.Offset();
  for (int at : exits) a.Patch(at, static_cast<Corv::u32>(end));
  a.Statement(STATEMENT_END_OF_BLOCK);
  CProgramState& state = run.Start();
  double value = CTypeInterpreter<PTD_CQuality>::EvaluateValue(state).value;
  EXPECT_EQ(run.Offset(), run.code.GetCodeLength());
  return value;
}

TEST(ConversionOperations, ABlockFoldsItsItemsAndStopsAtWorstQuality) {
  EXPECT_EQ(FoldBlock({0.5, 0.5}, false), 0.25);
  // 0.0 absorbs: the item after it, which would fail, never runs.
  EXPECT_EQ(FoldBlock({0.5, 0.0}, true), 0.0);
  // The counterpart of the case above: 1.0 * 0.5 is not absorbed, the failing item is reached, and
  // its error shows that it was the 0.0 that stopped the earlier run.
  InterpreterTests::ExpectInterpreterError([] { FoldBlock({0.5}, true); },
                                           u"Число должно быть в интервале от 0 до 1");
}

TEST(ConversionOperations, DefaultValues) {
  // The start values are the neutral elements of the folds, true and 1.0, so the first item of a
  // block comes through the fold unchanged.
  ExpectValue(Call<PTD_Logic>(NAME_DEFAULT_VALUE), true);
  ExpectValue(Call<PTD_FakeLogic>(NAME_DEFAULT_VALUE), true);
  ExpectValue(Call<PTD_CQuality>(NAME_DEFAULT_VALUE), CQuality(BEST_QUALITY));
}

TEST(ConversionOperations, ValueConversions) {
  // An angle made from a number lies above -180 and at most at 180: 540 - 360 = 180, -180 + 360 =
  // 180, -181 + 360 = 179.
  ExpectValue(Call<PTD_TAngle, PTD_int>(u"Угол", 540), 180);
  ExpectValue(Call<PTD_TAngle, PTD_int>(u"Угол", -180), 180);
  ExpectValue(Call<PTD_TAngle, PTD_int>(u"Угол", -181), 179);
  // A number is brought into one turn, 190 - 360 = -170, while an angle is taken over as it
  // stands, so 270 stays 270.
  ExpectValue(Call<PTD_TDirection, PTD_int>(u"Направление", 190), -170);
  ExpectValue(Call<PTD_TDirection, PTD_TAngle>(u"Направление", 270), 270);
  // Fixed numbers count 1024 units to one, so 3 becomes 3072. The product wraps at 32 bits: 2^22 *
  // 1024 is 2^32, which leaves 0.
  ExpectValue(Call<PTD_CFixedNumber, PTD_int>(u"Число", 3), CFixedNumber(3072));
  ExpectValue(Call<PTD_CFixedNumber, PTD_int>(u"Число", 1 << 22), CFixedNumber(0));
  ExpectValue(Call<PTD_CQuality, PTD_int>(u"Нечеткое_Булевское_Значение", 1), CQuality(1.0));
  ExpectValue(Call<PTD_CQuality, PTD_int>(u"Нечеткое_Булевское_Значение", 0), CQuality(0.0));
  ExpectError(Call<PTD_CQuality, PTD_int>(u"Нечеткое_Булевское_Значение", 2), "Число должно быть в интервале от 0 до 1");
  // Units 0..1024 map to 0.0..1.0, so 512 gives 0.5. The refused values -1 and 1025 lie one unit
  // outside on either side.
  ExpectValue(Call<PTD_CQuality, PTD_CFixedNumber>(u"Оценка", 512), CQuality(0.5));
  ExpectValue(Call<PTD_CQuality, PTD_CFixedNumber>(u"Нечеткое_Булевское_Значение", 1024), CQuality(1.0));
  for (Corv::i32 v : {-1, 1025}) {
    ExpectError(Call<PTD_CQuality, PTD_CFixedNumber>(u"Оценка", v), "Число должно быть в интервале от 0 до 1");
    ExpectError(Call<PTD_CQuality, PTD_CFixedNumber>(u"Нечеткое_Булевское_Значение", v),
                "Число должно быть в интервале от 0 до 1");
  }
  ExpectValue(Call<PTD_CQuality, PTD_Logic>(u"Нечеткое_Булевское_Значение", true), CQuality(1.0));
  ExpectValue(Call<PTD_CQuality, PTD_Logic>(u"Нечеткое_Булевское_Значение", false), CQuality(0.0));
  // A zero vector has no direction of its own, yet it yields 0 and no error.
  ExpectValue(Call<PTD_TDirection, PTD_CImageVector>(u"Направление", {0, 0}), 0);
  ExpectValue(Call<PTD_TDirection, PTD_CImageVector>(u"Направление", {-5, 0}), 180);
  ExpectValue(Call<PTD_TDirection, PTD_CImageVector>(u"Направление", {0, -5}), -90);
  // The line's direction is handed on as it is: 300 does not become -60.
  ExpectValue(Call<PTD_TDirection, PTD_CImageLine>(u"Направление", {{1, 2}, 300}), 300);
  ExpectError(Call<PTD_TDirection, PTD_CImageLine>(u"Направление", UNDEFINED_LINE), "Неопределенная прямая");
  ExpectError(Call<PTD_CImagePoint, PTD_CContourPixel>(u"точка", CContourPixel(nullptr, 0)),
              "неопределенная точка_на_контуре");

  auto range = Call<PTD_CFuzzyDirectionRange, PTD_CFuzzyAngleRange>(u"Нечеткий_Интервал_Направлений",
                                                                      {{-10, 0, 5, 20, 0.25, 0.5}});
  ASSERT_TRUE(range.value.has_value());
  const CFuzzyDirectionRange& r = *range.value;
  EXPECT_EQ((std::tuple(r.a, r.b, r.c, r.d, r.q1.value, r.q2.value)), std::tuple(-10, 0, 5, 20, 0.25, 0.5));
}

struct CFirst {
  int first = 1;
};
struct CSecond {
  int second = 2;
};
// With two non-empty bases the CSecond part usually lies at another address than the whole object.
// An up-cast that just reinterpreted the pointer would then read first, 1, in place of second, 2.
struct CDerived : CFirst, CSecond {};

TEST(ConversionOperations, UpcastsKeepNullAndFindASecondBase) {
  CDerived object;
  CSecond* second = BuiltIns::Upcast<CDerived, CSecond>(&object);
  EXPECT_EQ(second, static_cast<CSecond*>(&object));
  EXPECT_EQ(second->second, 2);
  // Null must not get the base's address shift, or later null checks would take it for an object.
  EXPECT_EQ((BuiltIns::Upcast<CDerived, CSecond>(nullptr)), nullptr);
}

struct CPart {
  int value = 7;
  int Value() const { return value; }
};

TEST(ConversionOperations, AccessorsReadTheirObjectThroughTheCheckedReceiver) {
  CPart part;
  EXPECT_EQ((BuiltIns::Access<CPart, &CPart::Value>(part)), 7);
  // As an operation's function the object is the receiver: null is refused
  // before the member is read.
  constexpr TInstructionHandler quality =
      &BuiltIns::BuiltInHandler<PTD_CQuality, FUNCTION_FLAG_SOURCE_ORDER,
                                &BuiltIns::Access<CHypothesis, &CHypothesis::GetQuality>, PTD_P_CHypothesis>;
  CRun run;
  // The handler is called directly and not through an instruction table, so the code holds the
  // receiver operand without an instruction number before it.
  run.assembler.Literal<PTD_P_CHypothesis>(nullptr);
  CTypifiedObject<PTD_CQuality> result;
  InterpreterTests::ExpectInterpreterError([&] { quality(run.Start(), &result); }, ERR_INTERPRETER_NULL_OBJECT);
}

// The import element's quality program opens its hypothesis as an object
// and reads the exported hypothesis' score through field 0.
TEST(ConversionOperations, ProgramsOpenAnImportHypothesisAsAnObject) {
  CInterpreterDoublesScope scope;
  CTestAnalyzerContext context;
  Corv::CPtr<CElement> exporter = MakeReadableLeaf(u"E", {});
  auto* importClass = new CImportElementClass;
  importClass->SetImportedClass(exporter->GetElementClass());
  Corv::CPtr<CElement> importer = MakeElement(u"I", importClass, new CInterpreterRelationsCalculator);
  CInterpreterRelationsCalculator& calculator = InterpreterCalculatorOf(*importer);
  calculator.SetEntry(CInterpreterRelationsCalculator::Quality, 0);
  // Operations stand before their operands, so this reads from the inside out: variable 0 is
  // opened as an object, the inner field 0 gives the exported hypothesis, and the outer field 0
  // its score.
  CCodeAssembler(calculator.GetProgram())
      .Words({INSTRUCTION_OBJECT_FIELD, 0, INSTRUCTION_OBJECT_FIELD, 0})
      .Operation(GLOBAL, u"@ExtendableBase", {PTD_P_CImportHypothesis})
      .ReadVariable(0);

  // Locals are destroyed in reverse order, so the generator declared below goes before both
  // instances, and the instances go before their elements and the context.
  std::unique_ptr<CElementInstance> exporterInstance(exporter->CreateInstance(&context, false));
  std::unique_ptr<CElementInstance> importInstance(importer->CreateInstance(&context, false));
  context.Export(exporterInstance->RegisterHypothesis(new CReadableHypothesis(exporterInstance.get(), 0, 0.8, 0.25)));
  std::unique_ptr<CHypothesisGenerator> generator(importInstance->CreateGenerator());
  const std::vector<CHypothesis*> found = DrainGenerator(*generator);
  ASSERT_EQ(found.size(), 1u);
  // The expected quality, 0.2, is the product of the two numbers given to the exported hypothesis,
  // so both have to reach the import.
  EXPECT_DOUBLE_EQ(found[0]->GetQuality().value, 0.8 * 0.25);
}

// The operations whose handlers wait for other units: relations of image
// objects, the vector-image point (image tools), and the up-casts and
// accessors of classes that do not exist yet.
TEST(ConversionOperations, OnlyTheWaitingOperationsStayUnbound) {
  std::set<Corv::i32> waiting;
  auto add = [&](Corv::i32 from, Corv::i32 to) {
    for (Corv::i32 id = from; id <= to; ++id) waiting.insert(id);
  };
  add(1542, 1548);
  add(1552, 1562);
  add(1565, 1578);
  add(1580, 1580);
  add(1582, 1587);
  add(1596, 1615);
  add(1760, 1795);
  std::set<Corv::i32> unbound;
  for (const CGlobalOperationRow& row : GlobalOperationRows())
    if (GlobalOperationHandler(row.Id) == NotBuiltYetHandler(row.Id)) unbound.insert(row.Id);
  // Comparing whole sets fails in both directions: when a bound operation loses its handler, and
  // when one of these 95 ids gains one. In the second case its id has to leave the ranges above.
  EXPECT_EQ(unbound, waiting);
}

} // namespace
