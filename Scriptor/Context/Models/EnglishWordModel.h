// The word model of the English language group. Its apostrophe rules work
// on the results of its variants.
#pragma once

#include "Scriptor/Context/Models/WordModel.h"

class CEnglishWordModel : public CWordModel {
public:
  CEnglishWordModel(CContext* context, ITextLanguageItem* languageItem);

  const CModelTag& ClassTag() const override { return EnglishWordModelTag; }
};
