/*
 * Keeps a set of bits in 32-bit words, in the object itself when two words are enough and in an
 * allocated block otherwise. The pointer words_ tells the states apart: null, the inline array or
 * a block that the object owns and frees. Operations on two sets go word by word and so demand
 * equal bit counts. Counting and searching take whole words too, and rely on the unused bits of
 * the last word being 0.
 */
#include "Shared/RecTools/VarBitSet.h"

#include <bit>
#include <cstring>

using Corv::i32;
using Corv::u32;

CVarBitSet::CVarBitSet(i32 bits) : bitCount_(bits < 0 ? 0 : bits) {
  const i32 words = GetWordCount();
  // 64 bits make two words and stay inline; 65 make three and go to the heap. Only the block needs
  // clearing, as inline_ is zeroed by its initializer.
  if (words <= 2) {
    words_ = inline_;
  } else {
    words_ = static_cast<u32*>(Corv::doAlloc(sizeof(u32) * static_cast<std::size_t>(words)));
    std::memset(words_, 0, sizeof(u32) * static_cast<std::size_t>(words));
  }
}

CVarBitSet::CVarBitSet(const CVarBitSet& other) : bitCount_(other.bitCount_) {
  if (!other.words_) {
    words_ = nullptr;
    return;
  }
  const i32 words = GetWordCount();
  // The pointer itself is never copied: it would refer to the other object's inline array or make
  // two owners of one block.
  words_ = words <= 2 ? inline_ : static_cast<u32*>(Corv::doAlloc(sizeof(u32) * static_cast<std::size_t>(words)));
  std::memcpy(words_, other.words_, sizeof(u32) * static_cast<std::size_t>(words));
}

CVarBitSet& CVarBitSet::operator=(const CVarBitSet& other) {
  if (this == &other) return *this;
  if (!other.words_) {
    FreeHeap();
    words_ = nullptr;
    bitCount_ = 0;
    return *this;
  }
  // A set without storage takes the size of the source; one with storage keeps its own size, which
  // must then match.
  if (!words_) {
    bitCount_ = other.bitCount_;
    const i32 words = GetWordCount();
    words_ = words <= 2 ? inline_ : static_cast<u32*>(Corv::doAlloc(sizeof(u32) * static_cast<std::size_t>(words)));
  }
  // Both sets have one size from here on.
  if (bitCount_ != other.bitCount_) CORV_INTERNAL_ERROR("Shared/RecTools/VarBitSet", 1);
  std::memcpy(words_, other.words_, sizeof(u32) * static_cast<std::size_t>(GetWordCount()));
  return *this;
}

CVarBitSet::~CVarBitSet() { FreeHeap(); }

void CVarBitSet::FreeHeap() {
  // Leaves words_ as it was, so a caller that lives on must reset it, as the assignment does.
  if (words_ && words_ != inline_) Corv::doFree(words_);
}

CVarBitSet& CVarBitSet::operator|=(const CVarBitSet& other) {
  if (bitCount_ != other.bitCount_) CORV_INTERNAL_ERROR("Shared/RecTools/VarBitSet", 2);
  for (i32 w = 0; w < GetWordCount(); ++w) words_[w] |= other.words_[w];
  return *this;
}

bool CVarBitSet::Intersects(const CVarBitSet& other) const {
  if (bitCount_ != other.bitCount_) CORV_INTERNAL_ERROR("Shared/RecTools/VarBitSet", 3);
  for (i32 w = 0; w < GetWordCount(); ++w)
    if (words_[w] & other.words_[w]) return true;
  return false;
}

i32 CVarBitSet::Count() const {
  i32 n = 0;
  if (!words_) return 0;
  for (i32 w = 0; w < GetWordCount(); ++w) n += std::popcount(words_[w]);
  return n;
}

i32 CVarBitSet::FindFirstElement() const { return FindNextElement(-1); }

i32 CVarBitSet::FindNextElement(i32 i) const {
  if (!words_ || i + 1 >= bitCount_) return -1;
  const i32 from = i + 1 < 0 ? 0 : i + 1;
  for (i32 w = from >> 5; w < GetWordCount(); ++w) {
    u32 bits = words_[w];
    // Drops the bits below the start in the first word only. For i = 36 the start is 37: word 1
    // loses its bits 0 to 4, and a set bit 5 gives 32 + 5 = 37.
    if (w == (from >> 5)) bits &= ~0u << (from & 31);
    if (bits) return (w << 5) + std::countr_zero(bits);
  }
  return -1;
}
