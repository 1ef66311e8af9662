// User functions of a description: typed parameters, a result type and a
// body of byte code, registered process-wide by id while their program is
// loaded, and called through "@UserFunctionThunk".
#pragma once

#include "Shared/Interpreter/CompiledExpression.h"
#include "corvel/Containers.h"
#include "corvel/String.h"

class CPredefinedTypeDescription;

struct CUserFunctionParameter {
  const CPredefinedTypeDescription* Type = nullptr;
  // Not archived.
  Corv::CUnicodeString Name;
  // Set: the parameter takes the caller's variable of the same index; clear:
  // the caller passes an argument expression.
  bool FromCaller = false;
};

class CUserFunctionDescription {
public:
  explicit CUserFunctionDescription(Corv::CUnicodeString moduleName);
  CUserFunctionDescription(const CUserFunctionDescription&) = delete;
  CUserFunctionDescription& operator=(const CUserFunctionDescription&) = delete;
  // Leaves the registry when it is the function registered under its id.
  virtual ~CUserFunctionDescription();

  // Load reads the record and registers the function.
  virtual void Serialize(Corv::CArchive& archive);
  // Reads the record without registering it, for readers that first check
  // the id against the functions already registered.
  void ReadRecord(Corv::CArchive& archive);

  Corv::CArray<CUserFunctionParameter> Parameters;
  CCompiledExpression Body;
  Corv::CUnicodeString Name;
  Corv::i32 Id = 0;
  const CPredefinedTypeDescription* ResultType = nullptr;
  Corv::CUnicodeString ModuleName;
};

// Registers a function under its id; an id already registered is an
// internal error.
void RegisterUserFunction(CUserFunctionDescription& function);
// The function registered under id, or null.
CUserFunctionDescription* FindUserFunction(Corv::i32 id);

// A program with the user functions it calls.
class CCompiledProgram {
public:
  explicit CCompiledProgram(Corv::CUnicodeString moduleName = {}) : ModuleName(std::move(moduleName)) {}
  CCompiledProgram(const CCompiledProgram&) = delete;
  CCompiledProgram& operator=(const CCompiledProgram&) = delete;
  ~CCompiledProgram() { DeleteFunctions(); }

  void DeleteFunctions();
  // Binds a compiled-function table (or null) to the program and every body.
  void BindCompiledTable(const CCompiledFunctionsTableNode* node);

  CCompiledExpression Program;
  Corv::CArray<CUserFunctionDescription*> Functions;
  Corv::CUnicodeString ModuleName;
};

// The archive of a program: its code, the count of functions, each function.
void SerializeUserFunctions(CCompiledProgram& program, Corv::CArchive& archive);

// The implementation of "@UserFunctionThunk": the function id, then the
// arguments of the unflagged parameters in parameter order.
void CallUserFunctionInstruction(CProgramState& state, CTypifiedObjectBase* result);
