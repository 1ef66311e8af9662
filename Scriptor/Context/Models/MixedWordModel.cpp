/*
 * Merges the two parts of a mixed word into one body and then widens each part with the characters
 * both may hold. Derived models must fill the parts and inner characters before calling
 * Initialize.
 */
#include "Scriptor/Context/Models/MixedWordModel.h"

#include "Scriptor/Context/Models/LengthTables.h"
#include "Scriptor/Context/Models/ModelNamedSets.h"

#include "glyphbase/Glyphbase.h"

CMixedWordModel::CMixedWordModel(CContext* context, ITextLanguageItem* languageItem, Corv::u32 alphabet)
    : CModel(context, languageItem, alphabet) {
  AddTag(MixedWordModelTag);
}

Corv::i32 CMixedWordModel::GetLengthWeight(Corv::i32 length) const {
  return LengthTableValue(TLengthTable::W, length);
}

bool CMixedWordModel::Initialize() {
  body_.Add(parts_[0]);
  body_.Add(parts_[1]);
  body_.Add(Glyphbase::SymbolUnknown);
  requireInner_ = 1;
  SetupPunctuation();
  if (!CModel::Initialize()) return false;
  // What neither part claims, such as the unknown symbol, is accepted on both sides; the copy is
  // taken after the base has filtered the body.
  Corv::CUnicodeSet shared = body_;
  RemoveCharacters(shared, parts_[0]);
  RemoveCharacters(shared, parts_[1]);
  shared.Add(inner_);
  parts_[0].Add(shared);
  parts_[1].Add(shared);
  return true;
}
