// The request processor of a mixed model: one wide engine call in mode 1 per
// dictionary of every language of the field.
#pragma once

#include "Scriptor/Context/DictionaryRequestProcessor.h"

class CMixedDictionaryRequestProcessor final : public CDictionaryRequestProcessor {
public:
  static constexpr const char* kMixedSource = "Context\\MixedDictionaryRequestProcessor";

  bool IsSimpleRequestAllowed() const override { return false; }
  // True when some language has a dictionary that is not a regular expression.
  bool Initialize(const ITextLanguage& textLanguage);
  // wide must be true (else the internal error line 75).
  void ProcessRequest(const CDictionaryRequest& request, bool wide, CDictionaryResultArray& results) override;

private:
  CMorphologyDictionaryDescriptions descriptions_;
};
