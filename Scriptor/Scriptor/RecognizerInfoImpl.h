// The creatable recogniser information object ("HandprintedRecognizerInfo").
#pragma once

#include "inc/RecognizerInfo.h"

// Creatable by name in this build; its questions need the patterns and the
// grapheme tables, which are not available yet, and raise an internal error.
class CRecognizerInfoImpl : public IHandprintedRecognizerInfo, public IRecognizerInfo {
public:
  Corv::i32 GetLanguageCount() const override;
  Corv::CUnicodeString GetLanguageName(Corv::i32 index) const override;
  Corv::u16 GetLanguageId(Corv::i32 index) const override;
  Corv::i32 FindLanguage(Corv::u16 languageId) const override;
  bool IsCharacterSetSupported(const ICharacterSet* set, bool whole) const override;
  bool IsUnicodeSetSupported(const Corv::CUnicodeSet& set) const override;
  void GetRecognizableCharacters(ITextLanguage* language, Corv::CUnicodeSet& result) const override;
  void GetGraphemeTexts(Corv::i32 kind, bool secondAlphabet, Corv::i16 grapheme,
                        Corv::CArray<Corv::CUnicodeString>& result) const override;
};

inline constexpr const char* RECOGNIZER_INFO_CLASS = "HandprintedRecognizerInfo";

void RegisterRecognizerInfo();
void UnregisterRecognizerInfo();
