/*
 * Sets up a word of letters, digits and letters again, held together by inner separators. The
 * constructor checks that both items share an alphabet, and Initialize fills a letter set for each
 * side and a digit set. After the base has settled the body, the leftover characters are shared
 * out among those sets, which FindSplit later tests positions against.
 */
#include "Scriptor/Context/Models/MixedWithDigitsModel.h"

#include "Scriptor/Context/Models/LengthTables.h"
#include "Scriptor/Context/Models/ModelNamedSets.h"
#include "Shared/RecTools/UnicodeConstants.h"

#include "corvel/Exception.h"
#include "glyphbase/Glyphbase.h"

namespace {

constexpr const char* kSource = "Context\\Models\\MIXDIG";

Corv::u32 AlphabetOf(const ITextLanguageItem* item) {
  if (item == nullptr) CORV_INTERNAL_ERROR(kSource, 20);
  return (item->GetFlags() >> 2) & 1u;
}

} // namespace

CMixedWithDigitsModel::CMixedWithDigitsModel(CContext* context, ITextLanguageItem* first, ITextLanguageItem* second)
    : CModel(context, first == second ? first : nullptr, AlphabetOf(first)), items_{first, second} {
  AddTag(MixedWithDigitsModelTag);
  if (AlphabetOf(second) != Alphabet()) CORV_INTERNAL_ERROR(kSource, 20);
}

Corv::i32 CMixedWithDigitsModel::GetLengthWeight(Corv::i32 length) const {
  return LengthTableValue(TLengthTable::D, length);
}

bool CMixedWithDigitsModel::IsDescriptionFlagSet() const {
  // Bit 0 is the language flag; a missing one raises an error instead of giving false.
  if ((items_[0]->GetFlags() & 1u) == 0) CORV_INTERNAL_ERROR(kSource, 81);
  if ((items_[1]->GetFlags() & 1u) == 0) CORV_INTERNAL_ERROR(kSource, 82);
  return true;
}

bool CMixedWithDigitsModel::Initialize() {
  CContext& context = Context();
  if (!context.HasNaturalOrNoLanguage()) return false;
  for (int i = 0; i < 2; ++i) {
    languages_[i] = items_[i]->GetLanguageId();
    parts_[i].Add(items_[i]->GetCharacterSet(0));
    parts_[i].Add(Glyphbase::SymbolCarry);
    body_.Add(parts_[i]);
  }
  CreateDictionaryRequestProcessor(items_, 2, 1);
  const CSharedUnicodeConstants& shared = SharedUnicodeConstants();
  digits_.Add(shared.DigitCharacters);
  inner_.Add(shared.JoinMarkCharacters);
  inner_.Add(u'\'');
  requireInner_ = 1;
  body_.Add(Glyphbase::SymbolUnknown);
  body_.Add(digits_);
  SetupPunctuation();
  if (items_[0] == items_[1]) {
    // With equal items the constructor passed the item to the base, which also set the language,
    // so only the line-language flag is left to set.
    if (LanguageItem() != items_[0]) CORV_INTERNAL_ERROR(kSource, 52);
    countsForLineLanguage_ = 1;
  } else {
    // The first item's language is taken when its script is not 0, otherwise the second's,
    // whatever its script.
    SetLanguage(context.GetLanguageScriptOf(*items_[0]) != 0 ? languages_[0] : languages_[1]);
  }
  if (!CModel::Initialize()) return false;
  // Taken after the base preparation, so that it sees the characters the base added and not those
  // the field removed.
  Corv::CUnicodeSet rest = body_;
  RemoveCharacters(rest, parts_[0]);
  RemoveCharacters(rest, parts_[1]);
  digits_.Add(rest);
  // The digits have just taken all of the rest, so removing the unknown symbol from them makes it
  // the only character that can survive the next subtraction. Both letter parts then gain it along
  // with the inner characters, while the digits do not accept it.
  digits_.Remove(Glyphbase::SymbolUnknown);
  RemoveCharacters(rest, digits_);
  rest.Add(inner_);
  parts_[0].Add(rest);
  parts_[1].Add(rest);
  return true;
}
