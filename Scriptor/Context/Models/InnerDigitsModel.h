// The inner-digits model: the mixed-with-digits reading over one language.
#pragma once

#include "Scriptor/Context/Models/MixedWithDigitsModel.h"

class CInnerDigitsModel : public CMixedWithDigitsModel {
public:
  // An item of alphabet 1 is the internal error "Context\Models\MIXDIG"
  // line 241.
  CInnerDigitsModel(CContext* context, ITextLanguageItem* languageItem);

  const CModelTag& ClassTag() const override { return InnerDigitsModelTag; }
};
