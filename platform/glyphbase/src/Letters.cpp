// Letter sets by case and case conversion, from the Unicode properties.
#include "glyphbase/Glyphbase.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

namespace {

// The alphabetic scripts the letter sets cover.
constexpr char16_t LetterRanges[][2] = {{0x0000, 0x06FF}, {0x1E00, 0x1FFF}, {0xFB00, 0xFB4F}};

// All is made up of Lower, Upper, Title and the caseless letters. Undefined holds those caseless
// letters plus decimal digits, so it is not a subset of All.
struct CLetterSets {
  Corv::CUnicodeSet All, Undefined, Lower, Upper, Title;
  CLetterSets() {
    for (const auto& range : LetterRanges) {
      for (char32_t c = range[0]; c <= range[1]; ++c) {
        const char16_t ch = static_cast<char16_t>(c);
        switch (u_charType(static_cast<UChar32>(c))) {
        case U_LOWERCASE_LETTER:
          All.Add(ch);
          Lower.Add(ch);
          break;
        case U_UPPERCASE_LETTER:
          All.Add(ch);
          Upper.Add(ch);
          break;
        case U_TITLECASE_LETTER:
          All.Add(ch);
          Title.Add(ch);
          break;
        // Letters without case, such as the Hebrew and Arabic ones, still count as letters.
        case U_MODIFIER_LETTER:
        case U_OTHER_LETTER:
          All.Add(ch);
          Undefined.Add(ch);
          break;
        // Digits go to Undefined but stay out of All: '5' is found under case 0 and yet is not a
        // letter.
        case U_DECIMAL_DIGIT_NUMBER:
          Undefined.Add(ch);
          break;
        default:
          break;
        }
      }
    }
  }
};

// Built once, on first use. Both the Unicode and the LettersSets accessors hand out references
// into this one object.
const CLetterSets& Sets() {
  static const CLetterSets sets;
  return sets;
}

// The ICU locale whose case rules apply to a language.
const char* CaseLocale(Glyphbase::TLanguageId language) {
  // Id 0 and unknown ids have no name and fall back to the root locale, so case conversion works
  // without a language.
  const char* name = Languages::GetName(language);
  if (name == nullptr) return "";
  const std::string_view n(name);
  // Dotted and dotless i of the Turkic Latin alphabets; the Lithuanian dot.
  if (n == "Turkish") return "tr";
  // AzeriCyrillic does not match and keeps the root rules, since the dotted and dotless i belong
  // to the Latin alphabet.
  if (n == "AzeriLatin") return "az";
  if (n == "Lithuanian") return "lt";
  return "";
}

// Uses ICU's string mapping rather than the single-character one because a letter may grow: ß
// becomes "SS". A kind other than 1 or 2 leaves the length at 0, and the letter comes back
// unchanged.
Corv::CUnicodeString Convert(char16_t c, const char* locale, int kind) {
  UChar source[1] = {c};
  UChar target[8];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  if (kind == 1)
    length = u_strToLower(target, 8, source, 1, locale, &status);
  else if (kind == 2)
    length = u_strToUpper(target, 8, source, 1, locale, &status);
  // A result longer than the buffer is reported by ICU as a failure, so it too gives back the
  // original letter and not a cut-off one.
  if (U_FAILURE(status) || length <= 0 || length > 8) return Corv::CUnicodeString(1, c);
  // The length is passed on because a result that fills all 8 units has no terminating zero.
  return Corv::CUnicodeString(reinterpret_cast<const char16_t*>(target),
                              static_cast<std::size_t>(length));
}

} // namespace

namespace Unicode {

const Corv::CUnicodeSet& GetLetters() { return Sets().All; }

// The numbers are those GetSymbolCase returns: 0 undefined, 1 lower, 2 upper, 3 title. Others get
// an empty set.
const Corv::CUnicodeSet& GetLettersWithCase(int symbolCase) {
  static const Corv::CUnicodeSet none;
  switch (symbolCase) {
  case 0:
    return Sets().Undefined;
  case 1:
    return Sets().Lower;
  case 2:
    return Sets().Upper;
  case 3:
    return Sets().Title;
  default:
    return none;
  }
}

// Here 0 means "none of the three cases" and covers punctuation too, so a character with result 0
// need not be in GetLettersWithCase(0): '.' is not.
int GetSymbolCase(char16_t c) {
  switch (u_charType(c)) {
  case U_LOWERCASE_LETTER:
    return 1;
  case U_UPPERCASE_LETTER:
    return 2;
  case U_TITLECASE_LETTER:
    return 3;
  default:
    return 0;
  }
}

// Kind 1 is lower, 2 upper and 3 title case; other kinds return the letter as it is. Position
// matters in two places: 2 selects the final sigma, while 1 and 3 count as the start of a word for
// title case. The result is a string because one letter may become several.
Corv::CUnicodeString ConvertLetter(char16_t c, Glyphbase::TLanguageId language, int kind,
                                   int position) {
  const char* locale = CaseLocale(language);
  switch (kind) {
  case 1:
    // A capital sigma that ends a word of several letters becomes the final form.
    if (c == 0x3A3 && position == 2) return Corv::CUnicodeString(1, char16_t(0x3C2));
    return Convert(c, locale, 1);
  case 2:
    return Convert(c, locale, 2);
  case 3: {
    // Title case: the title form at the start of a word, lower case after it.
    if (position == 1 || position == 3) {
      const UChar32 title = u_totitle(c);
      if (title != c && title <= 0xFFFF) return Corv::CUnicodeString(1, char16_t(title));
      return Convert(c, locale, 2);
    }
    // Goes back through kind 1 so that the sigma rule applies in title case as well: Σ at position
    // 2 becomes ς.
    return ConvertLetter(c, language, 1, position);
  }
  default:
    return Corv::CUnicodeString(1, c);
  }
}

// Returns 0 when the result is not exactly one unit. Under the root locale İ lowers to i plus a
// combining dot, two units, so callers must check for 0 before storing the result.
char16_t ConvertToLowerCase(char16_t c, Glyphbase::TLanguageId language, int position) {
  const Corv::CUnicodeString s = ConvertLetter(c, language, 1, position);
  return s.size() == 1 ? s[0] : char16_t(0);
}

char16_t ConvertToUpperCase(char16_t c, Glyphbase::TLanguageId language, int position) {
  const Corv::CUnicodeString s = ConvertLetter(c, language, 2, position);
  return s.size() == 1 ? s[0] : char16_t(0);
}

bool AreCaseInsensitiveEqual(char16_t a, char16_t b, Glyphbase::TLanguageId language,
                             int position) {
  if (a == b) return true;
  // Both directions are tried because one alone misses pairs. At position 0, ς and Σ lower to ς
  // and σ, which differ, but both have the upper case Σ and so are equal.
  return ConvertLetter(a, language, 1, position) == ConvertLetter(b, language, 1, position) ||
         ConvertLetter(a, language, 2, position) == ConvertLetter(b, language, 2, position);
}

} // namespace Unicode

namespace LettersSets {

const Corv::CUnicodeSet& UndefinedCaseCharacters() { return Sets().Undefined; }
const Corv::CUnicodeSet& LowercaseLetters() { return Sets().Lower; }
const Corv::CUnicodeSet& UppercaseLetters() { return Sets().Upper; }
const Corv::CUnicodeSet& TitlecaseLetters() { return Sets().Title; }

} // namespace LettersSets

namespace {

// The letter without its marks: the first character of its canonical decomposition.
char16_t BaseLetter(char16_t c) {
  // À decomposes to A plus a grave accent, and the first unit is A. If ICU fails, the letter
  // counts as its own base.
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  if (U_FAILURE(status)) return c;
  UChar source[1] = {c};
  UChar target[8];
  const int32_t length = unorm2_normalize(nfd, source, 1, target, 8, &status);
  return U_SUCCESS(status) && length > 0 ? char16_t(target[0]) : c;
}

struct CVowelSets {
  Corv::CUnicodeSet Vowels, Consonants;
  CVowelSets() {
    // The first range also spans the signs between Z and a, which the type test below drops.
    // Armenian, Hebrew and Arabic lie outside these ranges, so their letters are in neither set.
    static constexpr char16_t Ranges[][2] = {{0x0041, 0x007A}, {0x00C0, 0x024F}, {0x0370, 0x03FF},
                                             {0x0400, 0x04FF}, {0x1E00, 0x1FFF}};
    // Lower case is enough here, since letters are lowered before the search. Those without a
    // decomposition, such as ø, have to be listed themselves.
    const std::u16string_view vowels =
        u"aeiouyæœøəıɛɔ"             // Latin
        u"аеиоуыэюяёіїєәөүұ"        // Cyrillic
        u"αεηιουω";                  // Greek
    // й decomposes to и plus a breve and ў to у plus a breve, so by their base they would pass for
    // vowels. This list is tested first to prevent that.
    const std::u16string_view consonants = u"йў"; // short i and short u
    for (const auto& range : Ranges) {
      for (char32_t c = range[0]; c <= range[1]; ++c) {
        const char16_t ch = static_cast<char16_t>(c);
        const int type = u_charType(ch);
        if (type != U_UPPERCASE_LETTER && type != U_LOWERCASE_LETTER && type != U_TITLECASE_LETTER)
          continue;
        const char16_t lower = static_cast<char16_t>(u_tolower(ch));
        const char16_t base = static_cast<char16_t>(u_tolower(BaseLetter(ch)));
        // Whatever cased letter is not recognised as a vowel becomes a consonant, including ъ and
        // ь. A vowel added to the ranges but not to the list would silently land there.
        const bool vowel = consonants.find(lower) == std::u16string_view::npos &&
                           (vowels.find(base) != std::u16string_view::npos ||
                            vowels.find(lower) != std::u16string_view::npos);
        (vowel ? Vowels : Consonants).Add(ch);
      }
    }
  }
};

// Built on the first call and then shared, as with Sets().
const CVowelSets& VowelSets() {
  static const CVowelSets sets;
  return sets;
}

} // namespace

namespace Unicode {
const Corv::CUnicodeSet& GetVowels() { return VowelSets().Vowels; }
const Corv::CUnicodeSet& GetConsonants() { return VowelSets().Consonants; }
} // namespace Unicode
