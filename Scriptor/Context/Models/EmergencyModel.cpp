/*
 * Allows every letter except newline and carry in the body and a newline after it; without the
 * base preparation, the field's removed characters stay allowed.
 */
#include "Scriptor/Context/Models/EmergencyModel.h"

#include "glyphbase/Glyphbase.h"

CEmergencyModel::CEmergencyModel(CContext* context, Corv::u32 alphabet) : CModel(context, nullptr, alphabet) {
  AddTag(EmergencyModelTag);
}

bool CEmergencyModel::Initialize() {
  body_ = Unicode::GetLetters();
  body_.Remove(Glyphbase::SymbolNewLine);
  body_.Remove(Glyphbase::SymbolCarry);
  trailing_.Add(Glyphbase::SymbolNewLine);
  SetLanguage(Context().DefaultLanguage());
  noCatalanRules_ = 1;
  return true;
}
