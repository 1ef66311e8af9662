// Module-wide Unicode characters and character sets.
#include "Shared/RecTools/UnicodeConstants.h"

#include "glyphbase/Glyphbase.h"

namespace {

char16_t Symbol(const char* name) {
  // A name may yield a string of several code units, of which the first is kept; an empty string
  // gives 0, since s[0] would have no character to return.
  const Corv::CUnicodeString s = Unicode::CreateStringFromNames(name);
  return s.empty() ? char16_t(0) : s[0];
}

Corv::CUnicodeSet Named(const char* names) { return Unicode::CreateSetFromNames(names); }

} // namespace

const CSharedUnicodeConstants& SharedUnicodeConstants() {
  // The lambda runs once, on the first call; C++ makes other threads that arrive meanwhile wait,
  // and later calls return the same object.
  static const CSharedUnicodeConstants constants = [] {
    CSharedUnicodeConstants c;
    c.UnicodeBullet = Symbol("blt");
    c.UnicodeCarry = Symbol("CARRY");
    c.UnicodeLowDoubleQuote = Symbol("\"1");
    c.UnicodeLongDash = Symbol("--");
    c.UnicodeF1 = Symbol("f1");
    c.UnicodeNewLine = Symbol("NewLine");
    c.UnicodeUnknown = Symbol("UNKNOWN");
    c.UnicodeSpace = Symbol("SPACE");
    c.ServiceCharacters = Corv::CUnicodeSet(
        Unicode::CreateStringFromNames("UNKNOWN CARRY SPACE NewLine LTR RTL"));
    c.DigitCharacters = Corv::CUnicodeSet(u"0123456789");
    c.SymbolBulletCharacters = Named(
        "blt black_star check_mark white_bullet bullseye white_star black_square white_square "
        "black_up-pointing_triangle white_up-pointing_triangle black_right-pointing_triangle "
        "white_right-pointing_triangle black_down-pointing_triangle white_down-pointing_triangle "
        "black_left-pointing_triangle white_left-pointing_triangle diamonds "
        "black_diamond_minus_white_x lozenge ");
    c.OpenDigitCharacters = Corv::CUnicodeSet(u"256789");
    c.LowMarkCharacters = Named(". - -- _ * =");
    c.LetterCharacters = Unicode::GetLetters();
    c.LetterCase1Characters = Unicode::GetLettersWithCase(1);
    c.LetterCase2Characters = Unicode::GetLettersWithCase(2);
    c.LetterCase3Characters = Unicode::GetLettersWithCase(3);
    // Single-byte escapes keep these names independent of the encoding of this source file. The
    // space after each escape also ends it, as a hex escape takes in every hex digit that follows.
    c.CyrillicICharacters = Named("_\xE8 _\xC8");      // _и _И
    c.CyrillicShortICharacters = Named("_\xE9 _\xC9"); // _й _Й
    c.JoinMarkCharacters = Named("/ - -- +");
    // Works on a copy, so that JoinMarkCharacters stays without the carry; UnicodeCarry must
    // already be set above.
    c.JoinMarkOrCarryCharacters = c.JoinMarkCharacters;
    c.JoinMarkOrCarryCharacters.Add(c.UnicodeCarry);
    c.VowelCharacters = Unicode::GetVowels();
    c.ConsonantCharacters = Unicode::GetConsonants();
    // The two literals join into one list, so the space after Z is needed: without it "Za" would
    // be read as one name.
    c.LatinLetterCharacters = Named("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z "
                                    "a b c d e f g h i j k l m n o p q r s t u v w x y z");
    return c;
  }();
  return constants;
}

Corv::CUnicodeSet* LetterCaseSetStorage() {
  // The array itself is made once under the language's guard, but later writes to its elements are
  // not synchronised here.
  static Corv::CUnicodeSet sets[16];
  return sets;
}
