/*
 * Sets up a word that may mix the letters of all the field's languages of one alphabet. Initialize
 * gathers the letters item by item, adds marks and possibly digits, and then needs the mixed
 * request processor, since the model has no language item of its own.
 */
#include "Scriptor/Context/Models/MixedUnmodelWord.h"

#include "Scriptor/Context/Models/LengthTables.h"
#include "Scriptor/Context/Models/ModelNamedSets.h"
#include "Shared/RecTools/UnicodeConstants.h"

#include "corvel/Exception.h"

CMixedUnmodelWord::CMixedUnmodelWord(CContext* context, Corv::u32 alphabet) : CModel(context, nullptr, alphabet) {
  AddTag(MixedUnmodelWordTag);
}

Corv::i32 CMixedUnmodelWord::GetLengthWeight(Corv::i32 length) const {
  return LengthTableValue(TLengthTable::W, length) - 1;
}

bool CMixedUnmodelWord::Initialize() {
  CContext& context = Context();
  SetLanguage(context.Language());
  if (context.TextLanguage() == nullptr) CORV_INTERNAL_ERROR("Context\\Models\\MIXUNMOD", 33);
  if (context.TextLanguage()->GetLanguages() == nullptr) CORV_INTERNAL_ERROR("Context\\Models\\MIXUNMOD", 35);
  const CSharedUnicodeConstants& shared = SharedUnicodeConstants();
  for (int i = 0; i < context.GetLanguageCount(); ++i) {
    const ITextLanguageItem& item = context.GetLanguageItem(i);
    // Flag bit 2 is the item's alphabet; items of the other alphabet add no letters.
    if (((item.GetFlags() >> 2) & 1u) != Alphabet()) continue;
    body_.Add(item.GetCharacterSet(0));
    if (context.GetLanguageScript(i) == 0) body_.Add(shared.LatinLetterCharacters);
  }
  // Tested before the marks and digits go in, because after them an alphabet without letters could
  // no longer be told by an empty body.
  if (body_.IsEmpty()) return false;
  body_.Add(GetModelNamedSet(TModelNamedSet::MixedUnmodelCharacters));
  if (context.HasNaturalOrNoLanguage()) body_.Add(shared.DigitCharacters);
  SetupPunctuation();
  // Must precede the base preparation, which keeps the carry and newline in the body only when a
  // request processor exists.
  if (!CreateMixedDictionaryRequestProcessor()) return false;
  return CModel::Initialize();
}
