/*
 * Sets up the model for words of one language item. The item's letters form the body, and a
 * natural language also gets inner join marks.
 */
#include "Scriptor/Context/Models/WordModel.h"

#include "Scriptor/Context/Models/LengthTables.h"
#include "Scriptor/Context/Models/ModelNamedSets.h"
#include "Shared/RecTools/UnicodeConstants.h"

#include "glyphbase/Glyphbase.h"

CWordModel::CWordModel(CContext* context, ITextLanguageItem* languageItem)
    : CModel(context, languageItem, ALPHABET_OF_ITEM) {
  AddTag(WordModelTag);
}

Corv::i32 CWordModel::GetLengthWeight(Corv::i32 length) const { return LengthTableValue(TLengthTable::W, length); }

bool CWordModel::Initialize() {
  countsForLineLanguage_ = 1;
  takesLanguageBonus_ = 1;
  ITextLanguageItem* item = LanguageItem();
  const Corv::CUnicodeSet letters = item->GetCharacterSet(0);
  if ((item->GetFlags() & 1u) != 0) {
    inner_.Add(SharedUnicodeConstants().JoinMarkCharacters);
    inner_.Remove(u'+');
    // The slash stays an inner character only when the item's letters include one of the stroke
    // letters.
    if (!HasAnyCharacter(letters, GetModelNamedSet(TModelNamedSet::StrokeLetters))) inner_.Remove(u'/');
  }
  body_.Add(letters);
  body_.Add(Glyphbase::SymbolUnknown);
  ITextLanguageItem* items[] = {item};
  CreateDictionaryRequestProcessor(items, 1, 0);
  // Must follow the creation call, since the carry symbol enters the body only when a processor
  // came out of it.
  if (HasRequestProcessor()) body_.Add(Glyphbase::SymbolCarry);
  SetupPunctuation();
  extra_.Add(item->GetCharacterSet(3));
  return CModel::Initialize();
}
