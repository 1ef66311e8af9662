/*
 * Builds the punctuation sets and the two language tables once per process, then merges the sets
 * that fit a language into a set the caller owns. ContextTables.inc is included several times with
 * a different macro in force, so the names, the set indices and the rows all come from one list.
 * CollectPunctuationSets walks the languages and calls AddLanguagePunctuation for each side; that
 * reads the shared statics and copies strings into the field's set.
 */
#include "Scriptor/Context/PunctuationTables.h"

#include "Shared/UnSup/LanguageIdSet.h"

#include "corvel/Memory.h"

#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int kSetCount = static_cast<int>(TPunctuationSetId::Count);
constexpr int kRowSets = 4;
constexpr int None = -1;

#define PUNCTUATION_SET(id, ...) const char* const k##id[] = {__VA_ARGS__, nullptr};
#include "Scriptor/Context/ContextTables.inc"
#undef PUNCTUATION_SET

// The order is that of TPunctuationSetId, because both expand the same list; an id cast to int
// therefore picks its own names.
const char* const* const kSetNames[kSetCount] = {
#define PUNCTUATION_SET(id, ...) k##id,
#include "Scriptor/Context/ContextTables.inc"
#undef PUNCTUATION_SET
};

// Plain int copies of the ids, so that a row can hold set indices and None side by side.
#define PUNCTUATION_SET(id, ...) constexpr int id = static_cast<int>(TPunctuationSetId::id);
#include "Scriptor/Context/ContextTables.inc"
#undef PUNCTUATION_SET

struct CRowSource {
  TPunctuationTable Table;
  const char* Languages;
  // Indices into the sets; a place that holds None is skipped when the row is built.
  int Sets[kRowSets];
};
constexpr CRowSource kRows[] = {
#define PUNCTUATION_ROW(table, languages, a, b, c, d) {TPunctuationTable::table, languages, {a, b, c, d}},
#include "Scriptor/Context/ContextTables.inc"
#undef PUNCTUATION_ROW
};

struct CRow {
  CLanguageIdSet Languages;
  // Borrowed pointers; CStatics::Sets owns the sets.
  std::vector<const CPunctuationSet*> Sets;
};

struct CStatics {
  std::array<std::unique_ptr<CPunctuationSet>, kSetCount> Sets;
  std::vector<CRow> Tables[2];
};

const CStatics& Statics() {
  // Never deleted, so a reference from GetPunctuationSet stays valid however late it is used.
  static const CStatics* statics = [] {
    Corv::CMemoryManagerSwitcher runtime(Corv::DefaultManager());
    auto* built = new CStatics;
    // The sets must be built before the rows, which store pointers to them.
    for (int i = 0; i < kSetCount; ++i) built->Sets[static_cast<std::size_t>(i)] = std::make_unique<CPunctuationSet>(kSetNames[i]);
    for (const CRowSource& source : kRows) {
      CRow row{CLanguageIdSet(source.Languages), {}};
      for (int set : source.Sets)
        if (set != None) row.Sets.push_back(built->Sets[static_cast<std::size_t>(set)].get());
      built->Tables[static_cast<int>(source.Table)].push_back(std::move(row));
    }
    return built;
  }();
  return *statics;
}

} // namespace

const CPunctuationSet& GetPunctuationSet(TPunctuationSetId id) {
  return *Statics().Sets[static_cast<std::size_t>(id)];
}

bool HasOnlyExpressionDictionaries(const ITextLanguageItem& language) {
  const Corv::u32 flags = language.GetFlags();
  if ((flags & 1u) != 0 || (flags & 2u) == 0) return false;
  IRecognizerCollection* dictionaries = language.GetDictionaryDescriptions();
  const Corv::i32 count = dictionaries ? dictionaries->GetCount() : 0;
  for (Corv::i32 i = 0; i < count; ++i) {
    auto* description = dynamic_cast<IDictionaryDescription*>(dictionaries->GetItem(i));
    if (description == nullptr || description->GetKind() != 3) return false;
  }
  return true;
}

void AddLanguagePunctuation(CPunctuationSet& field, const ITextLanguageItem& language, TPunctuationTable table) {
  if (HasOnlyExpressionDictionaries(language)) return;
  const CStatics& statics = Statics();
  // A language with bit 0 set but no matching row leaves the loop and takes the default set below,
  // as does one with bit 0 clear.
  if ((language.GetFlags() & 1u) != 0) {
    const Glyphbase::TLanguageId id = language.GetLanguageId();
    for (const CRow& row : statics.Tables[static_cast<int>(table)]) {
      if (!row.Languages.Has(id)) continue;
      for (const CPunctuationSet* set : row.Sets) field.AddAll(*set);
      return;
    }
  }
  field.AddAll(*statics.Sets[static_cast<std::size_t>(table == TPunctuationTable::Leading ? LeadingDefault : TrailingDefault)]);
}

void CollectPunctuationSets(const ITextLanguage& textLanguage, CPunctuationSet& leading, CPunctuationSet& trailing) {
  IRecognizerCollection* languages = textLanguage.GetLanguages();
  const Corv::i32 count = languages ? languages->GetCount() : 0;
  for (Corv::i32 i = 0; i < count; ++i) {
    auto* language = dynamic_cast<ITextLanguageItem*>(languages->GetItem(i));
    // An item that is no ITextLanguageItem adds nothing to either set.
    if (language == nullptr) continue;
    AddLanguagePunctuation(leading, *language, TPunctuationTable::Leading);
    AddLanguagePunctuation(trailing, *language, TPunctuationTable::Trailing);
  }
}
