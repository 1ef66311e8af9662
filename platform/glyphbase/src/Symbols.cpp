// Characters by symbolic name.
#include "glyphbase/Glyphbase.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

struct CSymbolName {
  const char* Name;
  char16_t Character;
};

#define SYMBOL_NAME(name, character) {name, character},
// GetSymbol searches this array by halving, so its rows must be in NameLess order; a misplaced row
// could make names unfindable.
const CSymbolName SymbolsByName[] = {
#include "SymbolNames.inc"
};
#undef SYMBOL_NAME

#define SYMBOL_CANONICAL(character, name) {name, character},
// The same pairs keyed the other way: GetSymbolName needs these rows in ascending order of
// character.
const CSymbolName SymbolsByCharacter[] = {
#include "SymbolNames.inc"
};
#undef SYMBOL_CANONICAL

// Names compare as unsigned bytes.
bool NameLess(std::string_view a, std::string_view b) {
  // The common prefix decides first, then the shorter name precedes: "A" comes before "A`". With n
  // at 0 memcmp is skipped, as an empty view may carry a null pointer.
  const std::size_t n = std::min(a.size(), b.size());
  const int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  return c != 0 ? c < 0 : a.size() < b.size();
}

bool IsBlank(char c) { return Corv::IsSpace(static_cast<unsigned char>(c)); }

} // namespace

namespace Unicode {

// Returns 0 for an unknown name, so the character 0 itself cannot be given a usable name.
char16_t GetSymbol(std::string_view name) {
  const CSymbolName* end = std::end(SymbolsByName);
  const CSymbolName* it = std::lower_bound(
      std::begin(SymbolsByName), end, name,
      [](const CSymbolName& entry, std::string_view key) { return NameLess(entry.Name, key); });
  // lower_bound stops at the first name not less than the key, which may be a different one, hence
  // the equality test.
  if (it == end || name != it->Name) return 0;
  return it->Character;
}

Corv::CString GetSymbolName(char16_t c) {
  const CSymbolName* end = std::end(SymbolsByCharacter);
  const CSymbolName* it =
      std::lower_bound(std::begin(SymbolsByCharacter), end, c,
                       [](const CSymbolName& entry, char16_t key) { return entry.Character < key; });
  if (it == end || it->Character != c) return {};
  return it->Name;
}

// On failure, out keeps the characters read before the bad name, and the two optional offsets
// bound that name in bytes, end excluded. On success the offsets are left untouched.
bool ParseNames(std::string_view names, Corv::CUnicodeString& out, int* badStart, int* badEnd) {
  out.clear();
  std::size_t i = 0;
  while (true) {
    while (i < names.size() && IsBlank(names[i])) ++i;
    // Blank or empty input ends here at once and counts as success with an empty result.
    if (i >= names.size()) return true;
    const std::size_t start = i;
    while (i < names.size() && !IsBlank(names[i])) ++i;
    const char16_t c = GetSymbol(names.substr(start, i - start));
    if (c == 0) {
      if (badStart) *badStart = static_cast<int>(start);
      if (badEnd) *badEnd = static_cast<int>(i);
      return false;
    }
    out.push_back(c);
  }
}

// Unlike ParseNames, which reports a bad name to its caller, this raises an internal error that
// carries the name.
Corv::CUnicodeString CreateStringFromNames(std::string_view names) {
  Corv::CUnicodeString result;
  int start = 0, end = 0;
  if (!ParseNames(names, result, &start, &end)) {
    const std::string_view bad = names.substr(start, end - start);
    Corv::GenerateInternalError(0, Unicode::ToUnicodeString(bad), u"unknown character name",
                                "Glyphbase\\Unicode", 58, 0);
  }
  return result;
}

Corv::CUnicodeSet CreateSetFromNames(std::string_view names) {
  return Corv::CUnicodeSet(CreateStringFromNames(names));
}

Corv::CUnicodeString NamesUnicodeStr(std::u16string_view text) {
  Corv::CUnicodeString result;
  for (char16_t c : text) {
    // Names are joined by one blank, the separator ParseNames splits on.
    if (!result.empty()) result.push_back(u' ');
    const Corv::CString name = GetSymbolName(c);
    if (name.empty()) {
      // "U+" with four hex digits and the terminator takes 7 bytes; a char16_t cannot need a fifth
      // digit.
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
      result += Corv::CUnicodeString::FromAscii(buffer);
    } else {
      result += ToUnicodeString(name);
    }
  }
  return result;
}

Corv::CUnicodeString NamesUnicodeStr(const Corv::CUnicodeSet& set) {
  return NamesUnicodeStr(set.ToString());
}

} // namespace Unicode
