// The generic instructions that differ per type: the literal, the scoped
// evaluation and the block with result variable (entries 2, 3 and 5 of every
// instruction table), and the variable and dynamic-field instructions
// ("@createVariable", "@setVariable", "@createDynamicField",
// "@setDynamicField"), one instance per predefined type N.
#pragma once

#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/Literals.h"
#include "Shared/Interpreter/TypeDescription.h"

namespace GenericInstructions {

inline constexpr char SOURCE[] = "Shared\\Interpreter\\Interpreter";

inline CExtendableBase* EvaluateObject(CProgramState& state) {
  CExtendableBase* object = CTypeInterpreter<PTD_P_CExtendableBase>::EvaluateValue(state);
  if (!object) ThrowInterpreterError(ERR_INTERPRETER_NULL_OBJECT);
  return object;
}

} // namespace GenericInstructions

// Instruction 2: a constant of type N in the code stream.
template <int N> void LiteralInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  if (!result) CORV_INTERNAL_ERROR(GenericInstructions::SOURCE, 31);
  TPredefinedValue<N> value{};
  ReadLiteral(state, value);
  static_cast<CTypifiedObject<N>*>(result)->Value = value;
}

// Instruction 3: one expression of type N; the variables it creates are
// deleted once its value is copied.
template <int N> void ScopedEvaluationInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  if (!result) CORV_INTERNAL_ERROR(GenericInstructions::SOURCE, 42);
  int count = state.Variables.GetCount();
  CTypifiedObject<N> temporary;
  CTypeInterpreter<N>::Instance.Evaluate(state, &temporary);
  result->Assign(temporary);
  state.Variables.Truncate(count);
}

// Instruction 5: a result variable of type N starting at the next
// expression's value, then a statement list; yields the variable's value.
// The variable stays until an enclosing scope ends.
template <int N> void ResultVariableBlockInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  int k;
  {
    CTypifiedObject<N> initial;
    CTypeInterpreter<N>::Instance.Evaluate(state, &initial);
    k = state.Variables.Push(initial);
  }
  ExecuteStatementBlock(state);
  if constexpr (N == PTD_Void) {
    if (result) CORV_INTERNAL_ERROR(GenericInstructions::SOURCE, 60);
  } else {
    if (!result) CORV_INTERNAL_ERROR(GenericInstructions::SOURCE, 63);
    result->Assign(state.Variables.GetVariable(k));
  }
}

// "@createVariable": pushes a new variable holding the operand's value.
template <int N> void CreateVariableInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  if (result) CORV_INTERNAL_ERROR(GenericInstructions::SOURCE, 107);
  CTypifiedObject<N> value;
  CTypeInterpreter<N>::Instance.Evaluate(state, &value);
  state.Variables.Push(value);
}

// "@setVariable": assigns variable k, or fills it when it is empty.
template <int N> void SetVariableInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  if (result) CORV_INTERNAL_ERROR(GenericInstructions::SOURCE, 91);
  Corv::i32 k = state.ReadInt();
  CTypifiedObject<N> value;
  CTypeInterpreter<N>::Instance.Evaluate(state, &value);
  state.Variables.SetField(k, value);
}

// "@createDynamicField": gives a script object a new field of type N.
template <int N> void CreateDynamicFieldInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  if (result) CORV_INTERNAL_ERROR(GenericInstructions::SOURCE, 71);
  CExtendableBase* object = GenericInstructions::EvaluateObject(state);
  object->AddField(GetPredefinedTypeDescription(N));
}

// "@setDynamicField": sets field k of a script object.
template <int N> void SetDynamicFieldInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  if (result) CORV_INTERNAL_ERROR(GenericInstructions::SOURCE, 79);
  Corv::i32 k = state.ReadInt();
  CExtendableBase* object = GenericInstructions::EvaluateObject(state);
  CTypifiedObject<N> value;
  CTypeInterpreter<N>::Instance.Evaluate(state, &value);
  object->SetField(k, value);
}
