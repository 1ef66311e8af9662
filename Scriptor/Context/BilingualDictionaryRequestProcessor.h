// The request processor of a two-language word model: one engine call per
// pair of standard dictionaries, first-language major, at the smaller of the
// two weights. User dictionaries are not used.
#pragma once

#include "Scriptor/Context/DictionaryRequestProcessor.h"

class CBilingualDictionaryRequestProcessor final : public CDictionaryRequestProcessor {
public:
  // True when both languages have a standard dictionary.
  bool Initialize(const ITextLanguageItem& first, const ITextLanguageItem& second, bool mode);
  void ProcessRequest(const CDictionaryRequest& request, bool wide, CDictionaryResultArray& results) override;

private:
  CMorphologyDictionaryDescriptions first_, second_;
  bool mode_ = false;
};
