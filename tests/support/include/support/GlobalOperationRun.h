// Runs global built-in operations as byte code: an environment with the
// global operations registered and numbered, the assembly of a call over
// literal operands in the stream order its descriptor's flags give, and the
// outcome of evaluating it (value or error text, and where the ip ended).
// Header-only: a test program that uses it links the global operations.
#pragma once

#include "Shared/Interpreter/PredefinedFunctions.h"
#include "Shared/UnSup/NameTable.h"
#include "Shared/Interpreter/tests/TestHelpers.h"
#include "support/CodeAssembler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

void RegisterGlobalOperations();

namespace Support {

// The registries as the module's load leaves them, global operations numbered.
class CGlobalOperationsEnvironment : public CInterpreterEnvironment {
public:
  void SetUp() override {
    CInterpreterEnvironment::SetUp();
    RegisterGlobalOperations();
    InitBuiltInInstructions();
  }
};

// The name of operator code c ('+', or 0x10000 plus a token number).
inline TNameRef Operator(Corv::i32 c) { return OperatorName(-c); }
inline constexpr Corv::i32 OP_AND = 0x1000B, OP_OR = 0x1000C, OP_NOT = 0x1000D, OP_EQ = 0x1000E,
                           OP_NE = 0x1000F, OP_LE = 0x10010, OP_GE = 0x10011;

// The global descriptor with that result type, name and argument types;
// fails the test and gives null when there is none.
inline const CPredefinedFunctionDescription* FindGlobal(int result, TNameRef name, std::initializer_list<int> types) {
  InitBuiltInInstructions();
  for (int i = 0; i < PredefinedGlobalFunctions.GetSize(); ++i) {
    const CPredefinedFunctionDescription* d = PredefinedGlobalFunctions[i];
    bool same = IsOperatorName(d->Name) || IsOperatorName(name) ? d->Name == name : CompareNames(d->Name, name);
    if (!same || d->ResultType->Id != result || d->ArgumentCount != static_cast<int>(types.size())) continue;
    int a = 0;
    for (int type : types) same &= d->Arguments[a++].Type->Id == type;
    if (same) return d;
  }
  ADD_FAILURE() << "no global operation of that result, name and arguments";
  return nullptr;
}
// Its instruction number in the result type's table.
inline Corv::u32 GlobalInstruction(int result, TNameRef name, std::initializer_list<int> types) {
  const CPredefinedFunctionDescription* d = FindGlobal(result, name, types);
  return d ? static_cast<Corv::u32>(d->Instruction.InstructionNumber) : 0;
}

// Appends the call of the global operation (result R) over literal operands
// of Types, in source order when its flag bit 0 is set, last first otherwise.
template <int R, int... Types>
void AssembleCall(CCodeAssembler& a, TNameRef name, const TPredefinedValue<Types>&... values) {
  const CPredefinedFunctionDescription* d = FindGlobal(R, name, {Types...});
  if (!d) return;
  a.Word(static_cast<Corv::u32>(d->Instruction.InstructionNumber));
  std::tuple<const TPredefinedValue<Types>&...> operands(values...);
  constexpr std::size_t n = sizeof...(Types);
  constexpr int ids[n + 1] = {Types..., 0};
  bool sourceOrder = (d->Flags & FUNCTION_FLAG_SOURCE_ORDER) != 0;
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    [[maybe_unused]] auto one = [&]<std::size_t K>(std::integral_constant<std::size_t, K>) {
      a.Literal<ids[K]>(std::get<K>(operands));
    };
    if (sourceOrder)
      (one(std::integral_constant<std::size_t, I>{}), ...);
    else
      (one(std::integral_constant<std::size_t, n - 1 - I>{}), ...);
  }(std::make_index_sequence<n>{});
}

// What evaluating the code as a value of type R gave.
template <int R> struct COutcome {
  std::optional<TPredefinedValue<R>> value;
  std::string error; // UTF-8, empty without an error
  int offset = -1;   // byte offset of the ip afterwards
  int length = 0;    // length of the code
};

// Evaluates the code of a started run from the state's ip.
template <int R> COutcome<R> EvaluateStarted(CAssembledRun& run) {
  COutcome<R> outcome;
  CProgramState& state = *run.state;
  try {
    outcome.value = CTypeInterpreter<R>::EvaluateValue(state);
  } catch (CInterpreterError* e) {
    outcome.error = InterpreterTests::Utf8(e->Message);
    e->Delete();
  }
  outcome.offset = run.Offset();
  outcome.length = run.code.GetCodeLength();
  return outcome;
}
template <int R> COutcome<R> Evaluate(CAssembledRun& run) {
  run.Start();
  return EvaluateStarted<R>(run);
}

// Evaluates the call of the global operation (result R) of two operands of
// type N given as variables 0 and 1 of the program (values that have no
// literal form, such as contour pixels on a contour).
template <int R, int N>
COutcome<R> CallOnVariables(TNameRef name, const TPredefinedValue<N>& first, const TPredefinedValue<N>& second) {
  CAssembledRun run;
  const CPredefinedFunctionDescription* d = FindGlobal(R, name, {N, N});
  if (!d) return {};
  bool sourceOrder = (d->Flags & FUNCTION_FLAG_SOURCE_ORDER) != 0;
  run.assembler.Word(static_cast<Corv::u32>(d->Instruction.InstructionNumber))
      .ReadVariable(sourceOrder ? 0 : 1)
      .ReadVariable(sourceOrder ? 1 : 0);
  CProgramState& state = run.Start();
  state.Variables.Push(CTypifiedObject<N>(first));
  state.Variables.Push(CTypifiedObject<N>(second));
  return EvaluateStarted<R>(run);
}

// Evaluates the call of name over the literal operands as type R.
template <int R, int... Types> COutcome<R> Call(TNameRef name, const TPredefinedValue<Types>&... values) {
  CAssembledRun run;
  AssembleCall<R, Types...>(run.assembler, name, values...);
  return Evaluate<R>(run);
}

// Expects the value, with the ip behind the call.
template <int R>
void ExpectValue(const COutcome<R>& outcome, const TPredefinedValue<R>& expected) {
  EXPECT_EQ(outcome.error, "");
  ASSERT_TRUE(outcome.value.has_value());
  EXPECT_EQ(*outcome.value, expected);
  EXPECT_EQ(outcome.offset, outcome.length);
}
// Expects the error with that text (UTF-8).
template <int R> void ExpectError(const COutcome<R>& outcome, const std::string& text) {
  EXPECT_FALSE(outcome.value.has_value());
  EXPECT_EQ(outcome.error, text);
}

} // namespace Support
