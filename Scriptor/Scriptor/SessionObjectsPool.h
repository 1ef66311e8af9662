// A pool of session objects: slots of {entry, reference count}, numbered from
// 1; a freed slot is reused by the next new entry.
#pragma once

#include "corvel/Containers.h"
#include "corvel/Exception.h"

template <class TEntry> class CSessionObjectsPool {
public:
  struct CSlot {
    TEntry* Entry = nullptr;
    Corv::i32 Count = 0;
  };

  CSessionObjectsPool() = default;
  CSessionObjectsPool(const CSessionObjectsPool&) = delete;
  CSessionObjectsPool& operator=(const CSessionObjectsPool&) = delete;
  virtual ~CSessionObjectsPool() = default;

  int SlotCount() const { return slots_.GetSize(); }
  // Whether id names an occupied slot (kept entries included).
  bool Holds(Corv::i32 id) const { return id >= 1 && id <= slots_.GetSize() && slots_[id - 1].Entry != nullptr; }
  // The entry of an occupied slot, or null.
  TEntry* Find(Corv::i32 id) const { return Holds(id) ? slots_[id - 1].Entry : nullptr; }
  Corv::i32 CountOf(Corv::i32 id) const { return Holds(id) ? slots_[id - 1].Count : 0; }

protected:
  // Destroys one entry.
  virtual void DestroyEntry(TEntry* entry) = 0;

  // Puts a new entry with count 1 into the first free slot, or a new one.
  Corv::i32 Insert(TEntry* entry) {
    for (int i = 0; i < slots_.GetSize(); ++i) {
      if (slots_[i].Entry == nullptr) {
        slots_[i] = {entry, 1};
        return i + 1;
      }
    }
    slots_.Add({entry, 1});
    return slots_.GetSize();
  }
  // Kept entries (count 0) are taken up again.
  void AddReference(Corv::i32 id) {
    if (!Holds(id)) CORV_INTERNAL_ERROR("Scriptor/Scriptor/SessionObjectsPool", __LINE__);
    ++slots_[id - 1].Count;
  }
  // Drops one reference; at 0 the entry is destroyed unless keep is set.
  // True while the entry is still referenced.
  bool ReleaseReference(Corv::i32 id, bool keep) {
    CSlot& slot = SlotOf(id);
    if (--slot.Count > 0) return true;
    if (!keep) Free(slot);
    return false;
  }
  void RemoveUnreferenced() {
    for (CSlot& slot : slots_)
      if (slot.Entry != nullptr && slot.Count == 0) Free(slot);
  }
  void ReleaseAll() {
    for (CSlot& slot : slots_)
      if (slot.Entry != nullptr) Free(slot);
  }
private:

  // An occupied slot with a count of at least 1 (internal error otherwise).
  CSlot& SlotOf(Corv::i32 id) {
    if (!Holds(id) || slots_[id - 1].Count < 1)
      CORV_INTERNAL_ERROR("Scriptor/Scriptor/SessionObjectsPool", 132);
    return slots_[id - 1];
  }
  void Free(CSlot& slot) {
    TEntry* entry = slot.Entry;
    slot = {};
    DestroyEntry(entry);
  }

  Corv::CArray<CSlot> slots_;
};
