// Printing, constants and the logical operators run as byte code; the lazy
// operators skip their right operand by its length word.
#include "support/GlobalOperationRun.h"

#include <gtest/gtest.h>

using namespace Support;

namespace {

using CRun = CAssembledRun;
// The narrow form is for ExpectError on an outcome; ExpectInterpreterError takes the same text as
// UTF-16.
constexpr char DIVISION_BY_ZERO[] = "Деление на ноль";

TEST(PrintingOperations, PrintEvaluatesItsArgumentAndDiscardsIt) {
  CRun run;
  run.assembler.Word(GlobalInstruction(PTD_Void, u"Печать", {PTD_CImageRect})).Literal<PTD_CImageRect>({1, 2, 3, 4});
  CProgramState& state = run.Start();
  CTypeInterpreter<PTD_Void>::Instance.Evaluate(state, nullptr);
  // Print returns nothing to compare, so the reading position is the evidence: it reaches the end
  // of the code only if the argument was consumed.
  EXPECT_EQ(run.Offset(), run.code.GetCodeLength());

  CRun text;
  text.assembler.Word(GlobalInstruction(PTD_Void, u"Печать", {PTD_CUnicodeString}))
      .Literal<PTD_CUnicodeString>(Corv::CUnicodeString(u"abc"));
  CTypeInterpreter<PTD_Void>::Instance.Evaluate(text.Start(), nullptr);
  EXPECT_EQ(text.Offset(), text.code.GetCodeLength());

  // An argument's error passes through.
  CRun failing;
  // Operations are written before their operands, so this reads as print(1 / 0) and the division
  // fails while the argument is being evaluated.
  failing.assembler.Word(GlobalInstruction(PTD_Void, u"Печать", {PTD_CFixedNumber}))
      .Word(GlobalInstruction(PTD_CFixedNumber, Operator('/'), {PTD_int, PTD_int}))
      .Literal<PTD_int>(1)
      .Literal<PTD_int>(0);
  InterpreterTests::ExpectInterpreterError(
      [&] { CTypeInterpreter<PTD_Void>::Instance.Evaluate(failing.Start(), nullptr); }, u"Деление на ноль");

  // A vector point index needs the program's image tools.
  CRun index;
  index.assembler.Word(GlobalInstruction(PTD_Void, u"Печать", {PTD_TVectorImagePointIndex}))
      .Literal<PTD_TVectorImagePointIndex>(3);
  // The state is kept by reference so that its position can still be checked after the error. It
  // stands at the end of the code, which means the index was read before the missing variable was
  // noticed.
  CProgramState& indexState = index.Start();
  InterpreterTests::ExpectInterpreterError([&] { CTypeInterpreter<PTD_Void>::Instance.Evaluate(indexState, nullptr); },
                                           ERR_INTERPRETER_VARIABLE_HASNT_BEEN_INITIALIZED);
  EXPECT_EQ(index.Offset(), index.code.GetCodeLength());
  CRun tools;
  tools.assembler.Word(GlobalInstruction(PTD_Void, u"Печать", {PTD_TVectorImagePointIndex}))
      .Literal<PTD_TVectorImagePointIndex>(3);
  CProgramState& toolsState = tools.Start();
  int place = 0;
  // Only an address is supplied: place is an int, so this run holds good just as long as printing
  // does not read through the pointer.
  toolsState.Variables.Push(CTypifiedObject<PTD_P_CImageTools>(reinterpret_cast<CImageTools*>(&place)));
  CTypeInterpreter<PTD_Void>::Instance.Evaluate(toolsState, nullptr);
  EXPECT_EQ(tools.Offset(), tools.code.GetCodeLength());
}

TEST(PrintingOperations, Constants) {
  // Each truth value has an English and a Russian name, and both must give the same result.
  ExpectValue(Call<PTD_Logic>(u"TRUE"), true);
  ExpectValue(Call<PTD_Logic>(u"ИСТИНА"), true);
  ExpectValue(Call<PTD_Logic>(u"FALSE"), false);
  ExpectValue(Call<PTD_Logic>(u"ЛОЖЬ"), false);
  ExpectValue(Call<PTD_TDistance>(u"пиксел"), 1024);
  ExpectValue(Call<PTD_TAngle>(u"градус"), 1);
  ExpectValue(Call<PTD_TDirection>(u"Неопределенное_направление"), -32768);
  auto pixel = Call<PTD_CContourPixel>(u"Неопределенная_точка_на_контуре");
  // ASSERT, because the value is dereferenced below and would be empty if the call had failed.
  ASSERT_TRUE(pixel.value);
  // The expected index is whatever a default-constructed pixel holds, so no number is fixed here.
  CTypifiedObject<PTD_CContourPixel> fresh;
  EXPECT_EQ(pixel.value->contour, nullptr);
  EXPECT_EQ(pixel.value->index, fresh.Value.index);
  // Two undefined pixels, as the constant gives them, are equal.
  CRun run;
  // An operation without parameters is a single word, so the same word can serve as both operands.
  Corv::u32 undefined = GlobalInstruction(PTD_CContourPixel, u"Неопределенная_точка_на_контуре", {});
  run.assembler.Word(GlobalInstruction(PTD_Logic, Operator(OP_EQ), {PTD_CContourPixel, PTD_CContourPixel}))
      .Word(undefined)
      .Word(undefined);
  ExpectValue(Evaluate<PTD_Logic>(run), true);
}

// Negating a quality gives 1 minus the value without clamping: 0.25 becomes 0.75, and -1 becomes
// 2.
TEST(PrintingOperations, Negations) {
  ExpectValue(Call<PTD_Logic, PTD_Logic>(Operator(OP_NOT), false), true);
  ExpectValue(Call<PTD_Logic, PTD_Logic>(Operator(OP_NOT), true), false);
  ExpectValue(Call<PTD_CQuality, PTD_CQuality>(Operator(OP_NOT), 0.25), CQuality(0.75));
  ExpectValue(Call<PTD_CQuality, PTD_CQuality>(Operator(OP_NOT), -1.0), CQuality(2.0));
}

// "left op right" with a length word before the right operand. The right
// operand is a literal, or the code of a division by zero of its type.
template <int N> struct CLazy {
  CRun run;
  // A null right operand asks for code that fails when evaluated. A result without an error then
  // proves that the operand was skipped.
  CLazy(Corv::i32 op, const TPredefinedValue<N>& left, const TPredefinedValue<N>* right) {
    CCodeAssembler& a = run.assembler;
    a.Word(GlobalInstruction(N, Operator(op), {N, N})).Literal<N>(left);
    int length = a.Placeholder();
    // Taken after the length word, so the length covers the right operand alone.
    int start = a.Offset();
    if (right) {
      a.Literal<N>(*right);
    } else if constexpr (N == PTD_Logic) {
      // 1 / 0 < 1: fails on its division.
      a.Word(GlobalInstruction(PTD_Logic, Operator('<'), {PTD_CFixedNumber, PTD_CFixedNumber}))
          .Word(GlobalInstruction(PTD_CFixedNumber, Operator('/'), {PTD_int, PTD_int}))
          .Literal<PTD_int>(1)
          .Literal<PTD_int>(0)
          .Literal<PTD_CFixedNumber>(1);
    } else {
      a.Word(GlobalInstruction(PTD_CQuality, u"Нечеткое_Булевское_Значение", {PTD_CFixedNumber}))
          .Word(GlobalInstruction(PTD_CFixedNumber, Operator('/'), {PTD_int, PTD_int}))
          .Literal<PTD_int>(1)
          .Literal<PTD_int>(0);
    }
    // The length is a count of bytes relative to start, not an absolute offset, and is known only
    // once the operand has been written.
    a.Patch(length, static_cast<Corv::u32>(a.Offset() - start));
  }
  COutcome<N> Run() { return Evaluate<N>(run); }
};

TEST(PrintingOperations, LogicAndOrSkipTheirRightOperandWhenTheLeftDecides) {
  struct CRow {
    Corv::i32 op;
    bool left, right, result;
  };
  // These rows check results only; they cannot show whether the right operand was evaluated.
  for (CRow row : {CRow{OP_AND, true, true, true}, CRow{OP_AND, true, false, false}, CRow{OP_AND, false, true, false},
                   CRow{OP_OR, false, false, false}, CRow{OP_OR, false, true, true}, CRow{OP_OR, true, false, true}}) {
    ExpectValue(CLazy<PTD_Logic>(row.op, row.left, &row.right).Run(), row.result);
  }
  ExpectValue(CLazy<PTD_Logic>(OP_AND, false, nullptr).Run(), false);
  ExpectValue(CLazy<PTD_Logic>(OP_OR, true, nullptr).Run(), true);
  // The counterpart of the two lines above: when the left operand does not decide, the same right
  // operand is evaluated and its error comes out.
  ExpectError(CLazy<PTD_Logic>(OP_AND, true, nullptr).Run(), DIVISION_BY_ZERO);
  ExpectError(CLazy<PTD_Logic>(OP_OR, false, nullptr).Run(), DIVISION_BY_ZERO);
}

TEST(PrintingOperations, QualityAndOrSkipTheirRightOperandWhenTheLeftDecides) {
  struct CRow {
    Corv::i32 op;
    double left, right, result;
  };
  // And multiplies, 0.5 * 0.5 = 0.25, while or takes the larger value: 0.7 with 0.7 stays 0.7.
  for (CRow row : {CRow{OP_AND, 0.5, 0.5, 0.25}, CRow{OP_OR, 0.2, 0.9, 0.9}, CRow{OP_OR, 0.7, 0.7, 0.7},
                   CRow{OP_OR, 0.9, 0.2, 0.9}}) {
    CQuality right = row.right;
    ExpectValue(CLazy<PTD_CQuality>(row.op, row.left, &right).Run(), CQuality(row.result));
  }
  // Only the extremes decide: 0 for and, 1 for or. A left operand of 0.5 still needs the right
  // one, as the last check shows.
  ExpectValue(CLazy<PTD_CQuality>(OP_AND, 0.0, nullptr).Run(), CQuality(0.0));
  ExpectValue(CLazy<PTD_CQuality>(OP_OR, 1.0, nullptr).Run(), CQuality(1.0));
  ExpectError(CLazy<PTD_CQuality>(OP_AND, 0.5, nullptr).Run(), DIVISION_BY_ZERO);
}

TEST(PrintingOperations, ASkippedOperandIsItsLengthRoundedToWords) {
  // Length words of 5, 8 and 0 over 8 bytes of code that are never read.
  for (Corv::u32 length : {5u, 8u, 0u}) {
    CRun run;
    run.assembler.Word(GlobalInstruction(PTD_Logic, Operator(OP_AND), {PTD_Logic, PTD_Logic}))
        .Literal<PTD_Logic>(false)
        .Word(length)
        .Words({0xFFFFFFFF, 0xFFFFFFFF});
    auto outcome = Evaluate<PTD_Logic>(run);
    EXPECT_EQ(outcome.value, std::optional<bool>(false));
    // The operator's word, two words of literal and the length word make 16 bytes. A length of 5
    // is rounded up to 8, so 5 and 8 both end at 24, and 0 ends at 16.
    EXPECT_EQ(outcome.offset, 16 + static_cast<int>((length + 3) / 4 * 4)) << length;
  }
}

} // namespace
