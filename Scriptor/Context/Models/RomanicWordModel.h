// The word model of French, Italian and Catalan. Its apostrophe rules work
// on the results of its variants.
#pragma once

#include "Scriptor/Context/Models/WordModel.h"

class CRomanicWordModel : public CWordModel {
public:
  CRomanicWordModel(CContext* context, ITextLanguageItem* languageItem);

  const CModelTag& ClassTag() const override { return RomanicWordModelTag; }
};
