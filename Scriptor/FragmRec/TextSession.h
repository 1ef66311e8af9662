// What the text recognisers read of the session while they work: the field
// context of the parameters selected for the current block and the two
// context switches. The page side installs the session's answers; without
// them the field has no dictionary processor, its flag words and language are
// 0 and the switches are clear.
#pragma once

#include "corvel/Types.h"

class CTextRecognitionSession {
public:
  virtual ~CTextRecognitionSession() = default;
  // Whether a language processor of the alphabet's parameter set uses a dictionary.
  virtual bool HasDictionaryProcessor(Corv::i32) const { return false; }
  // The flag word of the selected field's parameters.
  virtual Corv::u32 ParamsFlags() const { return 0; }
  // The first flag word of the selected parameters entry and the language
  // of the request.
  virtual Corv::u32 EntryFlags() const { return 0; }
  virtual Corv::u16 LanguageId() const { return 0; }
  // One of the two context switches is set: chosen hypotheses keep their
  // alternatives (they are not finalised).
  virtual bool ContextSwitchesSet() const { return false; }
};

const CTextRecognitionSession& CurrentTextSession();
// Installs the session's answers; null restores the defaults.
void SetTextSession(const CTextRecognitionSession* session);
