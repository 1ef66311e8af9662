// Dispatch speed: a program of 10,000 instructions that adds up integers.
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "support/CodeAssembler.h"

#include <benchmark/benchmark.h>

namespace {

// "+" of two int operands, first operand first.
void AddInt(CProgramState& state, CTypifiedObjectBase* result) {
  // Each call consumes the next operand from the program, so the order of the two calls decides
  // which operand is which. They are separate statements because C++ doesn't fix the order in
  // which the operands of + are evaluated.
  Corv::i32 a = CTypeInterpreter<PTD_int>::EvaluateValue(state);
  Corv::i32 b = CTypeInterpreter<PTD_int>::EvaluateValue(state);
  // The cast is unchecked and relies on the description registered for this function giving
  // PTD_int as its result type.
  static_cast<CTypifiedObject<PTD_int>*>(result)->Value = a + b;
}

// Plus keeps a pointer to this array and is itself handed to the registry, so both have static
// storage and don't vanish when LoadInterpreter returns.
CPredefinedFunctionArgument PlusArguments[2];
CPredefinedFunctionDescription Plus;
constexpr int STATEMENTS = 2500; // four instructions each

void LoadInterpreter() {
  // The benchmark library may call the benchmark function several times while it settles on an
  // iteration count, but the registration must happen once per process.
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  RegisterInterpreterMessages();
  RegisterTypeInterpreters();
  RegisterGenericOperations();
  PlusArguments[0] = {PredefinedTypesTable[PTD_int], nullptr};
  PlusArguments[1] = {PredefinedTypesTable[PTD_int], nullptr};
  Plus.Id = 1700;
  // The lookup in BM_ArithmeticProgram uses the same operator name and two int arguments; the two
  // must stay in step.
  Plus.Name = OperatorName(-43);
  Plus.ResultType = PredefinedTypesTable[PTD_int];
  Plus.Flags = FUNCTION_FLAG_SOURCE_ORDER;
  Plus.ArgumentCount = 2;
  Plus.Arguments = PlusArguments;
  RegisterPredefinedFunction(Plus, &AddInt, PredefinedGlobalFunctions);
  InitBuiltInInstructions();
}

void BM_ArithmeticProgram(benchmark::State& run) {
  LoadInterpreter();
  CCompiledExpression code;
  Support::CCodeAssembler a(code);
  const Corv::u32 setInt = Support::CCodeAssembler::InstructionOf(PTD_int, NAME_SET_VARIABLE);
  const Corv::u32 plus = Support::CCodeAssembler::InstructionOf(Support::CCodeAssembler::GLOBAL,
                                                                OperatorName(-43), {PTD_int, PTD_int});
  // var0 = 0; 2500 times: var0 = var0 + 1.
  a.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Literal<PTD_int>(0);
  // Each pass appends four instructions: set variable, plus, read variable and the literal.
  // Operators precede their operands, so the statement reads as set(0, plus(var0, 1)).
  for (int i = 0; i < STATEMENTS; ++i)
    a.Statement(STATEMENT_EXPRESSION).Words({setInt, 0, plus}).ReadVariable(0).Literal<PTD_int>(1);
  a.Statement(STATEMENT_END_OF_BLOCK);

  // The program is assembled once, outside the timed loop. Each iteration needs a fresh state,
  // since running the program uses up the old one's position.
  for (auto _ : run) {
    CProgramState state(code);
    Corv::i32 sum = CTypeInterpreter<PTD_int>::EvaluateValue(state);
    // The block yields variable 0, which ends at 2500 after as many additions of 1, so a broken
    // dispatch can't pass as a fast one.
    if (sum != STATEMENTS) run.SkipWithError("wrong sum");
    benchmark::DoNotOptimize(sum);
  }
  // Counts the instructions of the repeated statements, 4 * 2500 = 10,000 per iteration, and
  // leaves out the few that open and close the block.
  run.SetItemsProcessed(run.iterations() * 4 * STATEMENTS);
}
BENCHMARK(BM_ArithmeticProgram);

} // namespace
