// What the recogniser can read ("HandprintedRecognizerInfo").
#pragma once

#include "inc/RecognizerParams.h"

#include "corvel/Containers.h"
#include "corvel/Object.h"
#include "corvel/String.h"

// The host's character set: parts 0 to 3, each a set of Unicode characters.
// Slot used: 4 GetPart.
class ICharacterSet : virtual public Corv::IObject {
public:
  virtual Corv::CUnicodeSet GetPart(Corv::i32 part) const = 0; // 4
};

// Slots: 0 GetLanguageCount, 1 GetLanguageName, 2 GetLanguageId,
// 3 FindLanguage, 4 IsCharacterSetSupported, 5 IsUnicodeSetSupported.
class IHandprintedRecognizerInfo : virtual public Corv::IObject {
public:
  virtual Corv::i32 GetLanguageCount() const = 0;
  virtual Corv::CUnicodeString GetLanguageName(Corv::i32 index) const = 0;
  virtual Corv::u16 GetLanguageId(Corv::i32 index) const = 0;
  virtual Corv::i32 FindLanguage(Corv::u16 languageId) const = 0;
  virtual bool IsCharacterSetSupported(const ICharacterSet* set, bool whole) const = 0;
  virtual bool IsUnicodeSetSupported(const Corv::CUnicodeSet& set) const = 0;
};

// Slots: 0 GetRecognizableCharacters, 1 GetGraphemeTexts.
class IRecognizerInfo : virtual public Corv::IObject {
public:
  virtual void GetRecognizableCharacters(ITextLanguage* language, Corv::CUnicodeSet& result) const = 0;
  virtual void GetGraphemeTexts(Corv::i32 kind, bool secondAlphabet, Corv::i16 grapheme,
                                Corv::CArray<Corv::CUnicodeString>& result) const = 0;
};
