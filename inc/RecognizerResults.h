// The host's result objects that the module creates by name and fills:
// "RecognizerTextLine", "RecognizerTextWord", "RecognizerTextWordVariant"
// and "CharacterRecognitionVariants", with the character record.
#pragma once

#include "inc/RecognizerCollection.h"

#include "corvel/Object.h"
#include "corvel/Rational.h"
#include "corvel/String.h"

// One alternative text of a character image.
struct CCharacterAlternative {
  Corv::u8 Confidence = 0;   // 0..55
  Corv::u16 Quality = 0;     // 0..100
  Corv::u8 Fill = 0xFF;
  Corv::u32 Reserved = 0;
  Corv::CUnicodeString Text; // one or more characters
};

// "CharacterRecognitionVariants". Slots: 0 GetCount, 1 GetItem, 2 Insert, 3 Remove.
class ICharacterRecognitionVariants : virtual public Corv::IObject {
public:
  virtual Corv::i32 GetCount() const = 0;
  virtual CCharacterAlternative GetItem(Corv::i32 index) const = 0;
  virtual void Insert(Corv::i32 index, const CCharacterAlternative& item) = 0;
  virtual void Remove(Corv::i32 index) = 0;
};

// Character flags.
inline constexpr Corv::u32 CHARACTER_UNRECOGNIZED = 0x4;
inline constexpr Corv::u32 CHARACTER_MODEL_MARK = 0x80;
inline constexpr Corv::u32 CHARACTER_HIGHLIGHTED = 0x2000;
inline constexpr Corv::u32 CHARACTER_MARK = 0x4000;

// The host's record of one recognised character.
struct CCharacterResult {
  Corv::u16 Code = 0;          // Unicode character
  Corv::u16 Language = 0;      // language id
  Corv::u16 Confidence = 0;    // 0..55
  Corv::u8 Fill = 0xFF;
  Corv::u32 Flags = 0;
  Corv::i32 Left = 0, Top = 0, Right = 0, Bottom = 0; // page pixels
  Corv::i32 Reserved1 = -1;
  Corv::u16 Quality = 0;       // 0..100
  Corv::u16 Reserved2 = 0;
  Corv::i32 VariantIndex = 0;  // index of the chosen text among the alternatives
  Corv::CPtr<ICharacterRecognitionVariants> Alternatives;
};

// The characters of a word variant. Slots: 0 GetCount, 1 GetItem, 2 Insert, 3 Set.
class IRecognizerCharacters : virtual public Corv::IObject {
public:
  virtual Corv::i32 GetCount() const = 0;
  virtual CCharacterResult GetItem(Corv::i32 index) const = 0;
  virtual void Insert(Corv::i32 index, const CCharacterResult& item) = 0;
  // Sets the record at index; index == count appends.
  virtual void Set(Corv::i32 index, const CCharacterResult& item) = 0;
};

// "RecognizerTextWordVariant": one spelling of a word.
// Slots used: 0 GetFlags, 1 SetFlags, 2 GetCharacters, 3 SetRationals,
// 8 SetPosition, 10 SetValues, 14 SetText, 16 SetLength, 20 SetWordType.
class IRecognizerTextWordVariant : virtual public Corv::IObject {
public:
  virtual Corv::u32 GetFlags() const = 0;                                               // 0
  virtual void SetFlags(Corv::u32 mask, Corv::u32 value) = 0;                           // 1
  virtual IRecognizerCharacters* GetCharacters() = 0;                                   // 2
  virtual void SetRationals(const Corv::rational& first, const Corv::rational& second) = 0; // 3
  virtual void SetPosition(Corv::i32 position) = 0;                                     // 8
  virtual void SetValues(Corv::i32 first, Corv::i32 second, Corv::i32 third) = 0;       // 10
  virtual void SetText(const Corv::CUnicodeString& text) = 0;                           // 14
  virtual void SetLength(Corv::i32 length) = 0;                                         // 16
  virtual void SetWordType(Corv::i32 type) = 0;                                         // 20
};

// "RecognizerTextWord". Slot used: 0 GetVariants (IRecognizerTextWordVariant items).
class IRecognizerTextWord : virtual public Corv::IObject {
public:
  virtual IRecognizerCollection* GetVariants() = 0;
};

// "RecognizerTextLine". Slot used: 2 GetWords (IRecognizerTextWord items).
class IRecognizerTextLine : virtual public Corv::IObject {
public:
  virtual IRecognizerCollection* GetWords() = 0;
};
