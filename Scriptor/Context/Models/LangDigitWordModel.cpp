/*
 * Sets up a word with letters in one part and number characters in the other, and weighs it one
 * above the plain mixed word of the same length. Initialize fills both parts and the inner
 * characters before the base merges them into the body.
 */
#include "Scriptor/Context/Models/LangDigitWordModel.h"

#include "Scriptor/Context/Models/ModelNamedSets.h"
#include "Shared/RecTools/UnicodeConstants.h"

#include "corvel/Exception.h"
#include "glyphbase/Glyphbase.h"

CLangDigitWordModel::CLangDigitWordModel(CContext* context, ITextLanguageItem* languageItem)
    : CMixedWordModel(context, languageItem, ALPHABET_OF_ITEM) {
  AddTag(LangDigitWordModelTag);
  if (Alphabet() != 0) CORV_INTERNAL_ERROR("Context\\Models\\MIXED", 231);
}

Corv::i32 CLangDigitWordModel::GetLengthWeight(Corv::i32 length) const {
  return CMixedWordModel::GetLengthWeight(length) + 1;
}

bool CLangDigitWordModel::Initialize() {
  const CSharedUnicodeConstants& shared = SharedUnicodeConstants();
  // The carry goes into the letter part only; the number part does not get it here.
  parts_[0].Add(Glyphbase::SymbolCarry);
  parts_[0].Add(LanguageItem()->GetCharacterSet(0));
  parts_[1].Add(GetModelNamedSet(TModelNamedSet::LangDigitNumberCharacters));
  parts_[1].Add(shared.DigitCharacters);
  inner_.Add(shared.JoinMarkCharacters);
  inner_.Add(u'\'');
  inner_.Add(u'.');
  countsForLineLanguage_ = 1;
  takesLanguageBonus_ = 1;
  ITextLanguageItem* items[] = {LanguageItem()};
  // The result is not tested here: the base Initialize returns false for a dictionary-only item
  // left without a processor.
  CreateDictionaryRequestProcessor(items, 1, 1);
  return CMixedWordModel::Initialize();
}
