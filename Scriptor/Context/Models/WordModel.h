// The word model: ordinary words of one language item, checked against its
// dictionary. The English and Romanic word models and the par-word model
// build on it.
#pragma once

#include "Scriptor/Context/Models/Model.h"

class CWordModel : public CModel {
public:
  // The alphabet is the language item's (not null).
  CWordModel(CContext* context, ITextLanguageItem* languageItem);

  const CModelTag& ClassTag() const override { return WordModelTag; }
  // W(n).
  Corv::i32 GetLengthWeight(Corv::i32 length) const override;

protected:
  // Counts for the line language and takes the language bonus; hyphen-like
  // inner characters for a natural language ('/' only where the letters can
  // be read as 'I', 'l' or 'i'); the letters and "UNKNOWN" in the body; the
  // monolingual request processor ("CARRY" in the body when it exists); the
  // punctuation and the item's extra word characters.
  bool Initialize() override;
};
