/*
 * Sets up a model for numbers from punctuation strings, field characters and the punctuation of
 * flagged language items. Initialize gathers the strings first, since the leading and trailing
 * character sets are derived from them, and leaves the remaining setup to the base class.
 */
#include "Scriptor/Context/Models/NumberModel.h"

#include "Scriptor/Context/Models/LengthTables.h"
#include "Scriptor/Context/Models/ModelNamedSets.h"
#include "Scriptor/Context/PunctuationTables.h"
#include "Shared/RecTools/UnicodeConstants.h"

#include "glyphbase/Glyphbase.h"

CNumberModel::CNumberModel(CContext* context) : CModel(context, nullptr, 0) { AddTag(NumberModelTag); }

Corv::i32 CNumberModel::GetLengthWeight(Corv::i32 length) const { return LengthTableValue(TLengthTable::N, length); }

bool CNumberModel::Initialize() {
  CContext& context = Context();
  if (!context.HasNaturalOrNoLanguage()) return false;
  countsForLineLanguage_ = 1;
  SetLanguage(context.Language());
  noCatalanRules_ = 1;

  leadingStrings_.AddAll(GetPunctuationSet(TPunctuationSetId::NumberLeading));
  leadingStrings_.AddAll(context.LeadingPunctuation());
  trailingStrings_.AddAll(GetPunctuationSet(TPunctuationSetId::NumberTrailing));
  trailingStrings_.AddAll(context.TrailingPunctuation());
  // Passes the addresses of members, which live as long as the model itself.
  SetSequenceSets(&leadingStrings_, &trailingStrings_);

  const Corv::CUnicodeSet fieldCharacters = context.GetFieldCharacterSet(0);
  leading_.Add(leadingStrings_.GetCharacters());
  trailing_.Add(trailingStrings_.GetCharacters());
  Corv::CUnicodeSet leadingKept = fieldCharacters;
  leadingKept.Add(GetModelNamedSet(TModelNamedSet::NumberLeadingExtras));
  // The cut comes before the field and item punctuation is added, so those later characters stay
  // even when the field's own set lacks them.
  KeepCharacters(leading_, leadingKept);
  KeepCharacters(trailing_, fieldCharacters);

  leading_.Add(context.GetFieldCharacterSet(2));
  trailing_.Add(context.GetFieldCharacterSet(3));
  for (int i = 0; i < context.GetLanguageCount(); ++i) {
    const ITextLanguageItem& item = context.GetLanguageItem(i);
    // An item with the lowest flag bit clear adds no punctuation.
    if ((item.GetFlags() & 1u) == 0) continue;
    leading_.Add(item.GetCharacterSet(1));
    trailing_.Add(item.GetCharacterSet(2));
  }
  body_.Add(SharedUnicodeConstants().DigitCharacters);
  body_.Add(Glyphbase::SymbolUnknown);
  body_.Add(GetModelNamedSet(TModelNamedSet::NumberBodyCharacters));
  return CModel::Initialize();
}
