// The type interpreters of the 74 predefined types: one static singleton per
// type with its instruction table, and the evaluation of operands through it.
//
// An expression of type N is one code word, an index into N's instruction
// table, followed by that instruction's operands. Entries 0..7 of every table
// are the generic instructions; the built-in operations whose result type is N
// follow from 8 on, appended once by the numbering of the built-ins.
#pragma once

#include "Shared/Interpreter/InstructionHandler.h"
#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/Interpreter/ProgramState.h"
#include "Shared/Interpreter/TypifiedObject.h"
#include "corvel/Containers.h"

// Names of the internal operations, shared by their descriptors.
inline constexpr char16_t NAME_ADAPTER[] = u"@adapter";
inline constexpr char16_t NAME_RESULT[] = u"@result";
inline constexpr char16_t NAME_DEFAULT_VALUE[] = u"@defaultValue";
inline constexpr char16_t NAME_IF[] = u"@if";
inline constexpr char16_t NAME_USER_FUNCTION_THUNK[] = u"@UserFunctionThunk";
inline constexpr char16_t NAME_CREATE_VARIABLE[] = u"@createVariable";
inline constexpr char16_t NAME_CREATE_DYNAMIC_FIELD[] = u"@createDynamicField";
inline constexpr char16_t NAME_CREATE_NEW_VARIABLE[] = u"@createNewVariable";
inline constexpr char16_t NAME_SET_DYNAMIC_FIELD[] = u"@setDynamicField";
inline constexpr char16_t NAME_SET_VARIABLE[] = u"@setVariable";
inline constexpr char16_t NAME_CONVERT_TO_CPP_STRING[] = u"@convertToCPPString";

// Messages of the built-ins that reject undefined values (Windows-1251 texts):
// "Неопределённый отрезок", "Неопределённая точка", "Неопределённый прямоугольник".
inline constexpr char UNDEFINED_SEGMENT_MESSAGE[] =
    "\xCD\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xB8\xED\xED\xFB\xE9 \xEE\xF2\xF0\xE5\xE7\xEE\xEA";
inline constexpr char UNDEFINED_POINT_MESSAGE[] =
    "\xCD\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xB8\xED\xED\xE0\xFF \xF2\xEE\xF7\xEA\xE0";
inline constexpr char UNDEFINED_RECT_MESSAGE[] =
    "\xCD\xE5\xEE\xEF\xF0\xE5\xE4\xE5\xEB\xB8\xED\xED\xFB\xE9 \xEF\xF0\xFF\xEC\xEE\xF3\xE3\xEE\xEB\xFC\xED\xE8\xEA";
// "Этот метод требует составного элемента": the difference features of two
// hypotheses that are not compound stroke hypotheses.
inline constexpr char COMPOUND_ELEMENT_REQUIRED_MESSAGE[] =
    "\xDD\xF2\xEE\xF2 \xEC\xE5\xF2\xEE\xE4 "
    "\xF2\xF0\xE5\xE1\xF3\xE5\xF2 \xF1\xEE\xF1\xF2\xE0\xE2\xED\xEE\xE3\xEE \xFD\xEB\xE5\xEC\xE5\xED\xF2\xE0";
// The name character set shared with these constants is NAME_CHARACTERS
// (Shared/UnSup/NameTable.h), from which the name table folds.

// The generic instructions at their fixed numbers.
enum TGenericInstruction : Corv::u32 {
  INSTRUCTION_UNDEFINED = 0,
  INSTRUCTION_READ_VARIABLE = 1,
  INSTRUCTION_LITERAL = 2,
  INSTRUCTION_SCOPED_EVALUATION = 3,
  INSTRUCTION_OBJECT_FIELD = 4,
  INSTRUCTION_RESULT_VARIABLE_BLOCK = 5,
  INSTRUCTION_CALL_COMPILED_FUNCTION = 6,
  INSTRUCTION_CALL_OBJECT_METHOD = 7,
  GENERIC_INSTRUCTIONS_COUNT = 8,
};

// Evaluations nested deeper than this are refused (the native stack would
// run out first on byte code that nests without end).
inline constexpr int MAX_EVALUATION_NESTING = 1000;
inline constinit int EvaluationNesting = 0;

class CEvaluationNesting {
public:
  CEvaluationNesting() {
    if (EvaluationNesting >= MAX_EVALUATION_NESTING) ThrowInterpreterError(ERR_INTERPRETER_NESTING_TOO_DEEP);
    ++EvaluationNesting;
  }
  ~CEvaluationNesting() { --EvaluationNesting; }
  CEvaluationNesting(const CEvaluationNesting&) = delete;
  CEvaluationNesting& operator=(const CEvaluationNesting&) = delete;
};

// The base of the 74 type interpreters.
class CPredefinedTypeInterpreter {
public:
  using TDestroyValue = void (*)(void* place);
  using TConstructValue = void (*)(void* place);
  using TCopyValue = void (*)(void* place, const void* source);

  constexpr CPredefinedTypeInterpreter(int typeId, TDestroyValue destroy, TConstructValue construct,
                                       TCopyValue copy, int valueSize)
      : typeId_(typeId), destroyValue_(destroy), constructValue_(construct), copyValue_(copy),
        valueSize_(valueSize) {}
  CPredefinedTypeInterpreter(const CPredefinedTypeInterpreter&) = delete;
  CPredefinedTypeInterpreter& operator=(const CPredefinedTypeInterpreter&) = delete;
  // Releases the instruction table.
  virtual ~CPredefinedTypeInterpreter();
  // A new typed value of the type holding its start value; the caller owns it.
  virtual CTypifiedObjectBase* CreateValue() const = 0;

  int GetTypeId() const { return typeId_; }
  // The native size of one value in memory, for code that handles values in
  // place with the raw routines (the type description holds the stored size).
  int GetValueSize() const { return valueSize_; }
  TDestroyValue GetDestroyValue() const { return destroyValue_; }
  TConstructValue GetConstructValue() const { return constructValue_; }
  TCopyValue GetCopyValue() const { return copyValue_; }

  const Corv::CArray<TInstructionHandler>& GetInstructions() const { return instructions_; }
  int GetInstructionCount() const { return instructions_.GetSize(); }
  // Handler k; an index outside the table is the undefined instruction.
  TInstructionHandler GetInstruction(Corv::u32 k) const {
    if (k >= static_cast<Corv::u32>(instructions_.GetSize()))
      ThrowInterpreterError(ERR_INTERPRETER_UNDEFINED_INSTRUCTION);
    return instructions_[static_cast<int>(k)];
  }
  // Appends a handler; returns its instruction number.
  int AppendInstruction(TInstructionHandler handler) { return instructions_.Add(handler); }
  // Puts the eight generic instructions into the (empty) table.
  void InstallGenericInstructions(TInstructionHandler literal, TInstructionHandler scopedEvaluation,
                                  TInstructionHandler resultVariableBlock);
  // Empties the table and releases its buffer (at unload).
  void ReleaseInstructions() { instructions_.Clear(); }

  // Reads the instruction index at ip and runs that handler into result.
  void Evaluate(CProgramState& state, CTypifiedObjectBase* result) const {
    TInstructionHandler handler = GetInstruction(state.ReadWord());
    CEvaluationNesting nesting;
    handler(state, result);
  }
  // The same; a CInterpreterError passing through records the state's owner
  // and the error position of the current ip.
  void EvaluateAnnotated(CProgramState& state, CTypifiedObjectBase* result) const;

private:
  int typeId_;
  TDestroyValue destroyValue_;
  TConstructValue constructValue_;
  TCopyValue copyValue_;
  int valueSize_;
  Corv::CArray<TInstructionHandler> instructions_;
};

// The type interpreter of predefined type N: a static singleton.
template <int N> class CTypeInterpreter final : public CPredefinedTypeInterpreter {
public:
  using TValue = TPredefinedValue<N>;
  using TRaw = CRawValueOperations<typename CRawRepresentation<N>::Type>;

  constexpr CTypeInterpreter()
      : CPredefinedTypeInterpreter(N, &TRaw::Destroy, &TRaw::Construct, &TRaw::Copy,
                                   static_cast<int>(sizeof(TValue))) {}

  CTypifiedObjectBase* CreateValue() const override { return new CTypifiedObject<N>(); }

  // Evaluates the next operand of type N and returns its plain value.
  static TValue EvaluateValue(CProgramState& state) {
    CTypifiedObject<N> temporary;
    Instance.Evaluate(state, &temporary);
    return temporary.Value;
  }
  // Field k of a script object as a value of type N (for compiled functions).
  static TValue GetTypifiedField(CExtendableBase& object, int k) {
    CTypifiedObject<N> temporary;
    object.GetField(k, &temporary);
    return temporary.Value;
  }

  static CTypeInterpreter Instance;
};

template <int N> constinit CTypeInterpreter<N> CTypeInterpreter<N>::Instance{};

template <int N> const CPredefinedTypeInterpreter* CTypifiedObject<N>::GetTypeInterpreter() const {
  return &CTypeInterpreter<N>::Instance;
}

// The interpreter of a type id (null outside 0..73).
const CPredefinedTypeInterpreter* GetTypeInterpreter(int typeId);

// A typed value of type N, or null when the value is of another type.
template <int N> CTypifiedObject<N>* AsTypified(CTypifiedObjectBase* value) {
  return value && value->GetTypeInterpreter() == &CTypeInterpreter<N>::Instance
             ? static_cast<CTypifiedObject<N>*>(value)
             : nullptr;
}

// Puts the eight generic instructions into every table (at load), and
// empties the tables again (at unload, in reverse type order).
void RegisterTypeInterpreters();
void UnregisterTypeInterpreters();

// Steps over a length-prefixed operand: the length word L and L bytes
// rounded up to a multiple of 4.
inline void SkipLengthPrefixedOperand(CProgramState& state) { state.SkipBytes(state.ReadInt()); }

// Generic instructions shared by all types.
void UndefinedInstruction(CProgramState& state, CTypifiedObjectBase* result);
void ReadVariableInstruction(CProgramState& state, CTypifiedObjectBase* result);
void GetFieldInstruction(CProgramState& state, CTypifiedObjectBase* result);
void CallCompiledFunctionInstruction(CProgramState& state, CTypifiedObjectBase* result);
void CallMethodInstruction(CProgramState& state, CTypifiedObjectBase* result);
// "@createNewVariable" of every type and "@if" of every type but Void.
void CreateNewVariableInstruction(CProgramState& state, CTypifiedObjectBase* result);
void ConditionalInstruction(CProgramState& state, CTypifiedObjectBase* result);
