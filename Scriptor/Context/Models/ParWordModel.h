// The par-word model: words with a bracketed part, such as a plural ending
// in brackets. It serves the identifier processor beside the unmodel word
// and makes no request processor.
#pragma once

#include "Scriptor/Context/Models/WordModel.h"

class CParWordModel : public CWordModel {
public:
  // The language item's alphabet must be 0 (internal error
  // "Context\Models\parword" line 84).
  CParWordModel(CContext* context, ITextLanguageItem* languageItem);

  const CModelTag& ClassTag() const override { return ParWordModelTag; }
  // W(n) - 2.
  Corv::i32 GetLengthWeight(Corv::i32 length) const override;

protected:
  // The letters and "UNKNOWN" in the body, the brackets as inner
  // characters, the punctuation and the item's extra word characters. A
  // dictionary-only item fails.
  bool Initialize() override;
};
