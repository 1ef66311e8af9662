// Descriptors of the built-in operations and their registries.
//
// Every built-in operation has one static descriptor, registered at load in id
// order into the registry of its owner: the global registry or the method
// registry of one predefined type. The first structural-code load numbers
// them once: each implementation is appended to the instruction table of its
// result type, global registry first, then the type registries in id order.
// Stored byte code refers to built-ins by these numbers only, so a registry
// always keeps its descriptors sorted by id, whatever order they arrive in.
#pragma once

#include "Shared/Interpreter/InstructionHandler.h"
#include "Shared/UnSup/NameTable.h"
#include "corvel/Containers.h"
#include "corvel/String.h"

class CPredefinedTypeDescription;
class CPredefinedTypeInterpreter;

// The pair {instruction number, implementation}; parameter records and member
// look-up hand out its address as the handle of an operation.
struct CInstructionRef {
  Corv::i32 InstructionNumber = 0;
  TInstructionHandler Implementation = nullptr;
};

// A named parameter of a built-in.
struct CPredefinedParameterDescription {
  const char16_t* Name = nullptr;
  const char16_t* DefaultText = nullptr;
  Corv::i32 HasDefault = 0;
  // The hidden default provider's pair, or null.
  const CInstructionRef* DefaultProvider = nullptr;
};

struct CPredefinedFunctionArgument {
  const CPredefinedTypeDescription* Type = nullptr;
  const CPredefinedParameterDescription* Parameter = nullptr;
};

// Descriptor flags.
enum : Corv::u16 {
  // Operands stand in the byte code first operand first (else last first).
  FUNCTION_FLAG_SOURCE_ORDER = 1,
  // Every operand after the first is preceded by its byte length.
  FUNCTION_FLAG_LAZY = 2,
};

class CPredefinedFunctionDescription {
public:
  Corv::i32 Id = 0;
  // Expression text for compiled code; null where there is none.
  const char* CodeTemplate = nullptr;
  // A keyword, an @-name, an empty text or an operator code.
  TNameRef Name = nullptr;
  const CPredefinedTypeDescription* ResultType = nullptr;
  CInstructionRef Instruction;
  // The interpreter of the result type, whose table numbering appends to.
  CPredefinedTypeInterpreter* InstructionTable = nullptr;
  Corv::u16 Flags = 0;
  Corv::i32 ArgumentCount = 0;
  const CPredefinedFunctionArgument* Arguments = nullptr;
};

// The member map of a registry: {name, occurrence} -> descriptor.
class CFunctionNameMap;

class CPredefinedFunctionArray {
public:
  constexpr CPredefinedFunctionArray() = default;
  CPredefinedFunctionArray(const CPredefinedFunctionArray&) = delete;
  CPredefinedFunctionArray& operator=(const CPredefinedFunctionArray&) = delete;
  ~CPredefinedFunctionArray();

  int GetSize() const { return descriptors_.GetSize(); }
  CPredefinedFunctionDescription* operator[](int i) const { return descriptors_[i]; }

  // The index after every descriptor whose id is not greater than d's.
  int FindInsertPosition(const CPredefinedFunctionDescription* d) const;
  void InsertAt(CPredefinedFunctionDescription* d, int index);
  // InsertAt at FindInsertPosition.
  void Insert(CPredefinedFunctionDescription* d) { InsertAt(d, FindInsertPosition(d)); }
  // The descriptor with that id, or null.
  CPredefinedFunctionDescription* FindById(Corv::i32 id) const;

  // Creates the empty name map, with room for buckets names (136 for the
  // registries of the predefined types and the global one).
  void SetUpNames(int buckets = 136);
  // Enters d under every word of its name.
  void AddNames(CPredefinedFunctionDescription* d);
  // The descriptor under {name, 0}; then under prefix + name.
  CPredefinedFunctionDescription* FindByName(TNameRef name) const;
  // Appends every descriptor under the name; whether any was found.
  bool FindAllByName(TNameRef name, Corv::CArray<CPredefinedFunctionDescription*>& found) const;

  // Frees the descriptor array and the name map (at unload).
  void Release();

  Corv::CUnicodeString Prefix;

private:
  CPredefinedFunctionDescription* Find(TNameRef name, int occurrence) const;
  void CollectAll(TNameRef name, Corv::CArray<CPredefinedFunctionDescription*>& found) const;

  Corv::CArray<CPredefinedFunctionDescription*> descriptors_;
  CFunctionNameMap* names_ = nullptr;
};

// The registry of the operations that belong to no type.
extern constinit CPredefinedFunctionArray PredefinedGlobalFunctions;

// One registration step: fills d's run-time fields (instruction number 0,
// the implementation, the result type's table) and inserts d into registry.
void RegisterPredefinedFunction(CPredefinedFunctionDescription& d, TInstructionHandler implementation,
                                CPredefinedFunctionArray& registry);

// Numbers one registry: appends each implementation to its result type's
// table and stores the new index as the instruction number.
void AssignInstructionNumbers(CPredefinedFunctionArray& registry);
// Numbers every registry once per process: global first, then types 0..73.
// A call while another thread numbers waits for it; after a numbering that
// failed, later calls do nothing (the failure reached the first caller).
void InitBuiltInInstructions();

// The id of "@createVariable" of type t; the type's six generic operations
// follow it, then its "@if" (t >= 1), its methods and their providers.
Corv::i32 GenericOperationsFirstId(int typeId);
// The generic descriptors of type t: 0 "@createVariable", 1 "@setDynamicField",
// 2 "@createDynamicField", 3 "@createNewVariable", 4 "@setVariable",
// 5 "@UserFunctionThunk"; and the global "@if" with result t (null for Void).
CPredefinedFunctionDescription& GenericOperation(int typeId, int which);
CPredefinedFunctionDescription* ConditionalOperation(int typeId);

// Sets up the name maps of the registries and registers the six generic
// operations of every type and the 73 "@if"; releases every registry again.
void RegisterGenericOperations();
void ReleasePredefinedFunctionRegistries();
