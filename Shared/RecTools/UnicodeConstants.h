// Module-wide Unicode characters and character sets, built once from
// symbolic character names.
#pragma once

#include "corvel/String.h"

struct CSharedUnicodeConstants {
  char16_t UnicodeBullet;         // "blt"
  char16_t UnicodeCarry;          // "CARRY"
  char16_t UnicodeLowDoubleQuote; // the double quote followed by 1
  char16_t UnicodeLongDash;       // "--"
  char16_t UnicodeF1;             // "f1"
  char16_t UnicodeNewLine;        // "NewLine"
  char16_t UnicodeUnknown;        // "UNKNOWN"
  char16_t UnicodeSpace;          // "SPACE"

  Corv::CUnicodeSet ServiceCharacters;
  Corv::CUnicodeSet DigitCharacters;
  Corv::CUnicodeSet SymbolBulletCharacters;
  Corv::CUnicodeSet OpenDigitCharacters;
  Corv::CUnicodeSet LowMarkCharacters;
  Corv::CUnicodeSet LetterCharacters;
  Corv::CUnicodeSet LetterCase1Characters; // lower case
  Corv::CUnicodeSet LetterCase2Characters; // upper case
  Corv::CUnicodeSet LetterCase3Characters; // title case
  Corv::CUnicodeSet CyrillicICharacters;
  Corv::CUnicodeSet CyrillicShortICharacters;
  Corv::CUnicodeSet JoinMarkCharacters;
  Corv::CUnicodeSet JoinMarkOrCarryCharacters;
  Corv::CUnicodeSet VowelCharacters;
  Corv::CUnicodeSet ConsonantCharacters;
  Corv::CUnicodeSet LatinLetterCharacters;
};

// Built on first use (thread-safe), in the order of the members above.
const CSharedUnicodeConstants& SharedUnicodeConstants();

// Sixteen sets, empty when made, that the context stage fills once with the
// unions of the letter-case classes selected by each 4-bit mask.
Corv::CUnicodeSet* LetterCaseSetStorage();
