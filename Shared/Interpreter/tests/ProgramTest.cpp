// Programs run through the generic instructions and statements; the checks
// on byte code that names something outside its bounds.
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/ProgramState.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "support/CodeAssembler.h"
#include "Shared/Interpreter/tests/TestHelpers.h"

#include <gtest/gtest.h>

using namespace InterpreterTests;
using Support::CCodeAssembler;

namespace {

// Builds small byte-code programs word by word, runs each on a program state and checks the int it
// yields, the variables left behind or the error raised. The helpers append the start of a
// statement and leave its value expression to the caller, so the order of the chained calls is the
// order of the words. Variables are named by their position on the stack, where a block's result
// variable is index 0 if nothing was pushed before it. Jump operands are byte offsets from the
// start of the code, four bytes to a word.
Corv::u32 VoidOperation(int owner, TNameRef name) { return CCodeAssembler::InstructionOf(owner, name); }

// An expression statement: code 0, then a Void operation of the type.
CCodeAssembler& CreateVariable(CCodeAssembler& a, int type) {
  return a.Statement(STATEMENT_EXPRESSION).Word(VoidOperation(type, NAME_CREATE_VARIABLE));
}
CCodeAssembler& SetVariable(CCodeAssembler& a, int type, int k) {
  // The index stands before the value, so the caller appends an expression of the same type next.
  return a.Statement(STATEMENT_EXPRESSION).Word(VoidOperation(type, NAME_SET_VARIABLE)).Word(k);
}

// Evaluates the code from its first word on a fresh state. The variable count is taken before the
// state goes out of scope; when evaluation throws, variablesAfter keeps the caller's value.
int RunInt(const CCompiledExpression& code, int* variablesAfter = nullptr) {
  CProgramState state(code);
  int value = CTypeInterpreter<PTD_int>::EvaluateValue(state);
  EXPECT_EQ(state.ip, state.GetCodeEnd()) << "the expression ends where the code ends";
  if (variablesAfter) *variablesAfter = state.Variables.GetCount();
  return value;
}

// The int block: var0 = 0; var1 = true; while (var1) { var2 = 7; var0 = var2;
// var1 = false; } -- its scope ends each pass; the block yields var0.
void AssembleLoop(CCodeAssembler& a) {
  a.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Literal<PTD_int>(0);
  CreateVariable(a, PTD_Logic).Literal<PTD_Logic>(true);
  // Taken from the assembler rather than fixed, so the loop also works behind a prefix word.
  // Without a prefix the block and its literal fill bytes 0 to 11 and the creation of var1 bytes
  // 12 to 27, so loop is 28; behind one word it is 32.
  int loop = a.Offset();
  a.Statement(STATEMENT_JUMP_IF_FALSE).ReadVariable(1);
  // The exit lies after the body, whose length is not known yet, so the word is reserved here and
  // patched once the body is assembled.
  int exit = a.Placeholder();
  // The scope makes var2 belong to one pass: its end drops the variable, so the stack has the same
  // two variables each time the condition at loop is read.
  a.Statement(STATEMENT_BEGIN_SCOPE);
  CreateVariable(a, PTD_int).Literal<PTD_int>(7);
  SetVariable(a, PTD_int, 0).ReadVariable(2);
  SetVariable(a, PTD_Logic, 1).Literal<PTD_Logic>(false);
  a.Statement(STATEMENT_END_SCOPE);
  a.Statement(STATEMENT_JUMP).Word(loop);
  a.Patch(exit, a.Offset());
  a.Statement(STATEMENT_END_OF_BLOCK);
}

TEST(Program, LoopOverGenericInstructionsYieldsItsResultVariable) {
  CCompiledExpression code;
  CCodeAssembler a(code);
  AssembleLoop(a);
  // Starts at -1, a count no run can give, so a count that was never written would show.
  int variables = -1;
  EXPECT_EQ(RunInt(code, &variables), 7);
  // The block's statements dropped theirs; the result variable stays.
  EXPECT_EQ(variables, 1);

  // Inside a scoped evaluation nothing stays.
  CCompiledExpression scoped;
  CCodeAssembler s(scoped);
  s.Word(INSTRUCTION_SCOPED_EVALUATION);
  AssembleLoop(s);
  EXPECT_EQ(RunInt(scoped, &variables), 7);
  EXPECT_EQ(variables, 0);
}

TEST(Program, JumpOffsetsRoundUpToWholeWords) {
  // The skipped statement takes bytes 20..39; jumps to 37, 38 and 40 all
  // continue at the end code at byte 40.
  for (Corv::u32 target : {37u, 38u, 40u}) {
    // The block takes bytes 0 to 11 and the jump 12 to 19. A target of 37 is raised to the next
    // multiple of 4, which is 40, while 40 stays as it is. Had the assignment run, the result
    // would be 99 instead of 3.
    CCompiledExpression code;
    CCodeAssembler a(code);
    a.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Literal<PTD_int>(3);
    a.Statement(STATEMENT_JUMP).Word(target);
    SetVariable(a, PTD_int, 0).Literal<PTD_int>(99);
    ASSERT_EQ(a.Offset(), 40);
    a.Statement(STATEMENT_END_OF_BLOCK);
    EXPECT_EQ(RunInt(code), 3) << target;
  }
}

TEST(Program, EmptyBlockYieldsItsInitialValueAndScopedBlockLeavesNoVariable) {
  CCompiledExpression code;
  // The scoped evaluation wraps the block, so the result variable that would otherwise remain is
  // removed after its value, 41, has been handed on.
  CCodeAssembler(code).Words({INSTRUCTION_SCOPED_EVALUATION, INSTRUCTION_RESULT_VARIABLE_BLOCK,
                              INSTRUCTION_LITERAL, 41, STATEMENT_END_OF_BLOCK});
  int variables = -1;
  EXPECT_EQ(RunInt(code, &variables), 41);
  EXPECT_EQ(variables, 0);
}

TEST(Program, ConditionalEvaluatesExactlyOneBranch) {
  const Corv::u32 ifInt = CCodeAssembler::InstructionOf(CCodeAssembler::GLOBAL, NAME_IF,
                                                        {PTD_Logic, PTD_int, PTD_int});
  for (bool condition : {true, false}) {
    CCompiledExpression code;
    CCodeAssembler a(code);
    // The branch not taken is the undefined instruction: evaluating it fails.
    a.Word(ifInt).Literal<PTD_Logic>(condition);
    // L1 covers the then-branch (8 bytes) and the L2 word; 9 rounds up to 12.
    a.Word(condition ? 12 : 9);
    if (condition)
      a.Literal<PTD_int>(10);
    else
      a.Word(INSTRUCTION_UNDEFINED).Word(0);
    // Read only after the then-branch has run: 5 rounds up to 8 and steps over the two words of
    // the else-branch. With a false condition the first length has already skipped this word. The
    // undefined instruction is padded with a 0 so that both branches take 8 bytes in either case.
    a.Word(condition ? 5 : 8); // L2: 5 bytes step over two words
    if (condition)
      a.Word(INSTRUCTION_UNDEFINED).Word(0);
    else
      a.Literal<PTD_int>(20);
    EXPECT_EQ(RunInt(code), condition ? 10 : 20);
  }
}

TEST(Program, CreateNewVariableThenSetVariableFillsTheSlotAndKeepsItsObject) {
  CCompiledExpression code;
  CCodeAssembler a(code);
  a.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Literal<PTD_int>(0);
  // Creates variable 1 without a value and takes no operand, unlike the creating statement used
  // elsewhere, which is followed by an initial value.
  a.Statement(STATEMENT_EXPRESSION).Word(VoidOperation(PTD_int, NAME_CREATE_NEW_VARIABLE));
  SetVariable(a, PTD_int, 1).Literal<PTD_int>(5);
  // The first assignment meets an empty slot and this one a filled slot. Copying variable 1 into
  // the result variable shows that the later value, 6, holds.
  SetVariable(a, PTD_int, 1).Literal<PTD_int>(6);
  SetVariable(a, PTD_int, 0).ReadVariable(1);
  a.Statement(STATEMENT_END_OF_BLOCK);
  EXPECT_EQ(RunInt(code), 6);
}

TEST(Program, ReadingAnEmptyVariableReportsTheCodePosition) {
  CCompiledExpression code;
  CCodeAssembler a(code);
  a.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Literal<PTD_int>(0);
  a.Statement(STATEMENT_EXPRESSION).Word(VoidOperation(PTD_int, NAME_CREATE_NEW_VARIABLE));
  // The block takes bytes 0 to 11 and the creating statement 12 to 19, so this is 20. The failing
  // read of variable 1 starts at byte 32.
  int failing = a.Offset();
  SetVariable(a, PTD_int, 0).ReadVariable(1);
  a.Statement(STATEMENT_END_OF_BLOCK);
  code.CodePositions.Add({0, u"Начало", 10, 0});
  code.CodePositions.Add({failing, u"Главная", 42, 0});
  // This record, at byte 28, is the nearest one before the failing read but has no number. The
  // error must therefore carry the position and source name of the record at byte 20.
  code.CodePositions.Add({failing + 8, u"Без номера", CCodePosition::NO_POSITION, 0});

  CRecordedError error =
      ExpectInterpreterError([&] { RunInt(code); }, ERR_INTERPRETER_VARIABLE_HASNT_BEEN_INITIALIZED);
  EXPECT_EQ(error.position, 42);
  EXPECT_EQ(Utf8(error.source), "Главная");
  EXPECT_EQ(error.owner, nullptr);
}

TEST(Program, ErrorPositionWalksBackToANumberedRecord) {
  CCompiledExpression code;
  CCodeAssembler(code).Words({0, 0, 0, 0});
  code.CodePositions.Add({4, u"a", CCodePosition::NO_POSITION, 0});
  code.CodePositions.Add({8, u"b", 7, 0});
  code.CodePositions.Add({12, u"c", CCodePosition::NO_POSITION, 0});
  CProgramState state(code);
  Corv::CUnicodeString source;
  EXPECT_EQ(state.GetErrorPosition(source), -1); // before the first record, which has no number
  // The instruction pointer moves by words, so 3 means byte 12. The record there has no number,
  // and the search goes back to the one at byte 8, which gives 7.
  state.ip += 3;
  EXPECT_EQ(state.GetErrorPosition(source), 7);
  EXPECT_EQ(Utf8(source), "b");
  CCodePosition exact;
  EXPECT_TRUE(state.FindCodePosition(exact, 8));
  EXPECT_EQ(exact.Position, 7);
  // FindCodePosition wants a record at exactly the given byte; it does not fall back to the one at
  // 8 as the error look-up does.
  EXPECT_FALSE(state.FindCodePosition(exact, 9));
}

TEST(Program, ErrorInsideABlockLeavesItsVariablesOnTheStack) {
  CCompiledExpression code;
  CCodeAssembler a(code);
  a.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Literal<PTD_int>(0);
  CreateVariable(a, PTD_int).Literal<PTD_int>(1);
  a.Statement(STATEMENT_EXPRESSION).Word(INSTRUCTION_UNDEFINED);
  a.Statement(STATEMENT_END_OF_BLOCK);
  // The state is built outside the callable so that its stacks can still be inspected after the
  // error has been caught.
  CProgramState state(code);
  ExpectInterpreterError([&] { CTypeInterpreter<PTD_int>::EvaluateValue(state); },
                         ERR_INTERPRETER_UNDEFINED_INSTRUCTION);
  // The result variable and the created one remain, as does the block's scope: an error does not
  // unwind the state, so it should not be taken for a fresh one afterwards.
  EXPECT_EQ(state.Variables.GetCount(), 2);
  EXPECT_EQ(state.Scopes.GetSize(), 1);
}

TEST(Program, ResultObjectRulesAreInternalErrors) {
  CCompiledExpression code;
  CCodeAssembler(code).Words({INSTRUCTION_RESULT_VARIABLE_BLOCK, INSTRUCTION_LITERAL, 0, STATEMENT_END_OF_BLOCK});
  {
    CProgramState state(code);
    // An int evaluation needs an object to write to; the Void evaluation below must be given none.
    // Breaking either rule is an internal error, not an interpreter error.
    ExpectInternalError([&] { CTypeInterpreter<PTD_int>::Instance.Evaluate(state, nullptr); },
                        "Shared\\Interpreter\\Interpreter", 63);
  }
  {
    CProgramState state(code);
    CTypifiedObject<PTD_Void> given;
    ExpectInternalError([&] { CTypeInterpreter<PTD_Void>::Instance.Evaluate(state, &given); },
                        "Shared\\Interpreter\\Interpreter", 60);
  }
  {
    CProgramState state(code);
    // Steps over the block word so that evaluation starts at the literal, which checks for its
    // result object itself and reports a different line from the block.
    state.ip += 1;
    ExpectInternalError([&] { CTypeInterpreter<PTD_int>::Instance.Evaluate(state, nullptr); },
                        "Shared\\Interpreter\\Interpreter", 31);
  }
  CCompiledExpression empty;
  ExpectInternalError([&] { CProgramState state(empty); }, "Shared\\Interpreter\\ProgramState", 59);
  CCompiledExpression unflagged = code;
  CCompiledFunctionsTableNode node;
  // The table is assigned directly instead of through BindCompiledTable, and building a state on
  // such code is refused.
  unflagged.CompiledTable = &node;
  ExpectInternalError([&] { CProgramState state(unflagged); }, "Shared\\Interpreter\\ProgramState", 58);
}

// Byte code that names something outside its tables, stack or code.
struct CBadCode {
  const char* what;
  std::vector<Corv::u32> words;
  // Null stands for the case whose message is a fixed text rather than one of the error constants.
  const Corv::CError* error;
};

TEST(Program, BadByteCodeRaisesInterpreterErrors) {
  const Corv::u32 setInt = VoidOperation(PTD_int, NAME_SET_VARIABLE);
  const Corv::u32 createLogic = VoidOperation(PTD_Logic, NAME_CREATE_VARIABLE);
  const Corv::u32 ifInt = CCodeAssembler::InstructionOf(CCodeAssembler::GLOBAL, NAME_IF,
                                                        {PTD_Logic, PTD_int, PTD_int});
  // The words 5, 2, 0 open an int block whose result variable starts as 0; a statement code
  // follows, and 3 ends the block. In the two skip-length cases the condition is chosen so that
  // the bad length is the one used: 0 is false and takes the first length, 1 is true and reaches
  // the second. In the case of another type, a Logic becomes variable 1 and is then read as an
  // int.
  const std::vector<CBadCode> cases = {
      {"instruction 0", {0}, &ERR_INTERPRETER_UNDEFINED_INSTRUCTION},
      {"instruction beyond the table", {100000}, &ERR_INTERPRETER_UNDEFINED_INSTRUCTION},
      {"statement code beyond the table", {5, 2, 0, 9, 3}, &ERR_INTERPRETER_UNDEFINED_INSTRUCTION},
      {"variable index beyond the stack", {1, 3}, &ERR_INTERPRETER_INVALID_BYTE_CODE},
      {"negative variable index", {1, 0xFFFFFFFF}, &ERR_INTERPRETER_INVALID_BYTE_CODE},
      {"set a variable beyond the stack", {5, 2, 0, 0, setInt, 4, 2, 1, 3}, &ERR_INTERPRETER_INVALID_BYTE_CODE},
      {"jump past the code", {5, 2, 0, 4, 4000, 3}, &ERR_INTERPRETER_INVALID_BYTE_CODE},
      {"negative jump", {5, 2, 0, 4, 0x80000000u, 3}, &ERR_INTERPRETER_INVALID_BYTE_CODE},
      {"skip length past the code", {ifInt, 2, 0, 0x7FFFFFF0u, 2, 1, 4, 2, 2}, &ERR_INTERPRETER_INVALID_BYTE_CODE},
      {"negative skip length", {ifInt, 2, 1, 8, 2, 1, 0xFFFFFFF0u, 2, 2}, &ERR_INTERPRETER_INVALID_BYTE_CODE},
      {"literal cut by the code end", {2}, &ERR_INTERPRETER_INVALID_BYTE_CODE},
      {"block without its end code", {5, 2, 0, 1}, &ERR_INTERPRETER_INVALID_BYTE_CODE},
      {"end scope without a scope", {5, 2, 0, 2, 2, 3}, &ERR_INTERPRETER_INVALID_BYTE_CODE},
      {"variable of another type", {5, 2, 0, 0, createLogic, 2, 1, 0, setInt, 0, 1, 1, 3},
       &ERR_INTERPRETER_INVALID_BYTE_CODE},
      {"field of a null object", {4, 0, 2, 0}, &ERR_INTERPRETER_NULL_OBJECT},
      {"method of a null object", {7, 0, 2, 0}, &ERR_INTERPRETER_NULL_OBJECT},
      {"object literal with an address", {4, 0, 2, 1}, &ERR_INTERPRETER_INVALID_BYTE_CODE},
      {"compiled function without a table", {6, 0}, nullptr},
  };
  for (const CBadCode& c : cases) {
    SCOPED_TRACE(c.what);
    CCompiledExpression code;
    for (Corv::u32 w : c.words) code.AppendWord(w);
    // The state is also built inside the callable, so an error raised while building it would be
    // caught as well.
    auto run = [&] { RunInt(code); };
    if (c.error)
      ExpectInterpreterError(run, *c.error);
    else
      ExpectInterpreterError(run, Corv::CUnicodeString(u"С++-эталоны не найдены"));
  }
}

TEST(Program, NestingWithoutEndIsRefused) {
  CCompiledExpression code;
  CCodeAssembler a(code);
  // Each word evaluates the one after it, so this goes 10 levels past the limit before the literal
  // is reached.
  for (int i = 0; i < MAX_EVALUATION_NESTING + 10; ++i) a.Word(INSTRUCTION_SCOPED_EVALUATION);
  a.Literal<PTD_int>(1);
  ExpectInterpreterError([&] { RunInt(code); }, ERR_INTERPRETER_NESTING_TOO_DEEP);
  // The nesting counter lives outside the program state, so it must be back at 0 after an error;
  // otherwise the next evaluation would start with part of its depth used up.
  EXPECT_EQ(EvaluationNesting, 0);
}

void ReturnsSeventeen(CProgramState&, CTypifiedObjectBase* result) {
  // The cast is unchecked, so the function may only be called where an int result is expected, as
  // RunInt does.
  static_cast<CTypifiedObject<PTD_int>*>(result)->Value = 17;
}

TEST(Program, CompiledFunctionIsCalledThroughTheBoundTable) {
  static const TInstructionHandler table[] = {&ReturnsSeventeen};
  CCompiledFunctionsTableNode node;
  // Registers one function under the key. The registry hands out the address of this local node,
  // so the node must be unregistered before the test returns.
  RegisterCompiledFunctionsTable(node, table, 1, 0xC0DE);
  CCompiledExpression code;
  CCodeAssembler(code).Words({INSTRUCTION_CALL_COMPILED_FUNCTION, 0});
  code.BindCompiledTable(FindCompiledFunctionsTable(0xC0DE));
  EXPECT_EQ(RunInt(code), 17);

  CCompiledExpression beyond;
  // The table has a single entry, so index 1 is the first one outside it.
  CCodeAssembler(beyond).Words({INSTRUCTION_CALL_COMPILED_FUNCTION, 1});
  beyond.BindCompiledTable(&node);
  ExpectInterpreterError([&] { RunInt(beyond); }, ERR_INTERPRETER_INVALID_BYTE_CODE);

  // A key nobody registered binds null: only instruction 6 fails.
  code.BindCompiledTable(FindCompiledFunctionsTable(0xBAD));
  ExpectInterpreterError([&] { RunInt(code); }, Corv::CUnicodeString(u"С++-эталоны не найдены"));
  UnregisterCompiledFunctionsTable(node);
}

TEST(Program, LatestCompiledTableWithAKeyHidesTheEarlier) {
  CCompiledFunctionsTableNode first, second;
  RegisterCompiledFunctionsTable(first, nullptr, 0, 7);
  RegisterCompiledFunctionsTable(second, nullptr, 0, 7);
  // Both nodes have key 7 and the newer one wins. Removing it brings the older one back, so a
  // look-up after the last removal gives null.
  EXPECT_EQ(FindCompiledFunctionsTable(7), &second);
  UnregisterCompiledFunctionsTable(second);
  EXPECT_EQ(FindCompiledFunctionsTable(7), &first);
  UnregisterCompiledFunctionsTable(first);
  EXPECT_EQ(FindCompiledFunctionsTable(7), nullptr);
}

} // namespace
