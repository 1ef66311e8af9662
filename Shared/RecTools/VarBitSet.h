// A bit set of a size chosen at run time: up to 64 bits inline, more in one
// block from the current memory manager. Bits beyond the bit count in the
// last word stay 0.
#pragma once

#include "corvel/Corvel.h"

class CVarBitSet {
public:
  explicit CVarBitSet(Corv::i32 bits = 0);
  CVarBitSet(const CVarBitSet& other);
  CVarBitSet& operator=(const CVarBitSet& other);
  ~CVarBitSet();

  Corv::i32 GetBitCount() const { return bitCount_; }
  Corv::i32 GetWordCount() const { return (bitCount_ + 31) / 32; }
  bool HasStorage() const { return words_ != nullptr; }
  bool IsInline() const { return words_ == inline_; }
  const Corv::u32* Words() const { return words_; }

  bool Has(Corv::i32 k) const { return (words_[k >> 5] >> (k & 31)) & 1u; }
  void Add(Corv::i32 k) { words_[k >> 5] |= 1u << (k & 31); }
  void Remove(Corv::i32 k) { words_[k >> 5] &= ~(1u << (k & 31)); }

  CVarBitSet& operator|=(const CVarBitSet& other);
  bool Intersects(const CVarBitSet& other) const;
  Corv::i32 Count() const;
  Corv::i32 FindFirstElement() const;
  Corv::i32 FindNextElement(Corv::i32 i) const;

private:
  void FreeHeap();

  Corv::u32 inline_[2] = {0, 0};
  Corv::u32* words_ = nullptr;
  Corv::i32 bitCount_ = 0;
};
