// The language-digit word model: a word of letters joined to digits, such
// as "10-th" read as letters on one side and a number on the other.
#pragma once

#include "Scriptor/Context/Models/MixedWordModel.h"
#include "Shared/RecTools/UnicodeConstants.h"

class CLangDigitWordModel : public CMixedWordModel {
public:
  // The item's alphabet must be 0 (internal error "Context\Models\MIXED"
  // line 231).
  CLangDigitWordModel(CContext* context, ITextLanguageItem* languageItem);

  const CModelTag& ClassTag() const override { return LangDigitWordModelTag; }
  // W(n) + 1.
  Corv::i32 GetLengthWeight(Corv::i32 length) const override;

  // What this model adds to the quick test, over a variant that offers
  // GetCount () and GetCandidates (i): some position can be a letter and
  // cannot be a digit.
  template <class TVariant> static bool HasSureLetter(const TVariant& variant);

protected:
  // The first part takes the item's letters and "CARRY", the second the
  // digits with ". , %"; the join marks, "'" and '.' stand inside.
  bool Initialize() override;
};

template <class TVariant> bool CLangDigitWordModel::HasSureLetter(const TVariant& variant) {
  for (int i = 0; i < variant.GetCount(); ++i) {
    const std::u16string_view candidates = variant.GetCandidates(i);
    if (BodySplits::HasAny(candidates, Unicode::GetLetters()) &&
        !BodySplits::HasAny(candidates, SharedUnicodeConstants().DigitCharacters))
      return true;
  }
  return false;
}
