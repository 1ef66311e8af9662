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

  // The word shape of a natural language's body [begin, end), over a
  // variant that offers HasCharacter (i, c): a one-character body that can
  // be an apostrophe, a body that can start or end with '.', or two
  // neighbours that can both be '.' or both be "'" fail.
  template <class TVariant> static bool HasWordShape(const TVariant& variant, int begin, int end);

protected:
  // Counts for the line language and takes the language bonus; hyphen-like
  // inner characters for a natural language ('/' only where the letters can
  // be read as 'I', 'l' or 'i'); the letters and "UNKNOWN" in the body; the
  // monolingual request processor ("CARRY" in the body when it exists); the
  // punctuation and the item's extra word characters.
  bool Initialize() override;
};

template <class TVariant> bool CWordModel::HasWordShape(const TVariant& variant, int begin, int end) {
  if (end - begin == 1 && variant.HasCharacter(begin, u'\'')) return false;
  if (end > begin && (variant.HasCharacter(begin, u'.') || variant.HasCharacter(end - 1, u'.'))) return false;
  for (int i = begin + 1; i < end; ++i)
    for (const char16_t c : {u'.', u'\''})
      if (variant.HasCharacter(i - 1, c) && variant.HasCharacter(i, c)) return false;
  return true;
}
