// The host's description of a field: parameters and text language.
#pragma once

#include "inc/RecognizerCollection.h"

#include "corvel/Object.h"
#include "corvel/String.h"

// One language of a text language. Slot used: 0 GetFlags.
class ITextLanguageItem : virtual public Corv::IObject {
public:
  virtual Corv::u32 GetFlags() const = 0;
};

// Languages, alphabets and dictionaries of a field (serialisable).
// Slots used: 0 GetFlags (bit 3: right-to-left writing), 6 GetLanguages (a
// collection of ITextLanguageItem).
class ITextLanguage : virtual public Corv::IObject {
public:
  virtual Corv::u32 GetFlags() const = 0;                      // 0
  virtual IRecognizerCollection* GetLanguages() const = 0;     // 6
};

// The parameters of a field (serialisable).
// Slots used: 4 GetTextType, 6 GetTextLanguage, 7 GetCaseMode, 9 GetKindCode,
// 13 GetLanguageId, 15 GetTag, 17 GetHighlightMode; GetFlags gives the flags
// array, whose first word the module reads.
class IRecognizerParams : virtual public Corv::IObject {
public:
  virtual Corv::i32 GetTextType() const = 0;                              // 4
  virtual Corv::CPtr<ITextLanguage> GetTextLanguage() const = 0;          // 6
  virtual Corv::i32 GetCaseMode() const = 0;                              // 7
  virtual Corv::i32 GetKindCode() const = 0;                              // 9
  virtual Corv::u16 GetLanguageId() const = 0;                            // 13
  virtual Corv::CUnicodeString GetTag() const = 0;                        // 15
  virtual Corv::i32 GetHighlightMode() const = 0;                         // 17
  virtual const Corv::u32* GetFlags() const = 0;
};
