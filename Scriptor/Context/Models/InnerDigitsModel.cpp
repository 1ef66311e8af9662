/*
 * Passes one item as both sides of the mixed-with-digits model, which therefore keeps it as its
 * language item.
 */
#include "Scriptor/Context/Models/InnerDigitsModel.h"

#include "corvel/Exception.h"

CInnerDigitsModel::CInnerDigitsModel(CContext* context, ITextLanguageItem* languageItem)
    : CMixedWithDigitsModel(context, languageItem, languageItem) {
  AddTag(InnerDigitsModelTag);
  if (Alphabet() != 0) CORV_INTERNAL_ERROR("Context\\Models\\MIXDIG", 241);
}
