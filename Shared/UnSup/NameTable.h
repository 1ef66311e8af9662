// Names of the description language: compared and hashed without regard to
// the case of Cyrillic letters, up to their end or first blank. A name is a
// zero-terminated UTF-16 text or an operator code, a negative number from
// -66536 to -1 stored in the pointer (-(character) for one-character
// operators, -(0x10000 + token) for the others).
#pragma once

#include "corvel/Types.h"

using TNameRef = const char16_t*;

inline constexpr Corv::i32 MinOperatorNameCode = -66536;

// The name character set: the characters whose case folding the name table
// builds (67: the underscore and the Russian letters).
inline constexpr char16_t NAME_CHARACTERS[] =
    u"_ЁёАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
inline constexpr int NAME_CHARACTERS_COUNT = sizeof(NAME_CHARACTERS) / sizeof(NAME_CHARACTERS[0]) - 1;
static_assert(NAME_CHARACTERS_COUNT == 67);

inline TNameRef OperatorName(Corv::i32 code) {
  return reinterpret_cast<TNameRef>(static_cast<std::intptr_t>(code));
}
inline bool IsOperatorName(TNameRef name) {
  const std::intptr_t v = reinterpret_cast<std::intptr_t>(name);
  return v >= MinOperatorNameCode && v <= -1;
}
inline Corv::i32 OperatorNameCode(TNameRef name) {
  return static_cast<Corv::i32>(reinterpret_cast<std::intptr_t>(name));
}

// Builds the folding table once (also done by the first comparison or hash).
void InitNameTable();
bool CompareNames(TNameRef a, TNameRef b);
// Non-negative; equal names hash equally.
Corv::i32 HashName(TNameRef name);
// The folded form of a character: the lower case of the Cyrillic letters
// А..я, Ё, ё and '_', every other character itself.
char16_t FoldNameChar(char16_t c);
