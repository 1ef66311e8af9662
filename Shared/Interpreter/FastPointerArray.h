// An array of owned typed values with 40 slots inline before the first heap
// block. A slot may be empty (null).
#pragma once

class CTypifiedObjectBase;

class CFastPointerArray {
public:
  static constexpr int INLINE_SLOTS = 40;

  CFastPointerArray() = default;
  CFastPointerArray(const CFastPointerArray&) = delete;
  CFastPointerArray& operator=(const CFastPointerArray&) = delete;
  // Deletes every owned value and frees an outside buffer.
  ~CFastPointerArray();

  int GetSize() const { return size_; }
  int GetCapacity() const { return capacity_; }
  bool IsInline() const { return heap_ == nullptr; }
  CTypifiedObjectBase*& operator[](int i) { return Data()[i]; }
  CTypifiedObjectBase* operator[](int i) const { return Data()[i]; }

  // Appends a slot holding value (null for an empty slot); the array owns it.
  void Add(CTypifiedObjectBase* value);
  // Makes room for at least capacity slots; a capacity of 40 or less moves
  // the slots back inline when they fit.
  void SetCapacity(int capacity);
  // Deletes the values of slots index .. index + count - 1 and closes the gap.
  void DeleteAt(int index, int count);

private:
  CTypifiedObjectBase** Data() { return heap_ ? heap_ : inline_; }
  CTypifiedObjectBase* const* Data() const { return heap_ ? heap_ : inline_; }
  void Reallocate(int capacity);

  CTypifiedObjectBase* inline_[INLINE_SLOTS] = {};
  CTypifiedObjectBase** heap_ = nullptr;
  int size_ = 0;
  int capacity_ = INLINE_SLOTS;
};
