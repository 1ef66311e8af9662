// A sparse array over a small integer key (grapheme codes): values in pages
// of 256, a page allocated on its first write and carrying a 256-bit mask of
// the keys present in it. Absent keys read the array's default value; keys
// at or beyond the logical size are absent.
#pragma once

#include "corvel/Corvel.h"

template <class T> class CPagedArray {
public:
  static constexpr Corv::i32 PageSize = 256;

  explicit CPagedArray(const T& defaultValue = T(), Corv::i32 size = 0) : default_(defaultValue) {
    SetSize(size);
  }
  ~CPagedArray() { SetSize(0); }
  CPagedArray(const CPagedArray&) = delete;
  CPagedArray& operator=(const CPagedArray&) = delete;

  Corv::i32 GetSize() const { return size_; }
  const T& GetDefault() const { return default_; }
  void SetDefault(const T& value) { default_ = value; }

  bool Has(Corv::i32 key) const {
    const CPage* page = PageOf(key);
    return page && page->Has(key % PageSize);
  }
  const T& Get(Corv::i32 key) const {
    const CPage* page = PageOf(key);
    return page && page->Has(key % PageSize) ? page->values[key % PageSize] : default_;
  }
  const T& operator[](Corv::i32 key) const { return Get(key); }

  // The key must lie in 0 .. size - 1 (internal error otherwise).
  void Set(Corv::i32 key, const T& value) {
    if (key < 0 || key >= size_) CORV_INTERNAL_ERROR("RecTools\\PagedArray", __LINE__);
    CPage*& page = pages_[key / PageSize];
    if (page == nullptr) page = new CPage();
    page->mask.Add(key % PageSize);
    page->values[key % PageSize] = value;
  }
  // Makes the key absent (it reads the default again); keys outside the
  // array are ignored.
  void Remove(Corv::i32 key) {
    if (key < 0 || key >= size_ || pages_[key / PageSize] == nullptr) return;
    pages_[key / PageSize]->mask.Remove(key % PageSize);
  }
  // Cuts or extends the page array; keys at or beyond the new size are
  // absent from now on, also after a later extension.
  void SetSize(Corv::i32 size) {
    if (size < 0) CORV_INTERNAL_ERROR("RecTools\\PagedArray", __LINE__);
    const Corv::i32 pageCount = (size + PageSize - 1) / PageSize;
    for (Corv::i32 i = pageCount; i < pages_.GetSize(); ++i) delete pages_[i];
    pages_.SetSize(pageCount);
    if (size % PageSize != 0 && pages_[pageCount - 1] != nullptr) {
      CPage* last = pages_[pageCount - 1];
      for (Corv::i32 k = size % PageSize; k < PageSize; ++k) last->mask.Remove(k);
    }
    size_ = size;
  }

private:
  struct CPage {
    Corv::CBitSet<PageSize> mask;
    T values[PageSize];
    bool Has(Corv::i32 k) const { return mask.Has(k); }
  };
  const CPage* PageOf(Corv::i32 key) const {
    return key >= 0 && key < size_ ? pages_[key / PageSize] : nullptr;
  }

  T default_;
  Corv::i32 size_ = 0;
  Corv::CArray<CPage*> pages_;
};
