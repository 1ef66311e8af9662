// The mixed-with-digits model: letters of two languages (or of one, in the
// inner-digits model) around two separators with digits between them.
#pragma once

#include "Scriptor/Context/Models/Model.h"

class CMixedWithDigitsModel : public CModel {
public:
  // The base takes the first item when both are the same, else none, and
  // the first item's alphabet; the second must have it too (internal error
  // "Context\Models\MIXDIG" line 20).
  CMixedWithDigitsModel(CContext* context, ITextLanguageItem* first, ITextLanguageItem* second);

  const CModelTag& ClassTag() const override { return MixedWithDigitsModelTag; }
  // D(n).
  Corv::i32 GetLengthWeight(Corv::i32 length) const override;
  // Both items must have the language flag (internal errors lines 81, 82).
  bool IsDescriptionFlagSet() const override;

  const Corv::CUnicodeSet& PartSet(int part) const { return parts_[part]; }
  const Corv::CUnicodeSet& DigitSet() const { return digits_; }
  Corv::u16 PartLanguage(int part) const { return languages_[part]; }

protected:
  // Fails when the field has languages and none is natural. Each part the
  // letters of its item and "CARRY"; the digits, "UNKNOWN" and the join
  // marks with "'"; after the base preparation the digits take the body
  // characters of neither part and both parts the rest with the inner
  // characters.
  bool Initialize() override;

private:
  ITextLanguageItem* items_[2];
  Corv::u16 languages_[2] = {};
  Corv::CUnicodeSet parts_[2];
  Corv::CUnicodeSet digits_;
};
