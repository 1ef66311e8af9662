/*
 * Builds the body set of a word that mixes letters, digits and symbols. Initialize gathers
 * punctuation and field characters, strips bullets and letters, then puts back the letters and
 * digits the word may use, so its steps depend on their order.
 */
#include "Scriptor/Context/Models/UnmodelWord.h"

#include "Scriptor/Context/Models/ModelNamedSets.h"
#include "Shared/RecTools/UnicodeConstants.h"

#include "glyphbase/Glyphbase.h"

CUnmodelWord::CUnmodelWord(CContext* context, ITextLanguageItem* languageItem)
    : CModel(context, languageItem, ALPHABET_OF_ITEM) {
  AddTag(UnmodelWordTag);
}

bool CUnmodelWord::Initialize() {
  CContext& context = Context();
  ITextLanguageItem& item = *LanguageItem();
  const CSharedUnicodeConstants& shared = SharedUnicodeConstants();
  const Corv::CUnicodeSet itemLetters = item.GetCharacterSet(0);

  Corv::CUnicodeSet s = context.GetFieldCharacterSet(2);
  s.Add(context.GetFieldCharacterSet(3));
  s.Add(item.GetCharacterSet(1));
  s.Add(item.GetCharacterSet(2));
  s.Add(GetModelNamedSet(TModelNamedSet::UnmodelSymbols));
  // Taken before the field's characters go in: the low quote stays only if the punctuation or
  // symbol sets already had it.
  const bool hadLowQuote = s.Has(shared.UnicodeLowDoubleQuote);
  s.Add(context.GetFieldCharacterSet(0));
  if (!hadLowQuote) s.Remove(shared.UnicodeLowDoubleQuote);
  RemoveCharacters(s, shared.SymbolBulletCharacters);
  // Drops letters whichever set brought them, so the item's own must be added after this.
  RemoveCharacters(s, Unicode::GetLetters());
  s.Add(itemLetters);

  if (context.HasNaturalOrNoLanguage()) {
    s.Add(shared.DigitCharacters);
  } else {
    for (int i = 0; i < context.GetLanguageCount(); ++i) {
      const ITextLanguageItem& other = context.GetLanguageItem(i);
      // Bit 2 of the flags is compared with this model's alphabet, so only items of the same
      // alphabet give digits.
      if (((other.GetFlags() >> 2) & 1u) != Alphabet()) continue;
      Corv::CUnicodeSet digits = other.GetCharacterSet(0);
      KeepCharacters(digits, shared.DigitCharacters);
      s.Add(digits);
    }
  }
  if (context.GetLanguageScriptOf(item) == 0) s.Add(shared.LatinLetterCharacters);

  body_ = s;
  SetupPunctuation();
  countsForLineLanguage_ = 1;
  takesLanguageBonus_ = 1;
  extra_.Add(item.GetCharacterSet(3));
  letters_ = itemLetters;
  KeepCharacters(letters_, Unicode::GetLetters());
  return CModel::Initialize();
}
