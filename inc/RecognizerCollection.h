// The host's ordered collection of framework objects.
#pragma once

#include "corvel/Object.h"

// Slots, in order: 0 GetCount, 1 GetItem, 2 Insert, 3 Remove, 4 RemoveAll.
class IRecognizerCollection : virtual public Corv::IObject {
public:
  virtual Corv::i32 GetCount() const = 0;
  // The item at index (not counted for the caller).
  virtual Corv::IObject* GetItem(Corv::i32 index) const = 0;
  // Inserts before index; index == count appends.
  virtual void Insert(Corv::i32 index, Corv::IObject* item) = 0;
  virtual void Remove(Corv::i32 index) = 0;
  virtual void RemoveAll() = 0;
};
