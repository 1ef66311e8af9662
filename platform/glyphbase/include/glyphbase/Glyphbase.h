// Glyphbase: the language and Unicode information layer.
//
// Language identifiers, names and primary-language groups; code pages;
// letter sets by case; characters by symbolic name; case conversion by
// language and position in a word.
//
// Symbolic character names are 8-bit Windows-1251 strings. A name is an
// ASCII spelling ("A", "A`", "C,", "--", "blt", "(c)", "Alpha"), a Cyrillic
// letter after an underscore ("_и", "_Й"), a lower-case English word name
// with underscores ("black_star", "check_mark"), or one of the service names
// below. Names are case-sensitive.
//
// Service names that no Unicode character carries map to fixed private-use
// code points (they never change, stored data may rely on them):
//   "UNKNOWN"  U+E000  an unrecognised character
//   "CARRY"    U+E001  a hyphenation at the end of a line
//   "NewLine"  U+E002  a line break inside a field
// The direction marks "LTR" and "RTL" are U+200E and U+200F, "SPACE" is U+0020.
//
// Letter sets cover the alphabetic scripts the recogniser reads: Latin,
// Greek, Cyrillic, Armenian, Hebrew and Arabic (the code points U+0000..U+06FF,
// U+1E00..U+1FFF and U+FB00..U+FB4F), all taken from the Unicode properties.
#pragma once

#include "corvel/String.h"
#include "corvel/Types.h"

#include <string_view>
#include <vector>

namespace Glyphbase {

using TLanguageId = Corv::u16;

inline constexpr char16_t SymbolUnknown = 0xE000;
inline constexpr char16_t SymbolCarry = 0xE001;
inline constexpr char16_t SymbolNewLine = 0xE002;

// Script of a language's alphabet.
enum class TScript { Latin, Cyrillic, Greek, Armenian, Hebrew, Arabic, Other };

} // namespace Glyphbase

namespace Languages {

using Glyphbase::TLanguageId;

// Ids from this value up belong to languages that the host defines itself;
// Glyphbase knows nothing of them but that they are user-defined.
inline constexpr TLanguageId FirstUserDefinedId = 0xF000;

// The id of a language name ("English", "EnglishUnitedStates", "Russian");
// names are compared exactly. 0 when the name is unknown.
TLanguageId GetId(std::string_view name);
TLanguageId GetId(std::u16string_view name);
bool IsValidName(std::string_view name);
bool IsValidName(std::u16string_view name);
// Whether the id names a language of the table (0 and user-defined ids do not).
bool IsValidId(TLanguageId id);
bool IsUserDefined(TLanguageId id);
// Every valid id, in ascending order.
const std::vector<TLanguageId>& GetValidIds();
// The primary language of an id: every variant of one language ("English",
// "EnglishUnitedStates", "EnglishCanadian") shares it. 0 for an invalid id.
Corv::u16 GetPrimaryLanguage(TLanguageId id);
// The language's name; null / empty for an invalid id.
const char* GetName(TLanguageId id);
Corv::CUnicodeString GetNameW(TLanguageId id);
// The language's code page: type 0 is its 8-bit (ANSI) code page. 0 when the
// language has none or the id is invalid.
int GetCodePage(TLanguageId id, int codePageType);
Glyphbase::TScript GetScript(TLanguageId id);
// The letters of the language's alphabet: the basic letters of its script
// and its national letters, both cases. Empty for an invalid id.
const Corv::CUnicodeSet& GetAlphabet(TLanguageId id);
// The user's default language (EnglishUnitedStates).
TLanguageId GetUserDefaultLanguage();

} // namespace Languages

namespace CodePages {

// The code page of a code-page name: "Latin" (1252), "Cyrillic" (1251),
// "CentralEuropean" (1250), "Greek" (1253), "Turkish" (1254), "Hebrew"
// (1255), "Arabic" (1256), "Baltic" (1257). 0 when the name is unknown.
int GetId(std::string_view name);
// Whether the code page can be translated (0 is the system code page, 1251).
bool IsSupported(int codePage);

} // namespace CodePages

namespace Unicode {

// One byte of a code page as a UTF-16 character. Code page 0 is the system's
// 8-bit code page, Windows-1251. Bytes below 0x80 are ASCII; a byte that the
// code page leaves undefined, or an unsupported code page, gives U+FFFD.
char16_t TranslateCharToUnicode(char c, int codePage);
// A whole 8-bit text (code page 0: Windows-1251).
Corv::CUnicodeString ToUnicodeString(std::string_view text, int codePage = 0);
// The reverse: characters the code page has no byte for become '?'.
Corv::CString FromUnicodeString(std::u16string_view text, int codePage = 0);

// The character of a symbolic name; 0 when the name is unknown.
char16_t GetSymbol(std::string_view name);
// The symbolic name of a character; empty when it has none.
Corv::CString GetSymbolName(char16_t c);
// The characters of blank-separated names, in order. An unknown name raises
// the internal error (source "Glyphbase\Unicode").
Corv::CUnicodeString CreateStringFromNames(std::string_view names);
// The same as a set.
Corv::CUnicodeSet CreateSetFromNames(std::string_view names);
// Parses without raising: false for an unknown name, with the offsets of
// its first byte and just past its last byte.
bool ParseNames(std::string_view names, Corv::CUnicodeString& out, int* badStart = nullptr,
                int* badEnd = nullptr);
// The characters by name, blank-separated; a character without a name is
// written "U+XXXX".
Corv::CUnicodeString NamesUnicodeStr(std::u16string_view text);
Corv::CUnicodeString NamesUnicodeStr(const Corv::CUnicodeSet& set);

// Letter sets. Symbol case: 0 characters of undefined case (letters without
// case and decimal digits), 1 lower case, 2 upper case, 3 title case.
const Corv::CUnicodeSet& GetLetters();
const Corv::CUnicodeSet& GetLettersWithCase(int symbolCase);
// The vowels and the consonants of the Latin, Cyrillic and Greek alphabets,
// accented forms included (Y counts as a vowel; the Cyrillic short i and
// short u are consonants).
const Corv::CUnicodeSet& GetVowels();
const Corv::CUnicodeSet& GetConsonants();
// The symbol case of a character (0 for anything that is not a cased letter).
int GetSymbolCase(char16_t c);

// Position of a letter in its word: 0 inside, 1 first, 2 last, 3 the only one.
// Conversion kind: 1 lower case, 2 upper case, 3 title case.
// The converted form of one letter, under the language's rules (Turkish and
// Azeri dotted and dotless i, the Greek final sigma at a word's end); may be
// longer than one character ("ß" in upper case is "SS"). Unknown kinds and
// characters without the case give the character itself.
Corv::CUnicodeString ConvertLetter(char16_t c, Glyphbase::TLanguageId language, int kind,
                                   int position);
// The lower-case form of one letter; 0 when it is not a single character.
char16_t ConvertToLowerCase(char16_t c, Glyphbase::TLanguageId language, int position);
char16_t ConvertToUpperCase(char16_t c, Glyphbase::TLanguageId language, int position);
// Whether two characters are equal ignoring case under a language.
bool AreCaseInsensitiveEqual(char16_t a, char16_t b, Glyphbase::TLanguageId language,
                             int position);

} // namespace Unicode

namespace LettersSets {

const Corv::CUnicodeSet& UndefinedCaseCharacters();
const Corv::CUnicodeSet& LowercaseLetters();
const Corv::CUnicodeSet& UppercaseLetters();
const Corv::CUnicodeSet& TitlecaseLetters();

} // namespace LettersSets
