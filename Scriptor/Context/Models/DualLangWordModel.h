// The dual-language word model: a word of two languages of different
// scripts joined by a hyphen-like character or an apostrophe.
#pragma once

#include "Scriptor/Context/Models/MixedWordModel.h"

#include <vector>

class CDualLangWordModel : public CMixedWordModel {
public:
  // Both items of one alphabet (internal error "Context\Models\MIXED" line
  // 132); the base has no language item.
  CDualLangWordModel(CContext* context, ITextLanguageItem* first, ITextLanguageItem* second);

  const CModelTag& ClassTag() const override { return DualLangWordModelTag; }

  ITextLanguageItem* Item(int i) const { return items_[i]; }
  // The endings an apostrophe split of item i tries, sorted, each once.
  const std::vector<Corv::CUnicodeString>& Endings(int i) const { return endings_[i]; }

protected:
  // "CARRY" in the body, the join marks inside; each part the letters of its
  // item; the endings of a natural Russian item; the language of the
  // non-Latin side.
  bool Initialize() override;

private:
  ITextLanguageItem* items_[2];
  std::vector<Corv::CUnicodeString> endings_[2];
};
