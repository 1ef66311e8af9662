// The number model: numbers with their currency, sign and unit marks, the
// leading and trailing strings checked against sequence sets of its own.
#pragma once

#include "Scriptor/Context/Models/Model.h"

class CNumberModel : public CModel {
public:
  // No language item, alphabet 0.
  explicit CNumberModel(CContext* context);

  const CModelTag& ClassTag() const override { return NumberModelTag; }
  // N(n).
  Corv::i32 GetLengthWeight(Corv::i32 length) const override;
  bool IsFormatModel() const override { return true; }

protected:
  // Fails when the field has languages and none of them is natural. The
  // sequence sets are the number strings and the context's; the punctuation
  // sets their characters (leading cut to the field's characters and "# +-",
  // trailing to the field's) with the field's and the natural items'
  // punctuation; the body the digits, "UNKNOWN" and the number signs.
  bool Initialize() override;

private:
  CPunctuationSet leadingStrings_;
  CPunctuationSet trailingStrings_;
};
