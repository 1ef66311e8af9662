// Grapheme codes and names.
//
// A grapheme is a written shape: every character written with the same shape
// shares one code (Latin "O", "o", the digit zero and Cyrillic "О", "о" are
// all grapheme 50). Codes lie in 0..2999; a code is valid when it has a name.
// Names are zero-terminated Windows-1251 byte strings without blanks,
// case-sensitive, compared byte by byte as unsigned values.
#pragma once

#include "corvel/Types.h"

#include <array>

using TGraphemeCode = Corv::i16;

// Codes 0..GraphemeCodesCount - 1.
inline constexpr int GraphemeCodesCount = 3000;
// Entries of the sorted name table: every canonical name and the aliases.
inline constexpr int GraphemeNamesCount = 1142;

// The canonical name of every code; null for a code without a grapheme.
extern const std::array<const char*, GraphemeCodesCount> GraphemeNameByCode;
// Non-zero for every valid code.
extern const std::array<Corv::u8, GraphemeCodesCount> GraphemeValidityTable;

struct CGraphemeNameEntry {
  const char* Name;
  TGraphemeCode Code;
};
// The name table sorted ascending by name (plain unsigned byte order).
extern const CGraphemeNameEntry SortedGraphemeNames[GraphemeNamesCount];

// Valid: 0..2999 (compared as unsigned, so negative codes are not) and named.
inline bool IsValidGrapheme(TGraphemeCode code) {
  return static_cast<Corv::u16>(code) < GraphemeCodesCount && GraphemeValidityTable[code] != 0;
}
// A pattern id {code, variant} is valid with a valid code and a variant >= 0.
inline bool IsValidPatternId(TGraphemeCode code, Corv::i16 variant) {
  return variant >= 0 && IsValidGrapheme(code);
}
// The canonical name of a valid code; null otherwise.
const char* GraphemeName(TGraphemeCode code);

// Byte-order comparison of two names (<0, 0, >0).
int CompareGraphemeNames(const char* a, const char* b);
// The code of a name. An unknown name, or one of an invalid code, raises the
// internal error (source "RecTools\Graphemes", line 166); never returns then.
TGraphemeCode GraphemeCodeByName(const char* name);
// The same without raising: false for an unknown name or an invalid code.
// The name is the first length bytes of text (it need not be terminated).
bool FindGraphemeCode(const char* text, int length, TGraphemeCode& code);

// Codes that other units read instead of searching their names again. The
// table is constant data, so they are compile-time constants; a test checks
// each against its name.
inline constexpr TGraphemeCode GraphemeUnknown = 1;       // "UNKNOWN"
inline constexpr TGraphemeCode GraphemeNewLine = 192;     // "NewLine"
inline constexpr TGraphemeCode GraphemeSpace = 2999;      // "SPACE"
inline constexpr TGraphemeCode GraphemeDashFragment = 860; // "DASH"
inline constexpr TGraphemeCode GraphemeMinus = 16;        // "-"
inline constexpr TGraphemeCode GraphemeBar = 90;          // "|"
inline constexpr TGraphemeCode GraphemeDoubleBar = 156;   // "||"
inline constexpr TGraphemeCode GraphemeTripleBar = 157;   // "|||"
inline constexpr TGraphemeCode GraphemeLongDash = 252;    // "--"
inline constexpr TGraphemeCode GraphemeDot = 17;          // "."
inline constexpr TGraphemeCode GraphemeComma = 15;        // ","
inline constexpr TGraphemeCode GraphemeOne = 20;          // "1"
inline constexpr TGraphemeCode GraphemeCapitalI = 44;     // "I"
inline constexpr TGraphemeCode GraphemeLeftParen = 11;    // "("
inline constexpr TGraphemeCode GraphemeRightParen = 12;   // ")"
inline constexpr TGraphemeCode GraphemeCapitalO = 50;     // "O"
inline constexpr TGraphemeCode GraphemeSmallI = 76;       // "i"
inline constexpr TGraphemeCode GraphemeBullet = 126;      // "blt"
inline constexpr TGraphemeCode GraphemeDirt = 800;        // "Dirt"
inline constexpr TGraphemeCode GraphemeCheck = 758;       // "Check"
inline constexpr TGraphemeCode GraphemeCross = 755;       // "Cross"
inline constexpr TGraphemeCode GraphemeCheckFramed = 759; // "CheckFramed"
inline constexpr TGraphemeCode GraphemeCrossFramed = 756; // "CrossFramed"
inline constexpr TGraphemeCode GraphemeFrame = 757;       // "Frame"
inline constexpr TGraphemeCode GraphemeDirtFramed = 801;  // "DirtFramed"
inline constexpr TGraphemeCode GraphemeCheckCircle = 955; // "CheckCircle"
inline constexpr TGraphemeCode GraphemeCrossCircle = 956; // "CrossCircle"
inline constexpr TGraphemeCode GraphemeFillCircle = 957;  // "FillCircle"
inline constexpr TGraphemeCode GraphemeCircle = 954;      // "Circle"
inline constexpr TGraphemeCode GraphemeDirtCircle = 958;  // "DirtCircle"

// Registers the unit's entry of the module initialiser list (priority 11).
void RegisterGraphemes();
// Hook run by that entry's de-initialisation: the contour compare code
// installs the release of its generated template here.
using TGraphemesDeinitHook = void (*)();
void SetGraphemesDeinitHook(TGraphemesDeinitHook hook);
// The de-initialisation step itself (runs the hook when one is set).
void DeinitializeGraphemes();
