#include "Shared/Interpreter/Interpreter.h"

#include "Shared/Interpreter/GenericInstructions.h"
#include "Shared/Interpreter/TypeDescription.h"

#include <memory>

namespace {

constexpr char SOURCE[] = "Shared\\Interpreter\\Interpreter";

constinit CPredefinedTypeInterpreter* const TypeInterpreters[PREDEFINED_TYPES_COUNT] = {
#define SCRIPTOR_TYPE_INTERPRETER(id, code, value, language, def) &CTypeInterpreter<id>::Instance,
    SCRIPTOR_PREDEFINED_TYPES(SCRIPTOR_TYPE_INTERPRETER)
#undef SCRIPTOR_TYPE_INTERPRETER
};

template <int N> void InstallGenericInstructions() {
  CTypeInterpreter<N>::Instance.InstallGenericInstructions(
      &LiteralInstruction<N>, &ScopedEvaluationInstruction<N>, &ResultVariableBlockInstruction<N>);
}

} // namespace

CPredefinedTypeInterpreter::~CPredefinedTypeInterpreter() { instructions_.Clear(); }

void CPredefinedTypeInterpreter::InstallGenericInstructions(TInstructionHandler literal,
                                                            TInstructionHandler scopedEvaluation,
                                                            TInstructionHandler resultVariableBlock) {
  const TInstructionHandler generic[GENERIC_INSTRUCTIONS_COUNT] = {
      &UndefinedInstruction, &ReadVariableInstruction,         literal,
      scopedEvaluation,      &GetFieldInstruction,             resultVariableBlock,
      &CallCompiledFunctionInstruction, &CallMethodInstruction,
  };
  try {
    for (int i = 0; i < static_cast<int>(GENERIC_INSTRUCTIONS_COUNT); ++i)
      if (AppendInstruction(generic[i]) != i) CORV_INTERNAL_ERROR(SOURCE, 39);
  } catch (...) {
    instructions_.Clear();
    throw;
  }
}

void CPredefinedTypeInterpreter::EvaluateAnnotated(CProgramState& state, CTypifiedObjectBase* result) const {
  try {
    Evaluate(state, result);
  } catch (CInterpreterError* error) {
    // The error lives outside every scope's heap; so must what it records.
    Corv::CMemoryManagerSwitcher switcher(Corv::DefaultManager());
    error->Owner = state.Owner;
    error->Position = state.GetErrorPosition(error->SourceName);
    throw;
  }
}

const CPredefinedTypeInterpreter* GetTypeInterpreter(int typeId) {
  return IsPredefinedTypeId(typeId) ? TypeInterpreters[typeId] : nullptr;
}

void RegisterTypeInterpreters() {
#define SCRIPTOR_INSTALL(id, code, value, language, def) InstallGenericInstructions<id>();
  SCRIPTOR_PREDEFINED_TYPES(SCRIPTOR_INSTALL)
#undef SCRIPTOR_INSTALL
}

void UnregisterTypeInterpreters() {
  for (int id = PREDEFINED_TYPES_COUNT - 1; id >= 0; --id) TypeInterpreters[id]->ReleaseInstructions();
}

void UndefinedInstruction(CProgramState&, CTypifiedObjectBase*) {
  ThrowInterpreterError(ERR_INTERPRETER_UNDEFINED_INSTRUCTION);
}

void ReadVariableInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  Corv::i32 k = state.ReadInt();
  if (!result) CORV_INTERNAL_ERROR(SOURCE, 96);
  result->Assign(state.Variables.GetVariable(k));
}

void GetFieldInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  Corv::i32 k = state.ReadInt();
  CExtendableBase* object = GenericInstructions::EvaluateObject(state);
  if (!result) CORV_INTERNAL_ERROR(SOURCE, 58);
  object->GetField(k, result);
}

void CallCompiledFunctionInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  Corv::i32 k = state.ReadInt();
  state.GetCompiledFunction(k)(state, result);
}

namespace {
// Owns the argument values of a method call.
class CArgumentValues {
public:
  ~CArgumentValues() {
    for (CTypifiedObjectBase* value : values) delete value;
  }
  Corv::CArray<CTypifiedObjectBase*> values;
};
} // namespace

void CallMethodInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  Corv::i32 m = state.ReadInt();
  CExtendableBase* object = GenericInstructions::EvaluateObject(state);
  Corv::CArray<int> parameterTypes;
  object->GetMethodParameters(m, parameterTypes);
  CArgumentValues arguments;
  arguments.values.Reserve(parameterTypes.GetSize());
  for (int i = parameterTypes.GetSize() - 1; i >= 0; --i) {
    const CPredefinedTypeInterpreter* interpreter = GetTypeInterpreter(parameterTypes[i]);
    if (!interpreter) ThrowInvalidByteCode();
    arguments.values.Add(nullptr);
    arguments.values.Last() = interpreter->CreateValue();
    interpreter->EvaluateAnnotated(state, arguments.values.Last());
  }
  if (!result) CORV_INTERNAL_ERROR(SOURCE, 81);
  object->CallMethod(m, arguments.values, result);
}

void CreateNewVariableInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  if (result) CORV_INTERNAL_ERROR(SOURCE, 102);
  state.Variables.AddEmpty();
}

void ConditionalInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  if (!result) CORV_INTERNAL_ERROR(SOURCE, 109);
  const CPredefinedTypeInterpreter* branches = result->GetTypeInterpreter();
  if (CTypeInterpreter<PTD_Logic>::EvaluateValue(state)) {
    state.ReadWord();
    branches->Evaluate(state, result);
    SkipLengthPrefixedOperand(state);
  } else {
    SkipLengthPrefixedOperand(state);
    branches->Evaluate(state, result);
  }
}
