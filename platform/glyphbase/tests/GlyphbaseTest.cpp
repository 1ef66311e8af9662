/*
 * Checks symbol names, code pages, languages, letter sets and case conversion through the public
 * functions, mostly by running tables of cases in loops. Names are written in UTF-8 and turned
 * into Windows-1251 bytes before a lookup, because the library keys its names by those bytes. The
 * name lists come from an included file, so they are checked against the library's own tables.
 * Several tests depend on more than one area: round trips of names use the code page functions,
 * and case tests look up their languages by name. Failure messages carry the case at hand, since
 * one loop covers many.
 */
#include "glyphbase/Glyphbase.h"

#include "corvel/Exception.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Corv::CUnicodeString;

// One table's names as a single blank-separated text. Table labels the failure messages and also
// picks out the entry with the extra length check below.
struct CUsedNames {
  const char* Table;
  const char* Names;
};

const CUsedNames UsedNames[] = {
#define USED_NAMES(table, text) {table, text},
#include "UsedSymbolNames.inc"
#undef USED_NAMES
};

// Windows-1251 bytes of a UTF-8 text (the tests write Cyrillic names readably).
Corv::CString Cp1251(const char* utf8) {
  // A character that Windows-1251 lacks would turn into '?' here, so a mistyped name shows up as a
  // failed lookup and not as a conversion error.
  return Unicode::FromUnicodeString(CUnicodeString::FromUtf8(utf8), 1251);
}

} // namespace

TEST(GlyphbaseNames, EveryNameOfTheModulesTablesResolves) {
  for (const CUsedNames& used : UsedNames) {
    CUnicodeString text;
    int start = -1, end = -1;
    // The text after the check is evaluated on failure alone, when ParseNames has set both
    // offsets. On success they are still -1, and substr would throw on such a start.
    EXPECT_TRUE(Unicode::ParseNames(used.Names, text, &start, &end))
        << used.Table << ": "
        << Unicode::ToUnicodeString(std::string_view(used.Names).substr(start, end - start)).ToUtf8();
    EXPECT_FALSE(text.empty()) << used.Table;
    // Entries of this table may stand for at most three characters.
    if (std::string_view(used.Table) == "translation") {
      EXPECT_LE(text.size(), 3u);
    }
  }
}

TEST(GlyphbaseNames, NamesDenoteTheirCharacters) {
  // The cases mix plain words, signs and Cyrillic names. Pairs such as "_I" and "_I:" differ by
  // one trailing sign, so they would fail if the lookup accepted a prefix.
  const struct {
    const char* Name; // UTF-8 here, Windows-1251 when looked up
    char16_t Expected;
  } cases[] = {
      {"UNKNOWN", Glyphbase::SymbolUnknown}, {"CARRY", Glyphbase::SymbolCarry},
      {"NewLine", Glyphbase::SymbolNewLine}, {"SPACE", u' '},
      {"LTR", 0x200E},                       {"RTL", 0x200F},
      {"blt", 0x2022},                       {"--", 0x2014},
      {"\"1", 0x201E},                       {"full_block", 0x2588},
      {"bl", u'{'},                          {"br", u'}'},
      {"(c)", 0xA9},                         {"нм", 0x2116},
      {"_и", u'и'},                          {"_Й", u'Й'},
      {"_I", 0x406},                         {"_I:", 0x407},
      {"_Уv", u'Ў'},                         {"_Е:", u'Ё'},
      {"A`", u'À'},                          {"C,", u'Ç'},
      {"A,", u'Ą'},                          {"S_,", u'Ș'},
      {"Ao/", u'Ǻ'},                         {"Sv", u'Š'},
      {"O1", u'Ø'},                          {"i.", u'ı'},
      {"Alpha", u'Α'},                       {"sigma1", u'ς'},
      {"Omiton", u'Ό'},                      {"arabic_ext_7", 0x6F7},
      {"math_not_element", 0x2209},          {"check_mark", 0x2713},
      {"diamonds", 0x2666},                  {"ar_?", 0x55E},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Unicode::GetSymbol(Cp1251(c.Name)), c.Expected) << c.Name;
}

TEST(GlyphbaseNames, UnknownOrMiscasedNamesDoNotResolve) {
  // "A` " fails because of its trailing blank: GetSymbol compares the name as given, and splitting
  // at blanks is left to ParseNames. The empty name has to give 0 as well.
  for (const char* name : {"unknown", "Newline", "BLT", "Bogus", "", "A` ", "__"})
    EXPECT_EQ(Unicode::GetSymbol(name), 0) << name;

  CUnicodeString text;
  int start = 0, end = 0;
  // Two blanks follow A, so the bad name starts at 3 and, being five bytes long, ends at 8.
  // Parsing stops there: B is not read, and the text keeps the A already found.
  EXPECT_FALSE(Unicode::ParseNames("A  Bogus B", text, &start, &end));
  EXPECT_EQ(start, 3);
  EXPECT_EQ(end, 8);
  EXPECT_EQ(text, u"A");

  // The error is thrown as a pointer, so the handler catches CException*, checks the actual type
  // with dynamic_cast and releases the object through Delete. FAIL leaves the test if nothing was
  // thrown.
  try {
    Unicode::CreateStringFromNames("A Bogus");
    FAIL() << "no internal error";
  } catch (Corv::CException* e) {
    auto* internal = dynamic_cast<Corv::CInternalError*>(e);
    ASSERT_NE(internal, nullptr);
    EXPECT_EQ(internal->Source(), "Glyphbase\\Unicode");
    EXPECT_EQ(internal->Text1(), u"Bogus");
    e->Delete();
  }
}

// A string keeps the order and repeats of its names, so "I  I" gives two characters; a set merges
// them, so three dots and a dash leave two members.
TEST(GlyphbaseNames, StringsAndSetsFromNames) {
  EXPECT_EQ(Unicode::CreateStringFromNames(""), u"");
  EXPECT_EQ(Unicode::CreateStringFromNames(" \t "), u"");
  EXPECT_EQ(Unicode::CreateStringFromNames(" I  I "), u"II");
  EXPECT_EQ(Unicode::CreateSetFromNames(". . . -"), Corv::CUnicodeSet(u".-"));
}

TEST(GlyphbaseNames, NamesRoundTripThroughTheirCharacters) {
  // Every named character has one name that leads back to it.
  for (const CUsedNames& used : UsedNames) {
    // The comparison is made on characters and not on the names, because a character may have
    // several names and NamesUnicodeStr returns one of them. The names come back as UTF-16 and
    // must be bytes of Windows-1251 again before they can be parsed.
    const CUnicodeString text = Unicode::CreateStringFromNames(used.Names);
    const CUnicodeString names = Unicode::NamesUnicodeStr(text);
    EXPECT_EQ(Unicode::CreateStringFromNames(Unicode::FromUnicodeString(names, 1251)), text)
        << names.ToUtf8();
  }
  // U+4E00 has no name and appears as its number, while the brace appears under its name.
  EXPECT_EQ(Unicode::NamesUnicodeStr(u"A\u4E00{"), u"A U+4E00 bl");
  EXPECT_EQ(Unicode::NamesUnicodeStr(u""), u"");
}

// The bytes cover the last ASCII code, both ends of the Cyrillic block, letters and signs outside
// it, the unassigned 0x98 and the no-break space 0xA0, which keeps its value.
TEST(GlyphbaseCodePages, Windows1251ToUnicode) {
  const struct {
    unsigned char Byte;
    char16_t Expected;
  } cases[] = {{'A', u'A'},   {0x7F, 0x7F},   {0xC0, u'А'}, {0xDF, u'Я'}, {0xE0, u'а'},
               {0xFF, u'я'},  {0xA8, u'Ё'},   {0xB8, u'ё'}, {0x88, 0x20AC}, {0xB9, 0x2116},
               {0x98, 0xFFFD}, {0xA0, 0xA0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Unicode::TranslateCharToUnicode(static_cast<char>(c.Byte), 1251), c.Expected)
        << int(c.Byte);
    // Code page 0 is the system code page, Windows-1251.
    EXPECT_EQ(Unicode::TranslateCharToUnicode(static_cast<char>(c.Byte), 0), c.Expected);
  }
  // The page is left out of these calls; the expected text shows that the default reads the bytes
  // as Windows-1251.
  EXPECT_EQ(Unicode::ToUnicodeString("\xC4\xE5\xEB\xE5\xED\xE8\xE5 \xED\xE0 \xED\xEE\xEB\xFC"),
            u"Деление на ноль");
  EXPECT_EQ(Unicode::ToUnicodeString(""), u"");
  // With the length given as 3, the zero byte is an ordinary character; built from a bare literal,
  // the view would end after the a.
  EXPECT_EQ(Unicode::ToUnicodeString(std::string_view("a\0b", 3)), CUnicodeString(u"a\0b", 3));
}

TEST(GlyphbaseCodePages, OtherCodePagesAndTheWayBack) {
  // "Latin" is also a language name, but here it names a code page. The lower-case spelling gives
  // 0, so these names are case-sensitive too.
  const int latin = CodePages::GetId("Latin");
  EXPECT_EQ(latin, 1252);
  EXPECT_EQ(CodePages::GetId("Cyrillic"), 1251);
  EXPECT_EQ(CodePages::GetId("latin"), 0);
  EXPECT_EQ(Unicode::ToUnicodeString("Handprin\xE9\x80", latin), u"Handpriné€");
  // 437 is a real code page that the table does not contain, so its translation gives 0xFFFD.
  EXPECT_FALSE(CodePages::IsSupported(437));
  EXPECT_EQ(Unicode::TranslateCharToUnicode('\xE0', 437), 0xFFFD);

  // Translates each byte to UTF-16 and back and expects the same byte. As FromUnicodeString takes
  // the first match, this fails if a page maps two bytes to one character. Unassigned bytes are
  // skipped because 0xFFFD has no way back.
  for (int codePage : {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257}) {
    for (int b = 1; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      const char16_t c = Unicode::TranslateCharToUnicode(byte, codePage);
      if (c == 0xFFFD) continue;
      EXPECT_EQ(Unicode::FromUnicodeString(std::u16string(1, c), codePage), std::string(1, byte))
          << codePage << " " << b;
    }
  }
  // Both characters become '?' for different reasons: U+4E00 is not in the page, while U+FFFD is
  // there for byte 0x98 but is refused on purpose.
  EXPECT_EQ(Unicode::FromUnicodeString(u"a\u4E00\uFFFD", 1251), "a??");
}

// For each name the narrow and wide lookups must agree, and GetName must return the spelling that
// was looked up.
TEST(GlyphbaseLanguages, EveryLanguageTheModuleNamesIsKnown) {
  for (const char* name :
       {"English", "EnglishUnitedStates", "EnglishCanadian", "French", "German", "Italian",
        "Spanish", "PortugueseStandard", "Dutch", "Danish", "Swedish", "Norwegian", "Finnish",
        "Catalan", "Romanian", "Polish", "Czech", "Slovak", "Hungarian", "Croatian",
        "SerbianLatin", "Estonian", "Latvian", "Lithuanian", "Turkish", "AzeriLatin", "Russian",
        "Ukrainian", "Belarusian", "Bulgarian", "Tatar", "Bashkir", "Kazakh", "Greek",
        "Armenian", "Esperanto", "Korean", "Japanese"}) {
    const Languages::TLanguageId id = Languages::GetId(name);
    EXPECT_TRUE(Languages::IsValidId(id)) << name;
    EXPECT_STREQ(Languages::GetName(id), name);
    EXPECT_EQ(Languages::GetId(CUnicodeString::FromAscii(name)), id);
    EXPECT_TRUE(Languages::IsValidName(CUnicodeString::FromAscii(name)));
  }
  // These must be refused whole: the empty name, a wrong case, an unknown language, a prefixed
  // name and a word that is no language.
  for (const char* name : {"", "english", "Klingon", "@English", "ALL"}) {
    EXPECT_EQ(Languages::GetId(name), 0) << name;
    EXPECT_FALSE(Languages::IsValidName(name)) << name;
  }
}

TEST(GlyphbaseLanguages, ValidIdsAndPrimaryLanguages) {
  const auto& ids = Languages::GetValidIds();
  ASSERT_FALSE(ids.empty());
  // Ids must ascend and be distinct. With a duplicate, a search by id would stop at the first row
  // and the second language could not be reached.
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  EXPECT_EQ(std::set<Languages::TLanguageId>(ids.begin(), ids.end()).size(), ids.size());
  for (Languages::TLanguageId id : ids) {
    EXPECT_TRUE(Languages::IsValidId(id));
    // Built-in ids have to stay below FirstUserDefinedId, so this fails if the table grows into
    // the user-defined range.
    EXPECT_FALSE(Languages::IsUserDefined(id));
    EXPECT_NE(Languages::GetPrimaryLanguage(id), 0);
    EXPECT_EQ(Languages::GetId(Languages::GetNameW(id)), id);
  }
  // Id 0 and the first user-defined id are both invalid, yet the second is user-defined: the two
  // questions are independent.
  EXPECT_FALSE(Languages::IsValidId(0));
  EXPECT_EQ(Languages::GetPrimaryLanguage(0), 0);
  EXPECT_EQ(Languages::GetName(0), nullptr);
  EXPECT_EQ(Languages::GetNameW(0), u"");
  EXPECT_TRUE(Languages::IsUserDefined(Languages::FirstUserDefinedId));
  EXPECT_FALSE(Languages::IsValidId(Languages::FirstUserDefinedId));

  const auto primary = [](const char* name) {
    return Languages::GetPrimaryLanguage(Languages::GetId(name));
  };
  EXPECT_EQ(primary("English"), primary("EnglishUnitedStates"));
  EXPECT_EQ(primary("English"), primary("EnglishCanadian"));
  EXPECT_EQ(primary("Norwegian"), primary("NorwegianNynorsk"));
  // Related or neighbouring languages still have primary numbers of their own; just variants of
  // one language share one.
  EXPECT_NE(primary("English"), primary("Estonian"));
  EXPECT_NE(primary("Russian"), primary("Ukrainian"));
  EXPECT_EQ(Languages::GetUserDefaultLanguage(), Languages::GetId("EnglishUnitedStates"));
}

TEST(GlyphbaseLanguages, CodePagesScriptsAndAlphabets) {
  const auto id = [](const char* name) { return Languages::GetId(name); };
  EXPECT_EQ(Languages::GetCodePage(id("Russian"), 0), 1251);
  EXPECT_EQ(Languages::GetCodePage(id("Polish"), 0), 1250);
  EXPECT_EQ(Languages::GetCodePage(id("English"), 0), 1252);
  // A code page type other than 0 yields 0 even for a language that has a page.
  EXPECT_EQ(Languages::GetCodePage(id("Russian"), 1), 0);
  EXPECT_EQ(Languages::GetCodePage(0, 0), 0);
  EXPECT_EQ(Languages::GetScript(id("Kazakh")), Glyphbase::TScript::Cyrillic);
  EXPECT_EQ(Languages::GetScript(id("Armenian")), Glyphbase::TScript::Armenian);

  const Corv::CUnicodeSet& german = Languages::GetAlphabet(id("German"));
  EXPECT_TRUE(german.Has(u'a') && german.Has(u'Z') && german.Has(u'ß') && german.Has(u'Ä'));
  EXPECT_FALSE(german.Has(u'é'));
  const Corv::CUnicodeSet& russian = Languages::GetAlphabet(id("Russian"));
  // 33 letters in two cases: 64 from the basic block plus Ё and ё.
  EXPECT_EQ(russian.Count(), 66);
  EXPECT_TRUE(Languages::GetAlphabet(0).IsEmpty());
}

TEST(GlyphbaseLetters, LetterSetsByCase) {
  const Corv::CUnicodeSet& letters = Unicode::GetLetters();
  // Case -1 stands for a character that belongs to none of the four sets, since the loop below
  // compares it with 0 to 3. The digits have case 0 without being letters, and 一 is a letter in
  // Unicode but lies outside the ranges the sets cover.
  const struct {
    char16_t C;
    int Case;
    bool Letter;
  } cases[] = {{u'a', 1, true},  {u'Z', 2, true},   {u'ǅ', 3, true},  {u'я', 1, true},
               {u'Ω', 2, true},  {u'Ա', 2, true},   {u'א', 0, true},  {u'ب', 0, true},
               {u'5', 0, false}, {u'٣', 0, false},  {u'.', -1, false}, {u' ', -1, false},
               {u'一', -1, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(letters.Has(c.C), c.Letter) << int(c.C);
    for (int symbolCase = 0; symbolCase <= 3; ++symbolCase)
      EXPECT_EQ(Unicode::GetLettersWithCase(symbolCase).Has(c.C), symbolCase == c.Case)
          << int(c.C) << " case " << symbolCase;
  }
  // Addresses are compared, not contents: both groups of functions must return the same objects,
  // not equal copies.
  EXPECT_EQ(&LettersSets::LowercaseLetters(), &Unicode::GetLettersWithCase(1));
  EXPECT_EQ(&LettersSets::UppercaseLetters(), &Unicode::GetLettersWithCase(2));
  EXPECT_EQ(&LettersSets::TitlecaseLetters(), &Unicode::GetLettersWithCase(3));
  EXPECT_EQ(&LettersSets::UndefinedCaseCharacters(), &Unicode::GetLettersWithCase(0));
  EXPECT_TRUE(Unicode::GetLettersWithCase(4).IsEmpty());
}

TEST(GlyphbaseLetters, VowelsAndConsonants) {
  // Accented letters follow their base: à counts as a and ώ as ω.
  for (char16_t c : std::u16string_view(u"AaÀàYyÿАаЁёЯяΑαάΩώ"))
    EXPECT_TRUE(Unicode::GetVowels().Has(c) && !Unicode::GetConsonants().Has(c)) << int(c);
  // Й and Ў are the exceptions to that rule, consonants although their base letters are vowels.
  for (char16_t c : std::u16string_view(u"BbÇçŠБбЙйЎўΒβς"))
    EXPECT_TRUE(Unicode::GetConsonants().Has(c) && !Unicode::GetVowels().Has(c)) << int(c);
  // A digit, a sign and a Hebrew letter must be in neither set, so the two sets do not divide up
  // all characters between them.
  for (char16_t c : std::u16string_view(u"1.א"))
    EXPECT_FALSE(Unicode::GetVowels().Has(c) || Unicode::GetConsonants().Has(c)) << int(c);
}

TEST(GlyphbaseCase, ConversionByLanguageAndPosition) {
  const auto id = [](const char* name) { return Languages::GetId(name); };
  // Σ shows the role of position: it gives ς at 2 but σ at 0 and 3. Kind 7 is unknown and leaves
  // the letter alone, and a null language becomes id 0, which uses the root case rules.
  const struct {
    char16_t C;
    const char* Language;
    int Kind, Position;
    std::u16string_view Expected;
  } cases[] = {
      {u'a', "English", 2, 0, u"A"},   {u'A', "English", 1, 0, u"a"},
      {u'i', "English", 2, 0, u"I"},   {u'i', "Turkish", 2, 0, u"İ"},
      {u'I', "Turkish", 1, 0, u"ı"},   {u'I', "AzeriLatin", 1, 0, u"ı"},
      {u'ß', "German", 2, 0, u"SS"},   {u'Σ', "Greek", 1, 2, u"ς"},
      {u'Σ', "Greek", 1, 0, u"σ"},     {u'Σ', "Greek", 1, 3, u"σ"},
      {u'ǆ', "SerbianLatin", 3, 1, u"ǅ"}, {u'a', "English", 3, 3, u"A"},
      {u'A', "English", 3, 0, u"a"},   {u'Ё', "Russian", 1, 3, u"ё"},
      {u'5', "English", 2, 0, u"5"},   {u'a', "English", 7, 0, u"a"},
      {u'a', nullptr, 2, 0, u"A"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Unicode::ConvertLetter(c.C, c.Language ? id(c.Language) : 0, c.Kind, c.Position),
              c.Expected)
        << int(c.C) << " " << (c.Language ? c.Language : "none");

  const Languages::TLanguageId russian = id("Russian");
  // The capitals 0x410 to 0x42F lie 0x20 below their small letters, so 0x410 gives 0x430. Ё is
  // 0x50 away from ё and needs its own check.
  for (char16_t c = 0x410; c <= 0x42F; ++c)
    EXPECT_EQ(Unicode::ConvertToLowerCase(c, russian, 3), c + 0x20);
  EXPECT_EQ(Unicode::ConvertToLowerCase(u'Ё', russian, 3), u'ё');
  EXPECT_EQ(Unicode::ConvertToLowerCase(u'я', russian, 3), u'я');
  // ß becomes "SS", two characters, which this function cannot return, so it answers 0.
  EXPECT_EQ(Unicode::ConvertToUpperCase(u'ß', id("German"), 0), 0); // no single character
}

TEST(GlyphbaseCase, CaseInsensitiveEquality) {
  const Languages::TLanguageId english = Languages::GetId("English");
  const Languages::TLanguageId turkish = Languages::GetId("Turkish");
  EXPECT_TRUE(Unicode::AreCaseInsensitiveEqual(u'a', u'A', english, 0));
  // English is given for Cyrillic letters on purpose: a language affects the case rules, and its
  // alphabet does not limit which letters can be compared.
  EXPECT_TRUE(Unicode::AreCaseInsensitiveEqual(u'ж', u'Ж', english, 1));
  EXPECT_TRUE(Unicode::AreCaseInsensitiveEqual(u'1', u'1', english, 0));
  EXPECT_FALSE(Unicode::AreCaseInsensitiveEqual(u'a', u'b', english, 0));
  EXPECT_TRUE(Unicode::AreCaseInsensitiveEqual(u'i', u'I', english, 0));
  EXPECT_FALSE(Unicode::AreCaseInsensitiveEqual(u'i', u'I', turkish, 0));
  EXPECT_TRUE(Unicode::AreCaseInsensitiveEqual(u'ı', u'I', turkish, 0));
  // At position 2 Σ lowers to ς, so this pair already matches in lower case.
  EXPECT_TRUE(Unicode::AreCaseInsensitiveEqual(u'ς', u'Σ', english, 2));
}
