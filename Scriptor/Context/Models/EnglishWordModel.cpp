/*
 * Tags the word model as English and inherits all other behaviour.
 */
#include "Scriptor/Context/Models/EnglishWordModel.h"

CEnglishWordModel::CEnglishWordModel(CContext* context, ITextLanguageItem* languageItem)
    : CWordModel(context, languageItem) {
  AddTag(EnglishWordModelTag);
}
