/*
 * Answers which base letter and accent a character has, and which accented form a base has for a
 * given accent. The table is built on first use from a static list of symbol names, and links each
 * base and its accented forms into a ring through Next. A letter outside the table counts as its
 * own base with no accent.
 */
#include "Shared/RecTools/LetterAccentTable.h"

#include "Shared/RecTools/FirstUseObject.h"

#include "corvel/Exception.h"
#include "glyphbase/Glyphbase.h"

namespace {

constexpr const char* kSource = "RecTools\\LetterAccentTable";

const CAccentListRecord kLetterAccents[] = {
#define LETTER_ACCENT(accented, base, kind) {accented, base, kind, 0},
#include "Shared/RecTools/LetterAccentList.inc"
#undef LETTER_ACCENT
};

CFirstUseObject<CLetterAccentTable> LetterTable;

char16_t Symbol(const char* name) {
  const char16_t c = Unicode::GetSymbol(name);
  // Zero also means "no such letter" in FindAccentedLetter, so it must not enter the table as a
  // character.
  if (c == 0) CORV_INTERNAL_ERROR(kSource, __LINE__);
  return c;
}

} // namespace

struct CLetterAccentTableBuilder {
  static std::unique_ptr<CLetterAccentTable> Build() {
    auto table = std::make_unique<CLetterAccentTable>();
    auto& map = table->entries_;
    map.reserve(sizeof(kLetterAccents) / sizeof(kLetterAccents[0]) * 2);
    for (const CAccentListRecord& source : kLetterAccents) {
      const Corv::u16 a = Symbol(source.Accented);
      const Corv::u16 b = Symbol(source.Base);
      if (map.count(a) != 0) CORV_INTERNAL_ERROR(kSource, 334);
      // A new base starts as a ring of one, pointing to itself.
      if (map.count(b) == 0) map[b] = {b, b, 0, 0};
      // Fails when the base was listed earlier as an accented form, so a base never has another
      // base.
      if (table->GetAccent(b) != 0 || table->GetBaseLetter(b) != b) CORV_INTERNAL_ERROR(kSource, 344);
      if (a == b) CORV_INTERNAL_ERROR(kSource, 345);
      if (source.Kind == 0) CORV_INTERNAL_ERROR(kSource, 346);
      // New forms go in right after the base: adding X and then Y to B gives B, Y, X and back to
      // B.
      const Corv::u16 next = map[b].Next;
      map[a] = {b, next, source.Kind, 0};
      map[b].Next = a;
    }
    return table;
  }
};

const CAccentEntry* CLetterAccentTable::Find(char16_t letter) const {
  const auto found = entries_.find(letter);
  return found == entries_.end() ? nullptr : &found->second;
}

TAccentKind CLetterAccentTable::GetAccent(char16_t letter) const {
  const CAccentEntry* entry = Find(letter);
  return entry ? entry->Kind : 0;
}

char16_t CLetterAccentTable::GetBaseLetter(char16_t letter) const {
  const CAccentEntry* entry = Find(letter);
  return entry ? static_cast<char16_t>(entry->Base) : letter;
}

char16_t CLetterAccentTable::GetNextLetter(char16_t letter) const {
  const CAccentEntry* entry = Find(letter);
  return entry ? static_cast<char16_t>(entry->Next) : letter;
}

char16_t CLetterAccentTable::FindAccentedLetter(char16_t letter, TAccentKind kind) const {
  if (kind == AccentKinds::ShapeVariant) CORV_INTERNAL_ERROR(kSource, 364);
  const CAccentEntry* entry = Find(letter);
  if (entry == nullptr) return kind == AccentKinds::None ? letter : 0;
  // Only a base letter may start the search. The walk goes once round the ring, so if two forms
  // share a kind, the one listed later is found.
  if (entry->Base != letter) CORV_INTERNAL_ERROR(kSource, 369);
  char16_t member = letter;
  do {
    if (GetAccent(member) == kind) return member;
    member = GetNextLetter(member);
  } while (member != letter);
  return 0;
}

const CLetterAccentTable& GetLetterAccentTable() { return LetterTable.Get(CLetterAccentTableBuilder::Build); }

void ReleaseLetterAccentTable() { LetterTable.Release(); }
