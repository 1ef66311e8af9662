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

  // Over a variant that offers GetCandidates (i): a non-empty body [begin,
  // end) stays unless every position has all its candidates in the letter
  // set (a pure word belongs to the word models).
  template <class TVariant> bool KeepsBody(const TVariant& variant, int begin, int end) const;

protected:
  bool Initialize() override;

private:
  Corv::CUnicodeSet letters_;
};

template <class TVariant> bool CUnmodelWord::KeepsBody(const TVariant& variant, int begin, int end) const {
  if (begin >= end) return false;
  for (int i = begin; i < end; ++i)
    if (!BodySplits::HasOnly(variant.GetCandidates(i), letters_)) return true;
  return false;
}
