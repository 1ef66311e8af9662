/*
 * Sets up a form of the word model whose words may hold round brackets, weighted two below a plain
 * word of the same length.
 */
#include "Scriptor/Context/Models/ParWordModel.h"

#include "corvel/Exception.h"
#include "glyphbase/Glyphbase.h"

CParWordModel::CParWordModel(CContext* context, ITextLanguageItem* languageItem)
    : CWordModel(context, languageItem) {
  AddTag(ParWordModelTag);
  if (Alphabet() != 0) CORV_INTERNAL_ERROR("Context\\Models\\parword", 84);
}

Corv::i32 CParWordModel::GetLengthWeight(Corv::i32 length) const { return CWordModel::GetLengthWeight(length) - 2; }

bool CParWordModel::Initialize() {
  countsForLineLanguage_ = 1;
  takesLanguageBonus_ = 1;
  ITextLanguageItem* item = LanguageItem();
  body_.Add(item->GetCharacterSet(0));
  body_.Add(Glyphbase::SymbolUnknown);
  inner_.Add(u'(');
  inner_.Add(u')');
  SetupPunctuation();
  extra_.Add(item->GetCharacterSet(3));
  // Goes past CWordModel's Initialize, so the dictionary request processor and the join marks of
  // that method are not set up here.
  return CModel::Initialize();
}
