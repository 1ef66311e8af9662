// The unmodel word: a token of letters, digits and symbols that is not a
// pure word (an identifier, a code). The identifier processor uses it with
// the par-word model.
#pragma once

#include "Scriptor/Context/Models/Model.h"

class CUnmodelWord : public CModel {
public:
  // The alphabet is the language item's (not null).
  CUnmodelWord(CContext* context, ITextLanguageItem* languageItem);

  const CModelTag& ClassTag() const override { return UnmodelWordTag; }
  // -1 below three characters, else 0.
  Corv::i32 GetLengthWeight(Corv::i32 length) const override { return length < 3 ? -1 : 0; }

  // The item's letters that are letters: a body made only of them is a
  // word, not an unmodel word.
  const Corv::CUnicodeSet& LetterSet() const { return letters_; }

protected:
  bool Initialize() override;

private:
  Corv::CUnicodeSet letters_;
};
