// The common base of the mixed-word models: a word split at an inner
// character into two parts, each restricted to the letters of one side.
#pragma once

#include "Scriptor/Context/Models/Model.h"

class CMixedWordModel : public CModel {
public:
  CMixedWordModel(CContext* context, ITextLanguageItem* languageItem, Corv::u32 alphabet);

  const CModelTag& ClassTag() const override { return MixedWordModelTag; }
  // W(n).
  Corv::i32 GetLengthWeight(Corv::i32 length) const override;
  bool IsDescriptionFlagSet() const override { return true; }

  // The characters of the first (0) and the second (1) part.
  const Corv::CUnicodeSet& PartSet(int part) const { return parts_[part]; }

protected:
  // Both parts and "UNKNOWN" in the body, an inner character required; the
  // punctuation; after the base preparation both parts also take the body
  // characters of neither part and the inner characters.
  bool Initialize() override;

  Corv::CUnicodeSet parts_[2];
};
