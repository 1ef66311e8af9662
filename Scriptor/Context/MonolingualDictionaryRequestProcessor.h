// The request processor of a word model over one language: one engine call
// per dictionary of the language (user dictionaries included).
#pragma once

#include "Scriptor/Context/DictionaryRequestProcessor.h"

class CMonolingualDictionaryRequestProcessor final : public CDictionaryRequestProcessor {
public:
  static constexpr const char* kMachineSource = "Context\\MonolingualDictionaryRequestProcessor";

  // True when the language has a dictionary that is not a regular expression.
  bool Initialize(const ITextLanguageItem& language, bool mode);
  void ProcessRequest(const CDictionaryRequest& request, bool wide, CDictionaryResultArray& results) override;
  // The machine of the one dictionary, or the alternation of all of them
  // (none: the internal error line 81).
  Corv::CPtr<IMachine> CreateMachine() const;
  const CMorphologyDictionaryDescriptions& Descriptions() const { return descriptions_; }

private:
  CMorphologyDictionaryDescriptions descriptions_;
  bool mode_ = false;
};
