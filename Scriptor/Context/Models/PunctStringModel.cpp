/*
 * Sets up a model for words of punctuation. The known strings depend on the description flag and
 * the field's languages, while the body takes the field's character set either way.
 */
#include "Scriptor/Context/Models/PunctStringModel.h"

#include "Scriptor/Context/Models/LengthTables.h"
#include "Scriptor/Context/PunctuationTables.h"

#include "glyphbase/Glyphbase.h"

#include <algorithm>

namespace {

bool HasFrenchOrItalian(const CContext& context) {
  // Looked up once and compared as primary languages, so regional forms of either language match
  // as well.
  static const Corv::u16 french = Languages::GetPrimaryLanguage(Languages::GetId("French"));
  static const Corv::u16 italian = Languages::GetPrimaryLanguage(Languages::GetId("Italian"));
  for (int i = 0; i < context.GetLanguageCount(); ++i) {
    const Corv::u16 primary = Languages::GetPrimaryLanguage(context.GetLanguageItem(i).GetLanguageId());
    if (primary == french || primary == italian) return true;
  }
  return false;
}

} // namespace

CPunctStringModel::CPunctStringModel(CContext* context) : CModel(context, nullptr, 0) { AddTag(PunctStringModelTag); }

Corv::i32 CPunctStringModel::GetLengthWeight(Corv::i32 length) const {
  return LengthTableValue(TLengthTable::W, length);
}

Corv::i32 CPunctStringModel::GetWeightPercent(Corv::i32 length, Corv::u32) const {
  static constexpr Corv::i32 kPercent[] = {0, 30, 50, 100};
  // The clamp keeps the index inside the table: length 2 gives 50, length 7 gives 100, and zero or
  // less gives 0.
  return kPercent[std::clamp(length, 0, 3)];
}

bool CPunctStringModel::Initialize() {
  // Without the flag the string set stays empty, but the rest of the setup still runs.
  if (IsDescriptionFlagSet()) {
    strings_.AddAll(GetPunctuationSet(TPunctuationSetId::PunctuationStrings));
    if (HasFrenchOrItalian(Context())) strings_.AddAll(GetPunctuationSet(TPunctuationSetId::FrenchItalianStrings));
  }
  body_.Add(Context().GetFieldCharacterSet(0));
  SetLanguage(Context().Language());
  noCatalanRules_ = 1;
  return CModel::Initialize();
}
