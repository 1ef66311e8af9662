/*
 * Constructs the word model as usual, then adds a tag of its own.
 */
#include "Scriptor/Context/Models/RomanicWordModel.h"

CRomanicWordModel::CRomanicWordModel(CContext* context, ITextLanguageItem* languageItem)
    : CWordModel(context, languageItem) {
  AddTag(RomanicWordModelTag);
}
