/*
 * Holds the registries of built-in operations: arrays of descriptor pointers sorted by id, each
 * with an optional map for look-up by name. RegisterGenericOperations fills static descriptors and
 * inserts them by id; InitBuiltInInstructions then walks the registries and appends each
 * implementation to the table of its result type, which yields the instruction number.
 * Registration must therefore be complete before numbering starts. The registries own their arrays
 * and maps but not the descriptors, whose addresses must stay valid until release.
 */
#include "Shared/Interpreter/PredefinedFunctions.h"

#include "Shared/Interpreter/GenericInstructions.h"
#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/NameMap.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "Shared/Interpreter/UserFunctionDescription.h"

#include <mutex>

// A class of its own rather than an alias, so that the header can get by with a forward
// declaration.
class CFunctionNameMap : public CNameMap<CPredefinedFunctionDescription> {
public:
  using CNameMap::CNameMap;
};

// Constant initialization makes the registry usable before any dynamic initializer runs, so
// registrations at load do not depend on the order of translation units.
constinit CPredefinedFunctionArray PredefinedGlobalFunctions;

CPredefinedFunctionArray::~CPredefinedFunctionArray() { Release(); }

// An upper-bound search: equal ids keep their order of arrival. With ids 0, 6, 6, 13 and a new 6,
// the middle index 2 moves lo to 3, the 13 there moves hi to 3, and the result is 3.
int CPredefinedFunctionArray::FindInsertPosition(const CPredefinedFunctionDescription* d) const {
  int lo = 0, hi = descriptors_.GetSize();
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (descriptors_[mid]->Id <= d->Id)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo;
}

// The index is not checked against the id order; one that breaks the order makes both binary
// searches unreliable.
void CPredefinedFunctionArray::InsertAt(CPredefinedFunctionDescription* d, int index) {
  descriptors_.InsertAt(index, d);
}

CPredefinedFunctionDescription* CPredefinedFunctionArray::FindById(Corv::i32 id) const {
  // Both bounds are inclusive here, so an empty registry starts with hi at -1 and falls through to
  // null.
  int lo = 0, hi = descriptors_.GetSize() - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    if (descriptors_[mid]->Id == id) return descriptors_[mid];
    if (descriptors_[mid]->Id < id)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return nullptr;
}

void CPredefinedFunctionArray::SetUpNames(int buckets) {
  // An existing map is kept with its entries, and the new bucket count is then ignored.
  if (!names_) names_ = new CFunctionNameMap(buckets);
}

void CPredefinedFunctionArray::Release() {
  descriptors_.Clear();
  delete names_;
  // The reset lets the destructor call this again after an explicit release, and makes later name
  // look-ups return nothing.
  names_ = nullptr;
  Prefix.clear();
  Prefix.shrink_to_fit();
}

void CPredefinedFunctionArray::AddNames(CPredefinedFunctionDescription* d) {
  SetUpNames();
  names_->Add(d->Name, d);
}

CPredefinedFunctionDescription* CPredefinedFunctionArray::Find(TNameRef name, int occurrence) const {
  return names_ ? names_->Find(name, occurrence) : nullptr;
}

void CPredefinedFunctionArray::CollectAll(TNameRef name,
                                          Corv::CArray<CPredefinedFunctionDescription*>& found) const {
  if (names_) names_->CollectAll(name, found);
}

CPredefinedFunctionDescription* CPredefinedFunctionArray::FindByName(TNameRef name) const {
  if (CPredefinedFunctionDescription* d = Find(name, 0)) return d;
  // An operator name is compared by identity, so joining it to a prefix as text would be
  // meaningless.
  if (Prefix.empty() || IsOperatorName(name)) return nullptr;
  Corv::CUnicodeString prefixed = Prefix + name;
  return Find(prefixed.c_str(), 0);
}

bool CPredefinedFunctionArray::FindAllByName(TNameRef name,
                                             Corv::CArray<CPredefinedFunctionDescription*>& found) const {
  // The caller's array may already hold entries, so success is judged by growth. The prefixed name
  // is tried only when the plain one added nothing; the two sets never mix.
  int before = found.GetSize();
  CollectAll(name, found);
  if (found.GetSize() == before && !Prefix.empty() && !IsOperatorName(name)) {
    Corv::CUnicodeString prefixed = Prefix + name;
    CollectAll(prefixed.c_str(), found);
  }
  return found.GetSize() > before;
}

// Id and ResultType must be set beforehand: the first decides the position, the second the table.
// The name is not entered in the map here; that is left to AddNames.
void RegisterPredefinedFunction(CPredefinedFunctionDescription& d, TInstructionHandler implementation,
                                CPredefinedFunctionArray& registry) {
  d.Instruction.InstructionNumber = 0;
  d.Instruction.Implementation = implementation;
  d.InstructionTable = d.ResultType ? d.ResultType->Interpreter : nullptr;
  registry.Insert(&d);
}

void AssignInstructionNumbers(CPredefinedFunctionArray& registry) {
  for (int i = 0; i < registry.GetSize(); ++i) {
    CPredefinedFunctionDescription* d = registry[i];
    // A descriptor without a result type or implementation keeps number 0 and takes no slot in a
    // table.
    if (!d->Instruction.Implementation || !d->InstructionTable) continue;
    // The table follows the result type, not the registry's owner: a type's "@createVariable"
    // returns Void and is numbered in Void's table.
    d->Instruction.InstructionNumber = d->InstructionTable->AppendInstruction(d->Instruction.Implementation);
  }
}

namespace {
// Numbering runs once per process. The flag is set before the first append:
// a numbering that fails half way is not repeated, since a second pass would
// append every implementation again and shift the numbers stored code names.
// A second thread waits for the first to finish.
constinit std::mutex NumberingMutex;
constinit bool Numbered = false;
} // namespace

void InitBuiltInInstructions() {
  std::lock_guard<std::mutex> lock(NumberingMutex);
  if (Numbered) return;
  Numbered = true;
  // The enlarged tables outlive every session heap.
  Corv::CMemoryManagerSwitcher switcher(Corv::DefaultManager());
  // The global registry goes first, so each "@if" gets its number before the methods of the types.
  // Another order would shift the numbers that stored byte code uses.
  AssignInstructionNumbers(PredefinedGlobalFunctions);
  for (CPredefinedTypeDescription* type : PredefinedTypesTable) AssignInstructionNumbers(type->Methods);
}

namespace {

// The id of each type's "@createVariable"; its run of ids is the six generic
// operations, its "@if", then its methods with their hidden default providers.
constexpr Corv::i32 GENERIC_FIRST_IDS[PREDEFINED_TYPES_COUNT] = {
    0,    6,    13,   20,   27,   34,   41,   48,   55,   62,   69,   76,   83,   90,   101,
    111,  138,  149,  180,  192,  203,  211,  218,  225,  232,  239,  246,  253,  260,  267,
    274,  281,  288,  295,  302,  312,  320,  329,  337,  351,  358,  383,  423,  453,  474,
    509,  534,  543,  552,  634,  728,  756,  783,  858,  951,  1032, 1044, 1069, 1076, 1084,
    1094, 1101, 1184, 1212, 1222, 1233, 1243, 1253, 1266, 1338, 1420, 1505, 1522, 1529,
};

constexpr int GENERIC_OPERATIONS_PER_TYPE = 6;

// Static storage keeps the addresses fixed, as the registries store pointers into these arrays.
CPredefinedFunctionDescription GenericDescriptors[PREDEFINED_TYPES_COUNT][GENERIC_OPERATIONS_PER_TYPE];
CPredefinedFunctionDescription ConditionalDescriptors[PREDEFINED_TYPES_COUNT];
CPredefinedFunctionArgument ConditionalArguments[PREDEFINED_TYPES_COUNT][3];

// The position is also the offset from the type's first id and the index into the implementations,
// so the three orders must agree.
constexpr TNameRef GENERIC_NAMES[GENERIC_OPERATIONS_PER_TYPE] = {
    NAME_CREATE_VARIABLE,     NAME_SET_DYNAMIC_FIELD, NAME_CREATE_DYNAMIC_FIELD,
    NAME_CREATE_NEW_VARIABLE, NAME_SET_VARIABLE,      NAME_USER_FUNCTION_THUNK,
};

// Only the operations instantiated per type; the other two share one handler across all types.
struct CGenericImplementations {
  TInstructionHandler createVariable;
  TInstructionHandler setDynamicField;
  TInstructionHandler createDynamicField;
  TInstructionHandler setVariable;
};

constexpr CGenericImplementations GENERIC_IMPLEMENTATIONS[PREDEFINED_TYPES_COUNT] = {
#define SCRIPTOR_GENERIC_IMPLEMENTATIONS(id, code, value, language, def)                           \
  {&CreateVariableInstruction<id>, &SetDynamicFieldInstruction<id>, &CreateDynamicFieldInstruction<id>, \
   &SetVariableInstruction<id>},
    SCRIPTOR_PREDEFINED_TYPES(SCRIPTOR_GENERIC_IMPLEMENTATIONS)
#undef SCRIPTOR_GENERIC_IMPLEMENTATIONS
};

} // namespace

Corv::i32 GenericOperationsFirstId(int typeId) {
  if (!IsPredefinedTypeId(typeId)) CORV_INTERNAL_ERROR("Shared\\Interpreter\\PredefinedFunctions", 30);
  return GENERIC_FIRST_IDS[typeId];
}

CPredefinedFunctionDescription& GenericOperation(int typeId, int which) {
  if (!IsPredefinedTypeId(typeId) || which < 0 || which >= GENERIC_OPERATIONS_PER_TYPE)
    CORV_INTERNAL_ERROR("Shared\\Interpreter\\PredefinedFunctions", 31);
  return GenericDescriptors[typeId][which];
}

// Unlike GenericOperation, an id out of range gives null here, not an internal error.
CPredefinedFunctionDescription* ConditionalOperation(int typeId) {
  if (!IsPredefinedTypeId(typeId) || typeId == PTD_Void) return nullptr;
  return &ConditionalDescriptors[typeId];
}

// Insertion does not look for duplicates, so the registries must not hold these descriptors yet.
void RegisterGenericOperations() {
  PredefinedGlobalFunctions.SetUpNames();
  for (CPredefinedTypeDescription* type : PredefinedTypesTable) type->Methods.SetUpNames();

  CPredefinedTypeDescription* voidType = GetPredefinedTypeDescription(PTD_Void);
  CPredefinedTypeDescription* logicType = GetPredefinedTypeDescription(PTD_Logic);
  for (int t = 0; t < PREDEFINED_TYPES_COUNT; ++t) {
    CPredefinedTypeDescription* type = PredefinedTypesTable[t];
    const CGenericImplementations& perType = GENERIC_IMPLEMENTATIONS[t];
    const TInstructionHandler implementations[GENERIC_OPERATIONS_PER_TYPE] = {
        perType.createVariable,         perType.setDynamicField, perType.createDynamicField,
        &CreateNewVariableInstruction,  perType.setVariable,     &CallUserFunctionInstruction,
    };
    for (int g = 0; g < GENERIC_OPERATIONS_PER_TYPE; ++g) {
      CPredefinedFunctionDescription& d = GenericDescriptors[t][g];
      d = CPredefinedFunctionDescription{};
      // For type 13, whose run starts at 90, "@setVariable" (g = 4) gets id 94.
      d.Id = GENERIC_FIRST_IDS[t] + g;
      d.Name = GENERIC_NAMES[g];
      // "@UserFunctionThunk" returns the type itself, the others nothing.
      d.ResultType = g == 5 ? type : voidType;
      RegisterPredefinedFunction(d, implementations[g], type->Methods);
    }
    // Void's run has no room for an "@if": its id would be 0 + 6, which is already
    // "@createVariable" of type 1.
    if (t == PTD_Void) continue;
    ConditionalArguments[t][0] = {logicType, nullptr};
    ConditionalArguments[t][1] = {type, nullptr};
    ConditionalArguments[t][2] = {type, nullptr};
    CPredefinedFunctionDescription& d = ConditionalDescriptors[t];
    d = CPredefinedFunctionDescription{};
    d.Id = GENERIC_FIRST_IDS[t] + GENERIC_OPERATIONS_PER_TYPE;
    d.CodeTemplate = "( %0 ) ? ( %1 ) : ( %2 )";
    d.Name = NAME_IF;
    d.ResultType = type;
    // The condition comes first in the code and each branch is preceded by its length, so a branch
    // can be stepped over without decoding it.
    d.Flags = FUNCTION_FLAG_SOURCE_ORDER | FUNCTION_FLAG_LAZY;
    d.ArgumentCount = 3;
    d.Arguments = ConditionalArguments[t];
    RegisterPredefinedFunction(d, &ConditionalInstruction, PredefinedGlobalFunctions);
  }
}

void ReleasePredefinedFunctionRegistries() {
  for (int t = PREDEFINED_TYPES_COUNT - 1; t >= 0; --t) PredefinedTypesTable[t]->Methods.Release();
  PredefinedGlobalFunctions.Release();
}
