// The punctuation-string model: words made only of punctuation, such as
// "( ! )" or a dotted leader, read against a set of known strings.
#pragma once

#include "Scriptor/Context/Models/Model.h"

class CPunctStringModel : public CModel {
public:
  // No language item, alphabet 0.
  explicit CPunctStringModel(CContext* context);

  const CModelTag& ClassTag() const override { return PunctStringModelTag; }
  // W(n).
  Corv::i32 GetLengthWeight(Corv::i32 length) const override;
  // {0, 30, 50, 100}[min(length, 3)], whatever the dictionary state.
  Corv::i32 GetWeightPercent(Corv::i32 length, Corv::u32 dictionaryState) const override;

  // The known strings: the punctuation strings for a natural field, with
  // the French and Italian ones when the field has such a language.
  const CPunctuationSet& Strings() const { return strings_; }

protected:
  bool Initialize() override;

private:
  CPunctuationSet strings_;
};
