// The host's description of a field: parameters and text language.
#pragma once

#include "inc/RecognizerCollection.h"

#include "corvel/Object.h"
#include "corvel/String.h"

// A dictionary description of a language: kind 3 is a regular expression.
// Slots, in order: GetKind, GetWeight; each kind adds its own operation.
class IDictionaryDescription : virtual public Corv::IObject {
public:
  virtual Corv::i32 GetKind() const = 0;
  virtual Corv::i32 GetWeight() const = 0;
};
class IStandardDictionaryDescription : virtual public IDictionaryDescription {
public:
  virtual Corv::u16 GetLanguageId() const = 0;
};
class IUserDictionaryDescription : virtual public IDictionaryDescription {
public:
  virtual Corv::CUnicodeString GetName() const = 0;
};
class IRegExpDictionaryDescription : virtual public IDictionaryDescription {
public:
  virtual Corv::CUnicodeString GetText() const = 0;
};

// One language of a text language. Slots, in order: GetFlags (bit 0 natural
// language, bit 1 dictionary words only, bit 2 alphabet), GetName,
// GetCharacterSet (kind 0: its letters), GetLanguageId,
// GetDictionaryDescriptions (a collection of IDictionaryDescription).
class ITextLanguageItem : virtual public Corv::IObject {
public:
  virtual Corv::u32 GetFlags() const = 0;
  virtual Corv::CUnicodeString GetName() const = 0;
  virtual Corv::CUnicodeSet GetCharacterSet(Corv::i32 kind) const = 0;
  virtual Corv::u16 GetLanguageId() const = 0;
  virtual IRecognizerCollection* GetDictionaryDescriptions() const = 0;
};

// Languages, alphabets and dictionaries of a field (serialisable).
// Slots used, in order: 0 GetFlags (bit 3: the field's alphabet, bit 4: base
// graphemes only), GetCharacterSet (a character set of a kind), 6
// GetLanguages (a collection of ITextLanguageItem), GetProhibitedDictionaries
// (a collection of IDictionaryDescription).
class ITextLanguage : virtual public Corv::IObject {
public:
  virtual Corv::u32 GetFlags() const = 0;                            // 0
  virtual Corv::CUnicodeSet GetCharacterSet(Corv::i32 kind) const = 0;
  virtual IRecognizerCollection* GetLanguages() const = 0;           // 6
  virtual IRecognizerCollection* GetProhibitedDictionaries() const = 0;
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
