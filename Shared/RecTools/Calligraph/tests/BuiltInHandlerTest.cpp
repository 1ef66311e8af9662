// Handlers made by the built-in frame, run directly over assembled code: the
// result check, the two operand orders, receivers, lazy operands, the image
// tools and the default providers.
#include "Shared/RecTools/Calligraph/BuiltInHandler.h"
#include "Shared/Interpreter/tests/TestHelpers.h"
#include "Shared/Interpreter/VariablesStack.h"
#include "support/CodeAssembler.h"

#include <gtest/gtest.h>

#include <memory>

using namespace InterpreterTests;
using BuiltIns::BuiltInHandler;

namespace {

CImagePoint MakePoint(TCoordX x, TCoordY y) { return {x, y}; }
// Counts over the whole process. The test of the result check expects exactly 1, so another caller
// of CountCall would upset it.
int CountedCalls = 0;
void CountCall(int) { ++CountedCalls; }
// A handler takes its operation as a template argument, which cannot capture a local, so the test
// leaves the address it expects here before the run.
CExtendableBase* ExpectedObject = nullptr;
Logic IsExpectedObject(CExtendableBase& object) { return &object == ExpectedObject; }
Logic IsNullObject(CExtendableBase* object) { return object == nullptr; }
CImageTools* ExpectedTools = nullptr;
// Returns -1 for the wrong tools, so one comparison of the result checks both the tools and the
// value passed on.
int ToolsAndValue(CImageTools& tools, int v) { return &tools == ExpectedTools ? v : -1; }

// "Точка" (x, y): flag bit 0 clear, so y stands first in the stream.
constexpr TInstructionHandler Point = &BuiltInHandler<PTD_CImagePoint, 0, &MakePoint, PTD_TCoordX, PTD_TCoordY>;
// "==" of a direction and a direction range: bit 0 set, the direction first.
constexpr TInstructionHandler DirectionInRange =
    &BuiltInHandler<PTD_CQuality, FUNCTION_FLAG_SOURCE_ORDER, &CompareDirectionRange, PTD_TDirection,
                    PTD_CFuzzyDirectionRange>;

// A program over assembled code, its ip at the start.
using CRun = Support::CAssembledRun;

TEST(BuiltInHandler, OperandsStandInTheOrderOfTheirFlag) {
  CRun run;
  // y is written first because the operands of this handler are read from the last argument to the
  // first.
  run.assembler.Literal<PTD_TCoordY>(5).Literal<PTD_TCoordX>(3);
  CTypifiedObject<PTD_CImagePoint> point;
  Point(run.Start(), &point);
  EXPECT_EQ(point.Value, (CImagePoint{3, 5}));
  EXPECT_EQ(run.Offset(), run.code.GetCodeLength());

  CRun range;
  // 175 lies halfway between 170 and 180, where the quality climbs from 0.5 to 1, hence 0.75.
  range.assembler.Literal<PTD_TDirection>(175).Literal<PTD_CFuzzyDirectionRange>({{170, 180, 190, 200, 0.5, 0.5}});
  CTypifiedObject<PTD_CQuality> quality;
  DirectionInRange(range.Start(), &quality);
  EXPECT_EQ(quality.Value, 0.75);
}

TEST(BuiltInHandler, TheFirstOperandInTheStreamRaisesFirst) {
  // Each operand raises: the undefined instruction, then a variable that
  // does not exist.
  auto both = [](CRun& run) { run.assembler.Word(INSTRUCTION_UNDEFINED).ReadVariable(7); };
  // Both handlers get the same code, and the failing instruction that stands first must win in
  // each, whether it feeds the last argument or the first.
  CRun last;
  both(last);
  // Bit 0 clear: the code starts with y, the last argument.
  ExpectInterpreterError([&] {
    CTypifiedObject<PTD_CImagePoint> point;
    Point(last.Start(), &point);
  }, ERR_INTERPRETER_UNDEFINED_INSTRUCTION);
  CRun first;
  both(first);
  // Bit 0 set: the code starts with the direction, the left operand.
  ExpectInterpreterError([&] {
    CTypifiedObject<PTD_CQuality> quality;
    DirectionInRange(first.Start(), &quality);
  }, ERR_INTERPRETER_UNDEFINED_INSTRUCTION);
}

TEST(BuiltInHandler, TheResultIsCheckedBeforeAnyOperand) {
  constexpr TInstructionHandler voidOperation = &BuiltInHandler<PTD_Void, 0, &CountCall, PTD_int>;
  CRun run;
  run.assembler.Literal<PTD_int>(1);
  CProgramState& state = run.Start();
  CTypifiedObject<PTD_Void> unwanted;
  // An offset still at 0 shows that the literal was not read, which also lets the same state serve
  // the next two calls.
  ExpectInternalError([&] { voidOperation(state, &unwanted); }, BuiltIns::SOURCE, BuiltIns::LINE_RESULT_OF_VOID);
  EXPECT_EQ(run.Offset(), 0);
  ExpectInternalError([&] { Point(state, nullptr); }, BuiltIns::SOURCE, BuiltIns::LINE_MISSING_RESULT);
  EXPECT_EQ(run.Offset(), 0);
  // With no result object the void operation runs. The count of 1 also proves that the rejected
  // call above did not reach CountCall.
  voidOperation(state, nullptr);
  EXPECT_EQ(CountedCalls, 1);
  EXPECT_EQ(run.Offset(), run.code.GetCodeLength());
}

TEST(BuiltInHandler, ReceiversMustNotBeNullButPointerArgumentsPassNullOn) {
  constexpr TInstructionHandler method =
      &BuiltInHandler<PTD_Logic, 0, &IsExpectedObject, PTD_P_CExtendableBase>;
  constexpr TInstructionHandler upcast =
      &BuiltInHandler<PTD_Logic, FUNCTION_FLAG_SOURCE_ORDER, &IsNullObject, PTD_P_CExtendableBase>;
  CRun null;
  null.assembler.Literal<PTD_P_CExtendableBase>(nullptr);
  CTypifiedObject<PTD_Logic> result;
  // IsExpectedObject takes a reference, so the handler has to reject null before the call;
  // IsNullObject takes a pointer and receives the null itself.
  ExpectInterpreterError([&] { method(null.Start(), &result); }, ERR_INTERPRETER_NULL_OBJECT);
  upcast(null.Start(), &result);
  EXPECT_TRUE(result.Value);

  CRun object;
  object.assembler.ReadVariable(0);
  CProgramState& state = object.Start();
  // Serves only as a concrete CExtendableBase whose address can be compared.
  CVariablesStack target(false, nullptr);
  ExpectedObject = &target;
  // The code reads variable 0, so the object must be on the stack before the handler runs.
  state.Variables.Push(CTypifiedObject<PTD_P_CExtendableBase>(&target));
  method(state, &result);
  EXPECT_TRUE(result.Value);
}

TEST(BuiltInHandler, LazyOperandsSkipTheirLengthRoundedToWords) {
  // The length word takes 4 bytes and does not count itself. Length 8 ends at 4 + 8 = 12, and 5 is
  // rounded up to 8 and ends there too, one word before the end of the code.
  for (Corv::u32 length : {8u, 5u}) {
    CRun run;
    run.assembler.Words({length, 2, 3, 4});
    CProgramState& state = run.Start();
    BuiltIns::SkipLazyOperand(state);
    EXPECT_EQ(run.Offset(), 12) << length;
  }
  CRun beyond;
  // Length 9 is rounded up to 12, but only 8 bytes follow the length word.
  beyond.assembler.Words({9, 2, 3});
  ExpectInterpreterError([&] { BuiltIns::SkipLazyOperand(beyond.Start()); }, ERR_INTERPRETER_INVALID_BYTE_CODE);
  CRun exact;
  // Ending exactly at the end of the code is allowed: 4 + 8 = 12.
  exact.assembler.Words({8, 2, 3});
  BuiltIns::SkipLazyOperand(exact.Start());
  EXPECT_EQ(exact.Offset(), 12);

  CRun evaluated;
  // An integer literal takes 8 bytes, the instruction and its value. Evaluating steps over the
  // length word and runs the operand in place.
  evaluated.assembler.Word(8).Literal<PTD_int>(42);
  EXPECT_EQ(BuiltIns::EvaluateLazyOperand<PTD_int>(evaluated.Start()), 42);
  EXPECT_EQ(evaluated.Offset(), 12);
}

TEST(BuiltInHandler, ImageToolsComeFromTheProgramsVariable) {
  constexpr TInstructionHandler withTools = &BuiltInHandler<PTD_int, 0, &ToolsAndValue, PTD_int>;
  CTypifiedObject<PTD_int> result;
  CRun none;
  none.assembler.Literal<PTD_int>(7);
  ExpectInterpreterError([&] { withTools(none.Start(), &result); }, ERR_INTERPRETER_VARIABLE_HASNT_BEEN_INITIALIZED);

  CRun unset;
  unset.assembler.Literal<PTD_int>(7);
  CProgramState& unsetState = unset.Start();
  // A tools variable that holds null counts as not initialised, just like having no such variable
  // at all.
  unsetState.Variables.Push(CTypifiedObject<PTD_P_CImageTools>(nullptr));
  ExpectInterpreterError([&] { withTools(unsetState, &result); }, ERR_INTERPRETER_VARIABLE_HASNT_BEEN_INITIALIZED);
  // The operands ran before the look-up.
  EXPECT_EQ(unset.Offset(), unset.code.GetCodeLength());

  CRun set;
  set.assembler.Literal<PTD_int>(7);
  CProgramState& state = set.Start();
  // Only the address matters: ToolsAndValue compares the pointer and does not read through it.
  int place = 0;
  ExpectedTools = reinterpret_cast<CImageTools*>(&place);
  // An empty variable stands in front of the tools, so the look-up has to go past it instead of
  // taking the first variable.
  state.Variables.AddEmpty();
  state.Variables.Push(CTypifiedObject<PTD_P_CImageTools>(ExpectedTools));
  withTools(state, &result);
  EXPECT_EQ(result.Value, 7);
}

TEST(BuiltInHandler, DefaultProviderWritesZeroAndRectanglesMustBeSelected) {
  CRun run;
  run.assembler.Literal<PTD_int>(1);
  // Starts at 77 so that the zero is seen to be written. The offset of 0 shows that the provider
  // leaves the code alone.
  CTypifiedObject<PTD_TDistance> distance(77);
  BuiltIns::DefaultDistanceProvider(run.Start(), &distance);
  EXPECT_EQ(distance.Value, 0);
  EXPECT_EQ(run.Offset(), 0);

  // Equal opposite edges make a rectangle of one pixel, which counts as selected. Comparing
  // addresses shows that the argument itself comes back and not a copy.
  const CImageRect selected{1, 2, 1, 2};
  EXPECT_EQ(&BuiltIns::SelectedRect(selected), &selected);
  // One pair of crossed edges is enough: 2 > 1 horizontally in the first, 3 > 2 vertically in the
  // second.
  for (CImageRect empty : {CImageRect{2, 0, 1, 5}, CImageRect{0, 3, 1, 2}, EMPTY_RECT})
    ExpectInterpreterError([&] { BuiltIns::SelectedRect(empty); }, u"Обращение к невыделенному элементу");
}

TEST(BuiltInHandler, LocalizerResultsKeepTheirOwnBackPointer) {
  constexpr TInstructionHandler localizer =
      &BuiltInHandler<PTD_CLocalizerQualityCalculator, 0, &NewLocalizerQualityCalculator, PTD_CQuality,
                      PTD_TDirection, PTD_TDirection, PTD_CQuality>;
  CRun run;
  // The literals stand in reverse order of the arguments: 0.25 is the last one, the penalty, and
  // 0.5 the first, the localization quality.
  run.assembler.Literal<PTD_CQuality>(0.25)
      .Literal<PTD_TDirection>(-40)
      .Literal<PTD_TDirection>(30)
      .Literal<PTD_CQuality>(0.5);
  CTypifiedObject<PTD_CLocalizerQualityCalculator> result;
  auto* own = reinterpret_cast<CLocalizerParams*>(0x1000);
  // Set before the run, because the handler must fill in the other fields and leave this pointer
  // as it was. The address is made up and only compared.
  result.Value.request = own;
  localizer(run.Start(), &result);
  EXPECT_EQ(result.Value.localizationQuality, 0.5);
  EXPECT_EQ(result.Value.localizationPlace, 30);
  EXPECT_EQ(result.Value.segmentDirection, -40);
  EXPECT_EQ(result.Value.shortChainPenalty, 0.25);
  EXPECT_EQ(result.Value.request, own);
}

} // namespace
