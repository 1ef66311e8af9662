/*
 * Stores the variables of a run as owned values in numbered slots, where a null slot is a variable
 * without a value yet. Values enter as clones or by takeover, and CloneValue decides which memory
 * manager holds them. Reads go through GetSlot, which checks the index, and GetVariable, which
 * also refuses an empty slot. The field methods of the script-object interface work on the same
 * slots.
 */
#include "Shared/Interpreter/VariablesStack.h"

#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/InterpreterError.h"

CVariablesStack::CVariablesStack(bool ownManager, Corv::IMemoryManager* manager)
    : ownManager_(ownManager), manager_(manager) {}

CVariablesStack::CVariablesStack(const CVariablesStack& other)
    : CExtendableBase(), ownManager_(other.ownManager_), manager_(other.manager_) {
  // The manager settings are already copied here, as CloneValue depends on them.
  slots_.SetCapacity(other.GetCount());
  for (int i = 0; i < other.GetCount(); ++i) {
    const CTypifiedObjectBase* value = other.slots_[i];
    slots_.Add(value ? CloneValue(*value) : nullptr);
  }
}

CTypifiedObjectBase* CVariablesStack::GetSlot(int k) const {
  // The valid range is 0 to size - 1, so an index equal to the size is refused as well.
  if (k < 0 || k >= slots_.GetSize()) ThrowInvalidByteCode();
  return slots_[k];
}

CTypifiedObjectBase& CVariablesStack::GetVariable(int k) const {
  CTypifiedObjectBase* value = GetSlot(k);
  if (!value) ThrowInterpreterError(ERR_INTERPRETER_VARIABLE_HASNT_BEEN_INITIALIZED);
  return *value;
}

CTypifiedObjectBase* CVariablesStack::CloneValue(const CTypifiedObjectBase& value) const {
  if (ownManager_) {
    // Clone allocates from the current manager, so the switcher has to stay alive until the clone
    // is finished.
    Corv::CMemoryManagerSwitcher switcher(manager_);
    return value.Clone();
  }
  return value.Clone();
}

int CVariablesStack::Push(const CTypifiedObjectBase& value) {
  int index = slots_.GetSize();
  slots_.Add(CloneValue(value));
  return index;
}

int CVariablesStack::PushOwned(CTypifiedObjectBase* value) {
  if (!value) CORV_INTERNAL_ERROR("Shared\\Interpreter\\VariablesStack", 52);
  if (ownManager_) {
    CTypifiedObjectBase* clone;
    try {
      // The value may come from another manager, so it is replaced by a clone from the stack's
      // own. If cloning throws, the original is still deleted: a caller that passed a non-null
      // value must not delete it.
      clone = CloneValue(*value);
    } catch (...) {
      delete value;
      throw;
    }
    delete value;
    value = clone;
  }
  int index = slots_.GetSize();
  slots_.Add(value);
  return index;
}

int CVariablesStack::AddEmpty() {
  int index = slots_.GetSize();
  slots_.Add(nullptr);
  return index;
}

void CVariablesStack::Truncate(int count) {
  // A negative count empties the stack and a count past the end changes nothing. With 5 slots,
  // Truncate(2) deletes 3 from index 2 and keeps 0 and 1.
  if (count < 0) count = 0;
  if (count < slots_.GetSize()) slots_.DeleteAt(count, slots_.GetSize() - count);
}

int CVariablesStack::FindImageToolsVariable() const {
  const CPredefinedTypeInterpreter* imageTools = &CTypeInterpreter<PTD_P_CImageTools>::Instance;
  int found = -1;
  for (int i = 0; i < slots_.GetSize(); ++i) {
    const CTypifiedObjectBase* value = slots_[i];
    if (value && value->GetTypeInterpreter() == imageTools) {
      // The scan goes on after the first match so that a second variable of this type is noticed.
      if (found >= 0) CORV_INTERNAL_ERROR("Shared\\Interpreter\\VariablesStack", 92);
      found = i;
    }
  }
  return found;
}

void CVariablesStack::GetField(int k, CTypifiedObjectBase* result) {
  // Assign demands that the result already has the variable's type.
  result->Assign(GetVariable(k));
}

// The type is ignored: the new slot gets its type from the first value set in it.
void CVariablesStack::AddField(const CTypeDescription*) { AddEmpty(); }

void CVariablesStack::SetField(int k, const CTypifiedObjectBase& value) {
  CTypifiedObjectBase* slot = GetSlot(k);
  // A filled slot keeps its object and its type, so a value of another type is refused; an empty
  // slot accepts a clone of whatever comes.
  if (slot)
    slot->Assign(value);
  else
    slots_[k] = CloneValue(value);
}

void CVariablesStack::GetMethodParameters(int, Corv::CArray<int>&) {
  CORV_INTERNAL_ERROR("Shared\\Interpreter\\VariablesStack", 50);
}

void CVariablesStack::CallMethod(int, const Corv::CArray<CTypifiedObjectBase*>&, CTypifiedObjectBase*) {
  CORV_INTERNAL_ERROR("Shared\\Interpreter\\VariablesStack", 53);
}
