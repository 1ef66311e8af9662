/*
 * Keeps the process-wide map from id to user function, archives functions with their programs and
 * runs the call instruction. Loading a function reads its record and then enters it in the map,
 * and its destructor takes it out again, so the map holds plain pointers and owns nothing. A call
 * reads an id from the caller's byte code, finds the function, fills a fresh program state with
 * one variable per parameter and evaluates the body there into the caller's result.
 */
#include "Shared/Interpreter/UserFunctionDescription.h"

#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "corvel/Archive.h"

#include <memory>

namespace {

constexpr char SOURCE[] = "Shared\\Interpreter\\UserFunctionDescription";

// Id -> function; changed only under the default memory manager.
Corv::CHashMap<Corv::i32, CUserFunctionDescription*>& UserFunctions() {
  static Corv::CHashMap<Corv::i32, CUserFunctionDescription*> functions(31);
  return functions;
}

// Archives a type by its name. The pointer is passed by reference because storing reads it and
// loading replaces it.
void SerializeType(Corv::CArchive& archive, const CPredefinedTypeDescription*& type) {
  if (archive.IsStoring()) {
    if (!type) CORV_INTERNAL_ERROR(SOURCE, 33);
    archive.WriteUnicodeString(type->GetName());
    return;
  }
  Corv::CUnicodeString name = archive.ReadUnicodeString();
  type = FindPredefinedType(name.c_str());
  // The name comes from a pattern file: an unknown one is a damaged archive.
  if (!type) archive.Fail("unknown type name");
}

// Owns the arguments being built for a call until they are pushed.
struct CArgument {
  // Runs when evaluating the argument throws, and also after a normal push, because Push stores a
  // clone and leaves this value with its owner.
  ~CArgument() { delete value; }
  CTypifiedObjectBase* value = nullptr;
};

} // namespace

CUserFunctionDescription::CUserFunctionDescription(Corv::CUnicodeString moduleName)
    : ModuleName(std::move(moduleName)) {}

CUserFunctionDescription::~CUserFunctionDescription() {
  auto& functions = UserFunctions();
  auto found = functions.find(Id);
  // The pointer comparison matters for a function that was read but not registered: if it carries
  // id 7 while another function is registered under 7, destroying it must leave the other's entry
  // alone.
  if (found != functions.end() && found->second == this) {
    // The entry was allocated under the default manager in RegisterUserFunction, so it is erased
    // under that manager too.
    Corv::CMemoryManagerSwitcher switcher(Corv::DefaultManager());
    functions.erase(found);
  }
}

void CUserFunctionDescription::Serialize(Corv::CArchive& archive) {
  if (archive.IsStoring()) {
    // The order of writes is the archive format and must match ReadRecord step by step: count,
    // type and flag of each parameter, body, name, id, result type.
    archive.WriteValue<Corv::i32>(Parameters.GetSize());
    for (CUserFunctionParameter& parameter : Parameters) {
      SerializeType(archive, parameter.Type);
      archive.WriteValue<Corv::u8>(parameter.FromCaller ? 1 : 0);
    }
    Body.Serialize(archive);
    archive.WriteUnicodeString(Name);
    archive.WriteValue<Corv::i32>(Id);
    SerializeType(archive, ResultType);
    return;
  }
  ReadRecord(archive);
  // Registration comes last because the id is known only once the record has been read.
  RegisterUserFunction(*this);
}

void CUserFunctionDescription::ReadRecord(Corv::CArchive& archive) {
  Corv::i32 count = archive.ReadValue<Corv::i32>();
  if (count < 0) archive.Fail("negative parameter count");
  // Reading replaces earlier parameters instead of appending to them.
  Parameters.RemoveAll();
  for (Corv::i32 i = 0; i < count; ++i) {
    CUserFunctionParameter parameter;
    SerializeType(archive, parameter.Type);
    Corv::u8 flag = archive.ReadValue<Corv::u8>();
    // Storing writes just 0 or 1, so a larger byte means a damaged archive.
    if (flag > 1) archive.Fail("parameter flag");
    parameter.FromCaller = flag == 1;
    Parameters.Add(std::move(parameter));
  }
  Body.Serialize(archive);
  Name = archive.ReadUnicodeString();
  // The destructor looks up the registry entry by this id, so it must not change while the
  // function is registered.
  Id = archive.ReadValue<Corv::i32>();
  SerializeType(archive, ResultType);
}

void RegisterUserFunction(CUserFunctionDescription& function) {
  Corv::CMemoryManagerSwitcher switcher(Corv::DefaultManager());
  // emplace leaves the map unchanged when the id is taken, so the function registered first stays
  // in place.
  if (!UserFunctions().emplace(function.Id, &function).second) CORV_INTERNAL_ERROR(SOURCE, 85);
}

CUserFunctionDescription* FindUserFunction(Corv::i32 id) {
  auto& functions = UserFunctions();
  auto found = functions.find(id);
  return found == functions.end() ? nullptr : found->second;
}

void CCompiledProgram::DeleteFunctions() {
  // Each delete also unregisters the function, which frees its id for a later load.
  for (CUserFunctionDescription* function : Functions) delete function;
  Functions.RemoveAll();
}

void CCompiledProgram::BindCompiledTable(const CCompiledFunctionsTableNode* node) {
  Program.BindCompiledTable(node);
  for (CUserFunctionDescription* function : Functions) function->Body.BindCompiledTable(node);
}

void SerializeUserFunctions(CCompiledProgram& program, Corv::CArchive& archive) {
  program.Program.Serialize(archive);
  if (archive.IsStoring()) {
    archive.WriteValue<Corv::i32>(program.Functions.GetSize());
    for (CUserFunctionDescription* function : program.Functions) function->Serialize(archive);
    return;
  }
  // The old functions must go before the new ones are read; otherwise loading the same program
  // again would meet its own ids in the registry.
  program.DeleteFunctions();
  Corv::i32 count = archive.ReadValue<Corv::i32>();
  for (Corv::i32 i = 0; i < count; ++i) {
    // Until the array has the pointer, the unique_ptr owns the function, so an exception while
    // reading or adding deletes it. That is why release comes after Add.
    auto function = std::make_unique<CUserFunctionDescription>(program.ModuleName);
    function->Serialize(archive);
    program.Functions.Add(function.get());
    function.release();
  }
}

void CallUserFunctionInstruction(CProgramState& state, CTypifiedObjectBase* result) {
  if (!result) CORV_INTERNAL_ERROR(SOURCE, 101);
  Corv::i32 id = state.ReadInt();
  const auto& functions = UserFunctions();
  auto found = functions.find(id);
  if (found == functions.end()) CORV_INTERNAL_ERROR(SOURCE, 105);
  const CUserFunctionDescription* function = found->second;
  if (!function || function->Body.GetCodeLength() == 0) CORV_INTERNAL_ERROR(SOURCE, 106);

  // The callee gets its own variables, so its changes to them do not reach the caller.
  CProgramState callee(*function);
  for (int i = 0; i < function->Parameters.GetSize(); ++i) {
    const CUserFunctionParameter& parameter = function->Parameters[i];
    if (parameter.FromCaller) {
      // Each pass pushes one variable, so parameter i becomes callee variable i. With parameter 0
      // flagged and 1 not, variable 0 is a clone of the caller's variable 0 and variable 1 is the
      // evaluated argument.
      callee.Variables.Push(state.Variables.GetVariable(i));
      continue;
    }
    if (!parameter.Type) CORV_INTERNAL_ERROR(SOURCE, 123);
    CArgument argument;
    argument.value = parameter.Type->Interpreter->CreateValue();
    // The argument is evaluated in the caller's state, because its expression follows the id in
    // the caller's code and may use the caller's variables.
    parameter.Type->Interpreter->EvaluateAnnotated(state, argument.value);
    callee.Variables.Push(*argument.value);
  }
  // The interpreter comes from the result value passed in, and the body runs in the callee's
  // state.
  result->GetTypeInterpreter()->EvaluateAnnotated(callee, result);
}
