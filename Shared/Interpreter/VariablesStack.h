// The variables of one program run: typed values numbered from 0 in order of
// creation. It is also a script object whose fields are its variables.
#pragma once

#include "Shared/Interpreter/ExtendableBase.h"
#include "Shared/Interpreter/FastPointerArray.h"

namespace Corv {
class IMemoryManager;
}

class CVariablesStack : public CExtendableBase {
public:
  // With ownManager set, every stored value is cloned while manager is current.
  CVariablesStack(bool ownManager, Corv::IMemoryManager* manager);
  // Copies every slot: a value as its clone, an empty slot as an empty slot.
  CVariablesStack(const CVariablesStack& other);
  CVariablesStack& operator=(const CVariablesStack&) = delete;
  ~CVariablesStack() override = default;

  int GetCount() const { return slots_.GetSize(); }
  // The value in slot k, null when the slot is empty; a k outside the stack
  // is refused with the invalid-byte-code error.
  CTypifiedObjectBase* GetSlot(int k) const;
  // The value in slot k; an empty slot raises the uninitialised-variable error.
  CTypifiedObjectBase& GetVariable(int k) const;

  CTypifiedObjectBase* CloneValue(const CTypifiedObjectBase& value) const;
  // Appends a clone of value; returns its index. The caller keeps its value.
  int Push(const CTypifiedObjectBase& value);
  // Takes over value (not null); returns its index.
  int PushOwned(CTypifiedObjectBase* value);
  // Appends an empty slot; returns its index.
  int AddEmpty();
  // Deletes every variable from index count on.
  void Truncate(int count);
  // The index of the one variable of type @ImageTools, or -1.
  int FindImageToolsVariable() const;

  void GetField(int k, CTypifiedObjectBase* result) override;
  void AddField(const CTypeDescription* type) override;
  void SetField(int k, const CTypifiedObjectBase& value) override;
  void GetMethodParameters(int k, Corv::CArray<int>& typeIds) override;
  void CallMethod(int k, const Corv::CArray<CTypifiedObjectBase*>& arguments,
                  CTypifiedObjectBase* result) override;

  bool HasOwnManager() const { return ownManager_; }
  Corv::IMemoryManager* GetManager() const { return manager_; }
  const CFastPointerArray& Slots() const { return slots_; }

private:
  bool ownManager_;
  Corv::IMemoryManager* manager_;
  CFastPointerArray slots_;
};
