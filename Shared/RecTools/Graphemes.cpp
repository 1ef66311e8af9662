// Grapheme codes and names: the two name tables and the look-up by name.
#include "Shared/RecTools/Graphemes.h"

#include "Shared/RecTools/InitializerList.h"
#include "corvel/Exception.h"
#include "glyphbase/Glyphbase.h"

#include <cstring>

namespace {

struct CCanonicalName {
  int Code;
  const char* Name;
};

// The list file is included twice in this unit, here for the canonical rows and further down for
// the sorted rows; the macro defined before each include selects which rows expand.
constexpr CCanonicalName CanonicalNames[] = {
#define GRAPHEME_CANONICAL(code, name) {code, name},
#include "Shared/RecTools/GraphemeNames.inc"
#undef GRAPHEME_CANONICAL
};

// Codes missing from the list keep the null of the value-initialised array.
constexpr std::array<const char*, GraphemeCodesCount> BuildNameByCode() {
  std::array<const char*, GraphemeCodesCount> names{};
  for (const CCanonicalName& entry : CanonicalNames) names[entry.Code] = entry.Name;
  return names;
}

// Built from the same canonical rows as the names, so a code is marked valid exactly when it has a
// row there; an alias in the sorted table does not make its code valid.
constexpr std::array<Corv::u8, GraphemeCodesCount> BuildValidity() {
  std::array<Corv::u8, GraphemeCodesCount> valid{};
  for (const CCanonicalName& entry : CanonicalNames) valid[entry.Code] = 1;
  return valid;
}

const char* const Source = "RecTools\\Graphemes";

// Compares the first length bytes of text with a zero-terminated name.
int CompareToken(const char* text, int length, const char* name) {
  for (int i = 0; i < length; ++i) {
    const unsigned char a = static_cast<unsigned char>(text[i]);
    const unsigned char b = static_cast<unsigned char>(name[i]);
    // Tested before the bytes are compared, so the loop stops at the terminator and never reads
    // past the end of a short name.
    if (b == 0) return 1;
    if (a != b) return a < b ? -1 : 1;
  }
  return name[length] == 0 ? 0 : -1;
}

// The sorted-table entry of a name, or null.
const CGraphemeNameEntry* Lookup(const char* text, int length) {
  // Both bounds are inclusive. The search relies on the table being sorted in the unsigned byte
  // order that CompareToken uses; a row out of order can make names unreachable.
  int low = 0, high = GraphemeNamesCount - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int c = CompareToken(text, length, SortedGraphemeNames[middle].Name);
    if (c == 0) return &SortedGraphemeNames[middle];
    if (c < 0)
      high = middle - 1;
    else
      low = middle + 1;
  }
  return nullptr;
}

TGraphemesDeinitHook DeinitHook = nullptr;

CInitializerListEntry GraphemesEntry(PRIORITY_GRAPHEME_GRIDS, nullptr, &DeinitializeGraphemes);

} // namespace

const std::array<const char*, GraphemeCodesCount> GraphemeNameByCode = BuildNameByCode();
const std::array<Corv::u8, GraphemeCodesCount> GraphemeValidityTable = BuildValidity();

const CGraphemeNameEntry SortedGraphemeNames[GraphemeNamesCount] = {
#define GRAPHEME_SORTED(name, code) {name, code},
#include "Shared/RecTools/GraphemeNames.inc"
#undef GRAPHEME_SORTED
};

const char* GraphemeName(TGraphemeCode code) {
  return IsValidGrapheme(code) ? GraphemeNameByCode[code] : nullptr;
}

int CompareGraphemeNames(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const unsigned char x = static_cast<unsigned char>(*a);
    const unsigned char y = static_cast<unsigned char>(*b);
    if (x != y) return x < y ? -1 : 1;
    if (x == 0) return 0;
  }
}

bool FindGraphemeCode(const char* text, int length, TGraphemeCode& code) {
  if (text == nullptr || length < 0) return false;
  const CGraphemeNameEntry* entry = Lookup(text, length);
  // The sorted table also carries aliases, so the code found is checked against the canonical rows
  // too. On failure the caller's code is left untouched.
  if (entry == nullptr || !IsValidGrapheme(entry->Code)) return false;
  code = entry->Code;
  return true;
}

TGraphemeCode GraphemeCodeByName(const char* name) {
  TGraphemeCode code = 0;
  if (name != nullptr &&
      FindGraphemeCode(name, static_cast<int>(std::strlen(name)), code))
    return code;
  Corv::GenerateInternalError(0, name ? Unicode::ToUnicodeString(name, 1251) : u"(null)",
                              u"unknown grapheme name", Source, 166, 0);
}

void RegisterGraphemes() {
  // An entry that already has an owner is not added again, so repeated calls are harmless.
  if (GraphemesEntry.Owner() == nullptr) ModuleInitializers.Add(&GraphemesEntry);
}

void SetGraphemesDeinitHook(TGraphemesDeinitHook hook) { DeinitHook = hook; }

void DeinitializeGraphemes() {
  if (DeinitHook != nullptr) DeinitHook();
}
