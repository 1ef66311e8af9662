/*
 * Sets up a word of two languages with one part set for each item, both items sharing one
 * alphabet. The constructor hands the base no language item, so Initialize has to choose the
 * model's language itself. It fills the parts, the inner characters and the extra set, asks for a
 * bilingual request processor, and leaves merging the parts into the body to the mixed-word base.
 */
#include "Scriptor/Context/Models/DualLangWordModel.h"

#include "Shared/RecTools/UnicodeConstants.h"

#include "corvel/Exception.h"
#include "glyphbase/Glyphbase.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "Context\\Models\\MIXED";

constexpr const char* kRussianEndings[] = {
#define WORD_ENDING(language, names) names,
#include "Scriptor/Context/ContextTables.inc"
#undef WORD_ENDING
};

Corv::u32 AlphabetOf(const ITextLanguageItem* item) {
  if (item == nullptr) CORV_INTERNAL_ERROR(kSource, 132);
  return (item->GetFlags() >> 2) & 1u;
}

bool IsRussian(const ITextLanguageItem& item) {
  static const Corv::u16 russian = Languages::GetPrimaryLanguage(Languages::GetId("Russian"));
  return Languages::GetPrimaryLanguage(item.GetLanguageId()) == russian;
}

// Every ending and its upper-case form under the language, sorted, once.
std::vector<Corv::CUnicodeString> RussianEndings(Corv::u16 language) {
  std::vector<Corv::CUnicodeString> endings;
  for (const char* names : kRussianEndings) {
    const Corv::CUnicodeString ending = Unicode::CreateStringFromNames(names);
    Corv::CUnicodeString upper;
    for (std::size_t i = 0; i < ending.size(); ++i)
      upper += Unicode::ConvertLetter(ending[i], language, 2, i + 1 == ending.size() ? 2 : 0);
    endings.push_back(ending);
    endings.push_back(upper);
  }
  // std::unique drops only neighbouring equals, so the sort must come first for duplicates from
  // different table entries to go.
  std::sort(endings.begin(), endings.end());
  endings.erase(std::unique(endings.begin(), endings.end()), endings.end());
  return endings;
}

} // namespace

CDualLangWordModel::CDualLangWordModel(CContext* context, ITextLanguageItem* first, ITextLanguageItem* second)
    : CMixedWordModel(context, nullptr, AlphabetOf(first)), items_{first, second} {
  AddTag(DualLangWordModelTag);
  // The base already holds the first item's alphabet, so this compares the two items; a null
  // second item raises inside AlphabetOf.
  if (AlphabetOf(second) != Alphabet()) CORV_INTERNAL_ERROR(kSource, 132);
}

bool CDualLangWordModel::Initialize() {
  body_.Add(Glyphbase::SymbolCarry);
  inner_.Add(SharedUnicodeConstants().JoinMarkCharacters);
  for (int i = 0; i < 2; ++i) {
    const ITextLanguageItem& item = *items_[i];
    parts_[i].Add(item.GetCharacterSet(0));
    extra_.Add(item.GetCharacterSet(3));
    if ((item.GetFlags() & 1u) != 0 && IsRussian(item)) endings_[i] = RussianEndings(item.GetLanguageId());
  }
  const bool firstLatin = Context().GetLanguageScriptOf(*items_[0]) == 0;
  const bool secondLatin = Context().GetLanguageScriptOf(*items_[1]) == 0;
  // The first item's language wins only when its script is not 0 and the second's is; two items of
  // script 0 take the second's.
  SetLanguage((!firstLatin && secondLatin ? items_[0] : items_[1])->GetLanguageId());
  CreateDictionaryRequestProcessor(items_, 2, 0);
  // Runs last because the base builds the body from the parts filled above.
  return CMixedWordModel::Initialize();
}
