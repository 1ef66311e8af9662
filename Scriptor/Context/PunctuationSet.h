// A set of punctuation sequences (strings of characters), kept longest first
// with an index by length, so that a lookup reads only the strings of one
// length. Equal strings are kept once.
#pragma once

#include "corvel/String.h"

#include <string_view>
#include <vector>

class CPunctuationSet {
public:
  CPunctuationSet() = default;
  // A null-terminated list of Glyphbase name texts (a null list is an
  // internal error); each text is added with AddWithBullets.
  explicit CPunctuationSet(const char* const* names);

  // A string with the bullet symbol is added once for every character of the
  // shared bullet set, in ascending order, each bullet replaced by it; any
  // other string as it is.
  void AddWithBullets(std::u16string_view string);
  // Ignored when an equal string is here; otherwise inserted first among the
  // strings of its length.
  void Add(std::u16string_view string);
  void AddAll(const CPunctuationSet& other);

  int GetCount() const { return static_cast<int>(strings_.size()); }
  const Corv::CUnicodeString& GetString(int i) const { return strings_[static_cast<std::size_t>(i)]; }
  // The position of the first string not longer than length (the number of
  // strings longer than it); lengths beyond the longest give 0.
  int GetLengthIndex(int length) const;
  // The strings of one length are [first, end).
  void GetStringsOfLength(int length, int& first, int& end) const;
  // Every character of every string.
  Corv::CUnicodeSet GetCharacters() const;

  // The first string, in stored order, of length end - begin whose every
  // character is a candidate of the variant's positions from begin on (a
  // variant that offers GetCount () and HasCharacter (i, c)); a string does
  // not match past the variant's end. Null when none matches; a null variant
  // or begin after end is an internal error.
  template <class TVariant> const Corv::CUnicodeString* Find(const TVariant* variant, int begin, int end) const {
    if (variant == nullptr || begin > end) FailFind();
    int first = 0, last = 0;
    GetStringsOfLength(end - begin, first, last);
    for (int s = first; s < last; ++s) {
      const Corv::CUnicodeString& string = strings_[static_cast<std::size_t>(s)];
      bool matches = true;
      for (int i = 0; i < string.GetLength() && matches; ++i)
        matches = begin + i < variant->GetCount() && variant->HasCharacter(begin + i, string[static_cast<std::size_t>(i)]);
      if (matches) return &string;
    }
    return nullptr;
  }

private:
  [[noreturn]] static void FailFind();

  std::vector<Corv::CUnicodeString> strings_;
  std::vector<int> lengthIndex_;
};
