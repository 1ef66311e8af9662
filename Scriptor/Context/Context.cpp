#include "Scriptor/Context/Context.h"

#include "corvel/Exception.h"

namespace {

constexpr const char* kSource = "Scriptor/Context/CONTEXT";

} // namespace

CContext::CContext(ITextLanguage* textLanguage, Corv::u16 language)
    : textLanguage_(textLanguage), language_(language) {
  if (textLanguage == nullptr) CORV_INTERNAL_ERROR(kSource, __LINE__);
}

CContext::~CContext() = default;

void CContext::CreateProcessors() {
  // No language processor exists in this build: every set stays empty.
}

int CContext::FieldAlphabet() const { return (textLanguage_->GetFlags() >> 3) & 1u; }

void CContext::PrepareForParams(const IRecognizerParams* params) {
  if (params == nullptr) CORV_INTERNAL_ERROR(kSource, 527);
  flags_ = FLAG_PARAMS_SELECTED;
  const Corv::u32* words = params->GetFlags();
  if (words == nullptr) {
    spaceMode_ = SPACE_MODE_NONE;
    return;
  }
  if (words[0] & 0x100u) flags_ |= FLAG_PARAMS_0X100;
  if ((words[0] & 0x2u) == 0) {
    spaceMode_ = SPACE_MODE_NONE;
    return;
  }
  flags_ |= FLAG_SPACE_RULE_DECIDED;
  if (!allowed_[FieldAlphabet()].Has(GraphemeSpace)) {
    spaceMode_ = SPACE_MODE_NO_SPACE;
    return;
  }
  // Only the language processors put "SPACE" into the allowed graphemes, and
  // the rule that then looks at the letters of the field's languages needs
  // the language items' character sets, which come with them.
  CORV_INTERNAL_ERROR(kSource, __LINE__);
}
