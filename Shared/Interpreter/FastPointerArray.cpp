/*
 * Manages an array of owned pointers that starts in inline slots and moves to a heap block when it
 * outgrows them. Adding and capacity changes meet in one reallocation routine, which moves the
 * pointers without touching the values.
 */
#include "Shared/Interpreter/FastPointerArray.h"

#include "Shared/Interpreter/TypifiedObject.h"
#include "corvel/Exception.h"
#include "corvel/Memory.h"

#include <algorithm>
#include <cstring>

CFastPointerArray::~CFastPointerArray() {
  CTypifiedObjectBase** data = Data();
  for (int i = 0; i < size_; ++i) delete data[i];
  if (heap_) Corv::doFree(heap_);
}

void CFastPointerArray::Reallocate(int capacity) {
  CTypifiedObjectBase** fresh;
  if (capacity <= INLINE_SLOTS) {
    fresh = inline_;
    capacity = INLINE_SLOTS;
  } else {
    fresh = static_cast<CTypifiedObjectBase**>(
        Corv::doAlloc(sizeof(CTypifiedObjectBase*) * static_cast<std::size_t>(capacity)));
  }
  CTypifiedObjectBase** old = Data();
  if (fresh != old) std::memmove(fresh, old, sizeof(CTypifiedObjectBase*) * static_cast<std::size_t>(size_));
  // The old block is freed only after its pointers have been copied out.
  if (heap_ && heap_ != fresh) Corv::doFree(heap_);
  heap_ = fresh == inline_ ? nullptr : fresh;
  capacity_ = capacity;
}

void CFastPointerArray::SetCapacity(int capacity) {
  if (capacity < size_) capacity = size_;
  if (capacity > capacity_) {
    // Grows by at least 40 slots or half the capacity: 40 becomes 80, and 100 becomes 150 when one
    // more is needed.
    Reallocate(capacity_ + std::max(capacity - capacity_, std::max(capacity_ / 2, INLINE_SLOTS)));
  } else if (capacity <= INLINE_SLOTS && heap_) {
    Reallocate(INLINE_SLOTS);
  }
}

void CFastPointerArray::Add(CTypifiedObjectBase* value) {
  if (size_ == capacity_) {
    try {
      SetCapacity(size_ + 1);
    } catch (...) {
      // Ownership passes at the call, even when growing fails, so the caller must not delete the
      // value.
      delete value;
      throw;
    }
  }
  Data()[size_++] = value;
}

void CFastPointerArray::DeleteAt(int index, int count) {
  if (index < 0 || index > size_) CORV_INTERNAL_ERROR("Shared\\Interpreter\\FastPointerArray", 373);
  if (count < 0) CORV_INTERNAL_ERROR("Shared\\Interpreter\\FastPointerArray", 374);
  // Subtracting avoids the overflow that index + count could cause.
  if (count > size_ - index) CORV_INTERNAL_ERROR("Shared\\Interpreter\\FastPointerArray", 375);
  CTypifiedObjectBase** data = Data();
  // Later values first: they were made last.
  for (int i = index + count - 1; i >= index; --i) {
    CTypifiedObjectBase* value = data[i];
    // Cleared first, so code run by the destructor finds an empty slot instead of a dying value.
    data[i] = nullptr;
    delete value;
  }
  std::memmove(data + index, data + index + count,
               sizeof(CTypifiedObjectBase*) * static_cast<std::size_t>(size_ - index - count));
  size_ -= count;
}
