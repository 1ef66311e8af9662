// The language-digit word model: a word of letters joined to digits, such
// as "10-th" read as letters on one side and a number on the other.
#pragma once

#include "Scriptor/Context/Models/MixedWordModel.h"

class CLangDigitWordModel : public CMixedWordModel {
public:
  // The item's alphabet must be 0 (internal error "Context\Models\MIXED"
  // line 231).
  CLangDigitWordModel(CContext* context, ITextLanguageItem* languageItem);

  const CModelTag& ClassTag() const override { return LangDigitWordModelTag; }
  // W(n) + 1.
  Corv::i32 GetLengthWeight(Corv::i32 length) const override;

protected:
  // Part 0 the item's letters and "CARRY", part 1 the digits with ". , %";
  // the join marks, "'" and '.' inside.
  bool Initialize() override;
};
