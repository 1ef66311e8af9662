/*
 * Expands the twin rows into numbered entries and indexes them by confident and by look-alike
 * grapheme. A CTwinActiveSet stores entry numbers as bits: AddTwins sets the bits of a confident
 * grapheme's entries, and HasTwin later looks for a set bit among the look-alike's entries. The
 * table itself does not change after it is built, so the state of a field lives in the active set
 * alone.
 */
#include "Scriptor/Context/TwinPairTable.h"

#include "Shared/RecTools/TranslationTables.h"

#include "corvel/Memory.h"
#include "glyphbase/Glyphbase.h"

namespace {

struct CTwinSource {
  const char* Confident;
  const char* LookAlike;
  const char* Character; // null: every single-character reading of the look-alike
};
constexpr CTwinSource kRows[] = {
#define TWIN_ROW(confident, lookAlike, character) {confident, lookAlike, character},
#include "Scriptor/Context/ContextTables.inc"
#undef TWIN_ROW
};

} // namespace

bool CTwinActiveSet::Has(int entry) const {
  // 32 entries to a word: entry 37 is bit 5 of word 1.
  const int word = entry >> 5;
  return entry >= 0 && word < words_.GetSize() && ((words_[word] >> (entry & 31)) & 1u) != 0;
}

void CTwinActiveSet::Add(int entry) {
  const int word = entry >> 5;
  // Has reads a word past the end as empty, so the array grows only when an entry is added.
  if (word >= words_.GetSize()) words_.SetSize(word + 1);
  words_[word] |= 1u << (entry & 31);
}

const CTwinPairTable& CTwinPairTable::Instance() {
  // A static object, not a pointer: the table goes when the module unloads.
  static const CTwinPairTable table = [] {
    Corv::CMemoryManagerSwitcher runtime(Corv::DefaultManager());
    return CTwinPairTable();
  }();
  return table;
}

CTwinPairTable::CTwinPairTable() {
  auto add = [this](TGraphemeCode confident, TGraphemeCode lookAlike, char16_t c) {
    // The number is also the entry's index in entries_; HasTwin relies on this when it uses one
    // value for both the entry and its bit.
    const Corv::u32 number = static_cast<Corv::u32>(entries_.size());
    entries_.push_back({static_cast<Corv::u16>(confident), static_cast<Corv::u16>(lookAlike), c, number});
    byConfident_[confident].push_back(static_cast<int>(number));
    byLookAlike_[lookAlike].push_back(static_cast<int>(number));
  };
  for (const CTwinSource& row : kRows) {
    const TGraphemeCode confident = GraphemeCodeByName(row.Confident);
    const TGraphemeCode lookAlike = GraphemeCodeByName(row.LookAlike);
    if (row.Character != nullptr) {
      add(confident, lookAlike, Unicode::GetSymbol(row.Character));
      continue;
    }
    // A character found in two tables gives two entries with the same confident grapheme, so
    // AddTwins activates both together.
    for (const CTranslationTable* table : GetTranslationTables()) {
      int count = 0;
      const int first = table->GetRecords(lookAlike, count);
      for (int i = first; i < first + count; ++i)
        if (table->GetRecord(i).TextLength() == 1) add(confident, lookAlike, table->GetRecord(i).Text[0]);
    }
  }
}

void CTwinPairTable::AddTwins(CTwinActiveSet& active, TGraphemeCode g) const {
  if (static_cast<Corv::u16>(g) >= GraphemeCodesCount) return;
  for (int entry : byConfident_[g]) active.Add(entry);
}

bool CTwinPairTable::HasTwin(const CTwinActiveSet& active, TGraphemeCode g, char16_t c) const {
  if (static_cast<Corv::u16>(g) >= GraphemeCodesCount) return false;
  for (int entry : byLookAlike_[g])
    if (entries_[static_cast<std::size_t>(entry)].Character == c && active.Has(entry)) return true;
  return false;
}
