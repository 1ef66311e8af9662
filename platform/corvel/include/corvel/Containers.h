// Arrays, lists, hash maps, bit sets and the framework's quick sort.
#pragma once

#include "corvel/Exception.h"
#include "corvel/Memory.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <list>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace Corv {

// A growable array. Storage comes from the memory manager current at growth
// time; growth is to max(needed, capacity + max(capacity / 2, 8)).
template <class T> class CArray {
public:
  CArray() = default;
  CArray(const CArray& other) { CopyFrom(other); }
  CArray(CArray&& other) noexcept { Swap(other); }
  CArray& operator=(const CArray& other) {
    if (this != &other) {
      RemoveAll();
      CopyFrom(other);
    }
    return *this;
  }
  CArray& operator=(CArray&& other) noexcept {
    if (this != &other) {
      Clear();
      Swap(other);
    }
    return *this;
  }
  ~CArray() { Clear(); }

  int GetSize() const { return size_; }
  int GetCapacity() const { return capacity_; }
  bool IsEmpty() const { return size_ == 0; }
  T* GetData() { return data_; }
  const T* GetData() const { return data_; }
  T& operator[](int i) { return data_[i]; }
  const T& operator[](int i) const { return data_[i]; }
  T& Last() { return data_[size_ - 1]; }
  const T& Last() const { return data_[size_ - 1]; }
  T* begin() { return data_; }
  T* end() { return data_ + size_; }
  const T* begin() const { return data_; }
  const T* end() const { return data_ + size_; }

  // Grows to the rule above when needed; new elements are value-initialised.
  void SetSize(int n) {
    if (n < 0) CORV_INTERNAL_ERROR("CorvelKit/inc/CArray", 58);
    if (n > capacity_) Grow(n);
    for (int i = size_; i < n; ++i) new (data_ + i) T();
    for (int i = n; i < size_; ++i) data_[i].~T();
    size_ = n;
  }
  void Reserve(int n) {
    if (n > capacity_) Reallocate(n);
  }
  int Add(const T& value) {
    if (size_ == capacity_) {
      T copy(value); // value may live inside this array
      Grow(size_ + 1);
      new (data_ + size_) T(std::move(copy));
    } else {
      new (data_ + size_) T(value);
    }
    return size_++;
  }
  int Add(T&& value) {
    if (size_ == capacity_) {
      T moved(std::move(value));
      Grow(size_ + 1);
      new (data_ + size_) T(std::move(moved));
    } else {
      new (data_ + size_) T(std::move(value));
    }
    return size_++;
  }
  void InsertAt(int index, const T& value) {
    if (index < 0 || index > size_) CORV_INTERNAL_ERROR("CorvelKit/inc/CArray", 86);
    T copy(value);
    Add(T());
    for (int i = size_ - 1; i > index; --i) data_[i] = std::move(data_[i - 1]);
    data_[index] = std::move(copy);
  }
  void RemoveAt(int index, int count = 1) {
    if (index < 0 || count < 0 || index + count > size_) CORV_INTERNAL_ERROR("CorvelKit/inc/CArray", 93);
    for (int i = index; i + count < size_; ++i) data_[i] = std::move(data_[i + count]);
    for (int i = size_ - count; i < size_; ++i) data_[i].~T();
    size_ -= count;
  }
  // Drops the elements, keeps the storage.
  void RemoveAll() {
    for (int i = 0; i < size_; ++i) data_[i].~T();
    size_ = 0;
  }
  // Drops the elements and the storage.
  void Clear() {
    RemoveAll();
    if (data_) doFree(data_);
    data_ = nullptr;
    capacity_ = 0;
  }
  void Swap(CArray& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
  }

private:
  void CopyFrom(const CArray& other) {
    Reserve(other.size_);
    for (int i = 0; i < other.size_; ++i) new (data_ + i) T(other.data_[i]);
    size_ = other.size_;
  }
  void Grow(int needed) { Reallocate(std::max(needed, capacity_ + std::max(capacity_ / 2, 8))); }
  void Reallocate(int capacity) {
    T* fresh = static_cast<T*>(doAlloc(sizeof(T) * static_cast<std::size_t>(capacity)));
    for (int i = 0; i < size_; ++i) {
      new (fresh + i) T(std::move(data_[i]));
      data_[i].~T();
    }
    if (data_) doFree(data_);
    data_ = fresh;
    capacity_ = capacity;
  }

  T* data_ = nullptr;
  int size_ = 0;
  int capacity_ = 0;
};

// An array that keeps up to N elements inline and moves to a heap block above
// N. Each growth raises the capacity c to max(needed, c + max(c / 2, N)).
template <class T, int N> class CFastArray {
  static_assert(std::is_trivially_copyable_v<T>, "CFastArray holds plain records");

public:
  CFastArray() = default;
  CFastArray(const CFastArray& other) { *this = other; }
  CFastArray& operator=(const CFastArray& other) {
    if (this != &other) {
      SetSize(other.size_);
      std::memcpy(Data(), other.Data(), sizeof(T) * static_cast<std::size_t>(size_));
    }
    return *this;
  }
  ~CFastArray() {
    if (heap_) doFree(heap_);
  }
  int GetSize() const { return size_; }
  bool IsEmpty() const { return size_ == 0; }
  bool IsInline() const { return heap_ == nullptr; }
  int GetCapacity() const { return capacity_; }
  T* Data() { return heap_ ? heap_ : reinterpret_cast<T*>(inline_); }
  const T* Data() const { return heap_ ? heap_ : reinterpret_cast<const T*>(inline_); }
  T& operator[](int i) { return Data()[i]; }
  const T& operator[](int i) const { return Data()[i]; }
  T* begin() { return Data(); }
  T* end() { return Data() + size_; }
  const T* begin() const { return Data(); }
  const T* end() const { return Data() + size_; }
  void SetSize(int n) {
    if (n < 0) CORV_INTERNAL_ERROR("CorvelKit/inc/CFastArray", 40);
    if (n > capacity_) {
      int capacity = std::max(n, capacity_ + std::max(capacity_ / 2, N));
      T* fresh = static_cast<T*>(doAlloc(sizeof(T) * static_cast<std::size_t>(capacity)));
      std::memcpy(fresh, Data(), sizeof(T) * static_cast<std::size_t>(size_));
      if (heap_) doFree(heap_);
      heap_ = fresh;
      capacity_ = capacity;
    }
    for (int i = size_; i < n; ++i) Data()[i] = T{};
    size_ = n;
  }
  int Add(const T& value) {
    if (size_ < capacity_) {
      Data()[size_] = value;
      return size_++;
    }
    T copy = value; // value may live inside this array
    SetSize(size_ + 1);
    Data()[size_ - 1] = copy;
    return size_ - 1;
  }
  void RemoveAll() { size_ = 0; }

private:
  alignas(T) unsigned char inline_[sizeof(T) * N];
  T* heap_ = nullptr;
  int size_ = 0;
  int capacity_ = N;
};

template <class T> using CList = std::list<T>;
template <class K, class V, class Hash = std::hash<K>> using CHashMap = std::unordered_map<K, V, Hash>;

// A fixed-size bit set of N bits.
template <int N> class CBitSet {
public:
  static constexpr int kWords = (N + 31) / 32;
  constexpr CBitSet() = default;
  static constexpr int Size() { return N; }
  bool Has(int i) const { return (words_[i >> 5] >> (i & 31)) & 1u; }
  void Add(int i) { words_[i >> 5] |= 1u << (i & 31); }
  void Remove(int i) { words_[i >> 5] &= ~(1u << (i & 31)); }
  void Set(int i, bool on) { on ? Add(i) : Remove(i); }
  void Clear() { std::fill(words_, words_ + kWords, 0u); }
  bool IsEmpty() const {
    for (u32 w : words_)
      if (w) return false;
    return true;
  }
  int Count() const {
    int n = 0;
    for (u32 w : words_) n += std::popcount(w);
    return n;
  }
  // The first element at or after from, or -1.
  int FindNextElement(int from) const {
    if (from < 0) from = 0;
    for (int w = from >> 5; w < kWords; ++w) {
      u32 bits = words_[w];
      if (w == (from >> 5)) bits &= ~0u << (from & 31);
      if (bits) {
        int i = (w << 5) + std::countr_zero(bits);
        return i < N ? i : -1;
      }
    }
    return -1;
  }
  CBitSet& operator|=(const CBitSet& o) {
    for (int w = 0; w < kWords; ++w) words_[w] |= o.words_[w];
    return *this;
  }
  CBitSet& operator&=(const CBitSet& o) {
    for (int w = 0; w < kWords; ++w) words_[w] &= o.words_[w];
    return *this;
  }
  bool operator==(const CBitSet&) const = default;
  u32* Words() { return words_; }
  const u32* Words() const { return words_; }

private:
  u32 words_[kWords] = {};
};

// The framework's in-place quick sort, not stable. A range of more than 8
// elements has its middle element swapped to the front as the pivot of a
// two-sided partition; the larger part waits on an explicit stack while the
// smaller is sorted first. Ranges of 8 or fewer are finished by selection:
// the maximum of the unsorted front (the highest position among equal maxima)
// is swapped to the last unsorted position. The order of equal keys follows
// from this procedure and callers rely on it.
template <class T, class Less> void QuickSort(T* a, int n, Less less) {
  if (n < 2) return;
  struct Range {
    int lo, hi;
  };
  Range stack[64];
  int depth = 0;
  int lo = 0, hi = n - 1;
  for (;;) {
    if (hi - lo + 1 <= 8) {
      for (int last = hi; last > lo; --last) {
        int best = lo;
        for (int p = lo + 1; p <= last; ++p)
          if (!less(a[p], a[best])) best = p;
        if (best != last) std::swap(a[best], a[last]);
      }
      if (depth == 0) return;
      --depth;
      lo = stack[depth].lo;
      hi = stack[depth].hi;
      continue;
    }
    std::swap(a[lo], a[lo + (hi - lo + 1) / 2]);
    int i = lo, j = hi + 1;
    for (;;) {
      do ++i;
      while (i <= hi && less(a[i], a[lo]));
      do --j;
      while (j > lo && less(a[lo], a[j]));
      if (j < i) break;
      std::swap(a[i], a[j]);
    }
    std::swap(a[lo], a[j]);
    // Parts [lo, j - 1] and [j + 1, hi]: keep the larger, sort the smaller.
    if (j - lo > hi - j) {
      stack[depth++] = {lo, j - 1};
      lo = j + 1;
    } else {
      stack[depth++] = {j + 1, hi};
      hi = j - 1;
    }
  }
}

template <class T> void QuickSort(T* a, int n) {
  QuickSort(a, n, [](const T& x, const T& y) { return x < y; });
}

} // namespace Corv
