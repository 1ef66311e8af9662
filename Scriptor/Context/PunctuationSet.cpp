/*
 * Keeps a duplicate-free list of punctuation strings, longest first, with an index that finds the
 * strings of one length without a search. lengthIndex_[l] holds how many strings are longer than
 * l, which is also where those of length l begin. Add maintains both together, and the other ways
 * of filling the set go through it.
 */
#include "Scriptor/Context/PunctuationSet.h"

#include "Shared/RecTools/UnicodeConstants.h"

#include "corvel/Exception.h"
#include "glyphbase/Glyphbase.h"

#include <algorithm>

namespace {
constexpr const char* kSource = "Scriptor/Context/PunctuationSet";
} // namespace

CPunctuationSet::CPunctuationSet(const char* const* names) {
  if (names == nullptr) CORV_INTERNAL_ERROR(kSource, __LINE__);
  for (; *names != nullptr; ++names) AddWithBullets(Unicode::CreateStringFromNames(*names));
}

void CPunctuationSet::AddWithBullets(std::u16string_view string) {
  const CSharedUnicodeConstants& constants = SharedUnicodeConstants();
  const char16_t bullet = constants.UnicodeBullet;
  if (string.find(bullet) == std::u16string_view::npos) {
    Add(string);
    return;
  }
  // One copy is added per bullet character, with the same character at each bullet place in the
  // string.
  for (char16_t c : constants.SymbolBulletCharacters) {
    Corv::CUnicodeString replaced(string);
    std::replace(replaced.begin(), replaced.end(), bullet, c);
    Add(replaced);
  }
}

void CPunctuationSet::Add(std::u16string_view string) {
  const int length = static_cast<int>(string.size());
  int first = 0, end = 0;
  GetStringsOfLength(length, first, end);
  for (int i = first; i < end; ++i)
    if (strings_[static_cast<std::size_t>(i)] == string) return;
  if (length >= static_cast<int>(lengthIndex_.size())) lengthIndex_.resize(static_cast<std::size_t>(length) + 1, 0);
  // Inserting at the start of its length group keeps the order; the string is longer than each l
  // below length, so just those counts rise.
  strings_.insert(strings_.begin() + first, Corv::CUnicodeString(string));
  for (int l = 0; l < length; ++l) ++lengthIndex_[static_cast<std::size_t>(l)];
}

void CPunctuationSet::AddAll(const CPunctuationSet& other) {
  for (const Corv::CUnicodeString& string : other.strings_) Add(string);
}

int CPunctuationSet::GetLengthIndex(int length) const {
  return length >= 0 && length < static_cast<int>(lengthIndex_.size()) ? lengthIndex_[static_cast<std::size_t>(length)] : 0;
}

void CPunctuationSet::GetStringsOfLength(int length, int& first, int& end) const {
  // With "..." and "-" the index is 2, 1, 1, 0: length 1 gives [1, 2), length 3 gives [0, 1), and
  // length 2 gives the empty [1, 1).
  first = GetLengthIndex(length);
  end = length == 0 ? GetCount() : (length <= static_cast<int>(lengthIndex_.size()) ? GetLengthIndex(length - 1) : 0);
}

Corv::CUnicodeSet CPunctuationSet::GetCharacters() const {
  Corv::CUnicodeSet characters;
  for (const Corv::CUnicodeString& string : strings_) characters.Add(string);
  return characters;
}

void CPunctuationSet::FailFind() { CORV_INTERNAL_ERROR(kSource, __LINE__); }
