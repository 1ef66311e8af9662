// The module's translation tables, their source list and language sets.
#include "Shared/RecTools/TranslationTables.h"

#include "corvel/Exception.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kSource = "Shared/RecTools/TranslationTables";
constexpr int kSetCount = static_cast<int>(TTranslationLanguageSet::Count);

// Only holds the languages of the texts, AllBut every language except them, and Combined the union
// of the sets of the other two kinds, for which its own texts are not read.
enum class TSetKind { Only, AllBut, Combined };
struct CLanguageSetSource {
  TSetKind Kind;
  const char* Texts; // comma-separated language texts
};
// The position in this array is used as the TTranslationLanguageSet value, so the list must name
// the sets in the order of the enum.
const CLanguageSetSource kLanguageSets[kSetCount] = {
#define TRANSLATION_LANGUAGE_SET(id, kind, texts) {TSetKind::kind, texts},
#include "Shared/RecTools/TranslationList.inc"
#undef TRANSLATION_LANGUAGE_SET
};

// The value classes of the list rows (class 1 first).
const CCharacterDescriptor kValueClasses[] = {
    {7, 0, 1, 0}, {5, 4, 1, 0}, {4, 0, 1, 0}, {5, 0, 1, 0}, {7, 6, 1, 0}, {6, 0, 1, 2},
    {5, 0, 1, 0}, {4, 0, 1, 2}, {6, 0, 1, 0}, {5, 4, 1, 2}, {7, 6, 1, 2}, {5, 0, 2, 0},
    {7, 0, 2, 0}, {4, 0, 2, 0}, {3, 0, 2, 0}, {0, 0, 0, 0}, {6, 0, 2, 0},
};
// Value classes count from 1, so 16 is the entry at index 15, the one with four zeros.
constexpr int kUnclassified = 16;

struct CTranslationRow {
  const char* Grapheme;
  const char* CharacterNames;
  int LanguageSet; // -1: every language
  Corv::u32 Flags;
  int ValueClass;
};
// The rows name their language set by a bare identifier; None and the constants made from the list
// below give those names their numbers.
constexpr int None = -1;
#define TRANSLATION_LANGUAGE_SET(id, kind, texts) constexpr int id = static_cast<int>(TTranslationLanguageSet::id);
#include "Shared/RecTools/TranslationList.inc"
#undef TRANSLATION_LANGUAGE_SET
const CTranslationRow kRows[] = {
#define TRANSLATION_ROW(grapheme, names, set, flags, valueClass) {grapheme, names, set, flags, valueClass},
#include "Shared/RecTools/TranslationList.inc"
#undef TRANSLATION_ROW
};

// Rows and table records keep plain pointers to these sets, so the sets must be registered before
// the tables and released after them.
std::array<std::unique_ptr<CLanguageIdSet>, kSetCount> LanguageSets;

// Everything the tables are built from lives in one object. The tables are declared after the rows
// and therefore destroyed before them.
struct CTranslationStatics {
  std::vector<CTranslationSource> Rows;
  CAccentKindEquivalence NoRules{nullptr, 0};
  CTranslationSource UnknownRows[2] = {
      {"UNKNOWN", "UNKNOWN", nullptr, &kValueClasses[kUnclassified - 1], 0x1200},
      {nullptr, nullptr, nullptr, nullptr, 0},
  };
  std::unique_ptr<CTranslationTable> Table0, Table1;
  std::array<const CTranslationTable*, 2> Tables{};
};
std::unique_ptr<CTranslationStatics> Statics;

// "@ALL" without the languages of the texts.
std::unique_ptr<CLanguageIdSet> AllBut(const char* texts) {
  CLanguageIdSet excluded;
  const std::string list(texts);
  // Walks the comma-separated parts: for a list "A,B" the parts start at 0 and 2, and the next
  // start, 4, lies beyond the size 3 and ends the loop.
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    for (Glyphbase::TLanguageId id : CLanguageIdSet(list.substr(start, end - start).c_str())) excluded.Add(id);
    start = end + 1;
  }
  auto set = std::make_unique<CLanguageIdSet>();
  for (Glyphbase::TLanguageId id : CLanguageIdSet("@ALL"))
    if (!excluded.Has(id)) set->Add(id);
  return set;
}

} // namespace

const CLanguageIdSet& GetTranslationLanguageSet(TTranslationLanguageSet set) {
  const int i = static_cast<int>(set);
  // A set that has not been registered yet, or has been released, is an internal error just like
  // an index out of range.
  if (i < 0 || i >= kSetCount || !LanguageSets[static_cast<std::size_t>(i)]) CORV_INTERNAL_ERROR(kSource, __LINE__);
  return *LanguageSets[static_cast<std::size_t>(i)];
}

void RegisterTranslationLanguageSets() {
  for (int i = 0; i < kSetCount; ++i) {
    const CLanguageSetSource& source = kLanguageSets[i];
    if (source.Kind == TSetKind::Only) LanguageSets[static_cast<std::size_t>(i)] = std::make_unique<CLanguageIdSet>(source.Texts);
    if (source.Kind == TSetKind::AllBut) LanguageSets[static_cast<std::size_t>(i)] = AllBut(source.Texts);
  }
  // A second pass, because a combined set reads the others and may stand before them in the list.
  // Combined sets are left out of the union, as they may not exist yet.
  for (int i = 0; i < kSetCount; ++i) {
    if (kLanguageSets[i].Kind != TSetKind::Combined) continue;
    auto combined = std::make_unique<CLanguageIdSet>();
    for (int j = 0; j < kSetCount; ++j)
      if (kLanguageSets[j].Kind != TSetKind::Combined)
        for (Glyphbase::TLanguageId id : *LanguageSets[static_cast<std::size_t>(j)]) combined->Add(id);
    LanguageSets[static_cast<std::size_t>(i)] = std::move(combined);
  }
}

void UnregisterTranslationLanguageSets() {
  for (auto it = LanguageSets.rbegin(); it != LanguageSets.rend(); ++it) it->reset();
}

const std::array<const CTranslationTable*, 2>& GetTranslationTables() {
  if (!Statics) CORV_INTERNAL_ERROR(kSource, __LINE__);
  return Statics->Tables;
}

const CTranslationSource* GetTranslationSourceList() {
  if (!Statics) CORV_INTERNAL_ERROR(kSource, __LINE__);
  return Statics->Rows.data();
}

// Needs the language sets, since a row that names one fetches it here. The work is done on a local
// object, so an error while a table is built leaves Statics as it was.
void RegisterTranslationTables() {
  auto statics = std::make_unique<CTranslationStatics>();
  for (const CTranslationRow& row : kRows) {
    const CLanguageIdSet* languages =
        row.LanguageSet == None ? nullptr : &GetTranslationLanguageSet(static_cast<TTranslationLanguageSet>(row.LanguageSet));
    // Value class 3 takes kValueClasses[2], which is {4, 0, 1, 0}; the class must lie between 1
    // and 17.
    statics->Rows.push_back({row.Grapheme, row.CharacterNames, languages, &kValueClasses[row.ValueClass - 1], row.Flags});
  }
  // The table constructor reads rows until it meets a null grapheme name, so this row has to come
  // last and before the table is built.
  statics->Rows.push_back({nullptr, nullptr, nullptr, nullptr, 0});
  statics->Table0 = std::make_unique<CTranslationTable>(statics->Rows.data(), GetAccentKindEquivalence());
  statics->Table1 = std::make_unique<CTranslationTable>(statics->UnknownRows, statics->NoRules);
  statics->Tables = {statics->Table0.get(), statics->Table1.get()};
  // Moving the pointer leaves the object in place, so the addresses in Tables and the row list
  // stay valid.
  Statics = std::move(statics);
}

void UnregisterTranslationTables() {
  // Makes a second call, or one without a registration before it, do nothing.
  if (!Statics) return;
  Statics->Table1.reset();
  Statics->Table0.reset();
  Statics.reset();
}
