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

  // Over a variant that offers GetCandidates (i): a body [begin, end)
  // stays unless three times its positions that can be "UNKNOWN" exceed its
  // length.
  template <class TVariant> static bool KeepsBody(const TVariant& variant, int begin, int end);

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

template <class TVariant> bool CNumberModel::KeepsBody(const TVariant& variant, int begin, int end) {
  int unknown = 0;
  for (int i = begin; i < end; ++i)
    if (variant.GetCandidates(i).find(Glyphbase::SymbolUnknown) != std::u16string_view::npos) ++unknown;
  return 3 * unknown <= end - begin;
}
