/*
 * Checks how a translation table turns a source list into records, and how those records are
 * looked up by grapheme, text, character set and language. A list ends at a row with a null
 * grapheme; the constructor joins the rows of one grapheme and, for letters, adds accented forms
 * steered by accent kind rules. The first tests build small tables from local lists, so each rule
 * shows up in a few records. The module tests read the registered tables, which need the accent
 * tables and language sets registered first.
 */
#include "Shared/RecTools/TranslationTables.h"

#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/RecTools/LetterAccentTable.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using Support::ExpectInternalError;

namespace {

constexpr const char* kSource = "Shared/RecTools/TranslationTable";
const CCharacterDescriptor kPlain{0, 0, 0, 0};
const CCharacterDescriptor kLetter{4, 0, 2, 0};

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }
Glyphbase::TLanguageId Language(const char* name) { return Languages::GetId(name); }

std::u16string TextOf(const CTranslationRecord& record) {
  return std::u16string(record.Text, static_cast<std::size_t>(record.TextLength()));
}
// The texts of a grapheme's records, in order.
std::vector<std::u16string> Texts(const CTranslationTable& table, TGraphemeCode grapheme) {
  std::vector<std::u16string> texts;
  int count = 0;
  const int first = table.GetRecords(grapheme, count);
  for (int i = first; i < first + count; ++i) texts.push_back(TextOf(table.GetRecord(i)));
  return texts;
}

TEST(TranslationTable, BadListsAreInternalErrors) {
  const CAccentKindEquivalence none(nullptr, 0);
  // Four characters in one text are too many, while the two of "- ." further down are accepted.
  // The empty row ends the list.
  const CTranslationSource four[] = {{"A", "A B C D", nullptr, &kPlain, 0x2400}, {}};
  // The alias makes the third row a second (O, "O") record. It is refused although its flags
  // differ and the row for D stands between the two.
  const CTranslationSource twice[] = {{"O", "O", nullptr, &kPlain, 0x2400}, {"D", "D", nullptr, &kPlain, 0x2400},
                                      {"o", "O", nullptr, &kPlain, 0x2402}, {}}; // "o" is an alias of "O"
  ExpectInternalError([&] { CTranslationTable t(four, none); }, kSource, 51);
  ExpectInternalError([&] { CTranslationTable t(twice, none); }, kSource, 223);
  ExpectInternalError([&] { CTranslationTable t(nullptr, none); }, kSource, 33);
}

TEST(TranslationTable, RecordsKeepListOrderAndQueriesFollowTheFlags) {
  const CLanguageIdSet german("@German");
  const CAccentKindEquivalence none(nullptr, 0);
  // The rows for O are deliberately split by the one for D, so that the table has to gather them
  // while keeping their list order: O, 0, o.
  const CTranslationSource list[] = {
      {"O", "O", nullptr, &kPlain, 0x2400},
      {"D", "D", nullptr, &kPlain, 0x2400},
      {"O", "0", nullptr, &kPlain, 0x2400},
      {"O", "o", nullptr, &kPlain, 0x2402},  // derived
      {"1", "1", &german, &kPlain, 0x2400},  // only German
      {"|", "I", nullptr, &kPlain, 0x2502},  // derived, counted per language
      {"-", "- .", nullptr, &kPlain, 0x1200}, // two characters
      {},
  };
  const CTranslationTable table(list, none);
  EXPECT_EQ(Texts(table, G("O")), (std::vector<std::u16string>{u"O", u"0", u"o"}));
  // FindRecord compares the whole text, while FindRecordWithChar accepts a record whose text
  // contains the character. For one-character texts both give the same index; for "-." the
  // character '.' alone is enough.
  EXPECT_EQ(table.FindRecord(G("O"), u"0"), table.FindRecordWithChar(G("O"), u'0'));
  EXPECT_EQ(TextOf(table.GetRecord(table.FindRecordWithChar(G("-"), u'.'))), u"-.");
  EXPECT_EQ(table.FindRecord(G("O"), u"00"), -1);
  EXPECT_EQ(table.FindRecord(G("D"), u"O"), -1);
  EXPECT_EQ(table.FindRecord(2999, u"O"), -1); // past the largest grapheme
  EXPECT_EQ(table.FindRecord(-1, u"O"), -1);
  EXPECT_EQ(table.FindRecordWithChar(G("A"), u'A'), -1);

  const Corv::CUnicodeSet chars(u"O0o1I");
  const Glyphbase::TLanguageId de = Language("German"), en = Language("EnglishUnitedStates");
  CGridSet perLanguage, basePerLanguage, base;
  // The derived row for | is found by the plain language query, but both base queries leave it
  // out. The row for 1 is limited to German, yet GetBaseGraphemesOfChars returns it, because that
  // query takes no language and does not apply the limit.
  table.GetGraphemesOfCharsForLanguage(perLanguage, chars, de);
  table.GetBaseGraphemesOfCharsForLanguage(basePerLanguage, chars, de);
  table.GetBaseGraphemesOfChars(base, chars);
  EXPECT_TRUE(perLanguage.Has(G("|")));
  EXPECT_FALSE(basePerLanguage.Has(G("|")));
  EXPECT_FALSE(base.Has(G("|")));
  EXPECT_TRUE(perLanguage.Has(G("1")));
  EXPECT_TRUE(base.Has(G("1")));
  // perLanguage still holds 1 from the German query, so its absence afterwards shows that a query
  // replaces the contents of the set instead of adding to them.
  table.GetGraphemesOfCharsForLanguage(perLanguage, chars, en);
  EXPECT_FALSE(perLanguage.Has(G("1")));
  EXPECT_TRUE(perLanguage.Has(G("O")));
  // Every character of a text must be in the set.
  table.GetBaseGraphemesOfChars(base, Corv::CUnicodeSet(u"-"));
  EXPECT_FALSE(base.Has(G("-")));
  table.GetBaseGraphemesOfChars(base, Corv::CUnicodeSet());
  EXPECT_TRUE(base.IsEmpty());
}

TEST(TranslationTable, BaseLetterRowsGainTheAccentedFormsOfTheirRing) {
  // The two pairs are each other's reverse, so a variant can be reached from either kind. Each
  // text must still appear only once per grapheme, as the exact lists below require.
  const CAccentKindPair pairs[] = {{16, 17, 0}, {17, 16, 0}};
  const CAccentKindEquivalence rules(pairs, 2);
  const CTranslationSource list[] = {
      {"S", "S", nullptr, &kLetter, 0x2400},
      {"C", "c", nullptr, &kLetter, 0x2400},
      {"A", "a", nullptr, &kLetter, 0x2412}, // derived: no expansion
      {},
  };
  const CTranslationTable table(list, rules);
  EXPECT_EQ(Texts(table, G("S,")), (std::vector<std::u16string>{u"\u0218", u"\u015E"})); // comma below, cedilla
  EXPECT_EQ(Texts(table, G("Sv")), (std::vector<std::u16string>{u"\u0160"}));
  EXPECT_EQ(Texts(table, G("C,")), (std::vector<std::u16string>{u"\u00E7"})); // no comma-below c
  EXPECT_TRUE(Texts(table, G("A/")).empty());
  // The accented forms carry descriptors changed for their kind, made once.
  const CTranslationRecord& acute = table.GetRecord(table.FindRecord(G("S/"), u"\u015A"));
  EXPECT_EQ(*acute.Descriptor, (CCharacterDescriptor{5, 4, 2, 0}));
  const CTranslationRecord& below = table.GetRecord(table.FindRecord(G("S,"), u"\u0218"));
  EXPECT_EQ(*below.Descriptor, (CCharacterDescriptor{4, 0, 1, 2}));
  EXPECT_EQ(below.Flags, 0x2400u); // rule variants with value 0 keep the flags
  // Compares addresses, not values: both forms of "S," must share one made descriptor.
  EXPECT_EQ(table.GetRecord(table.FindRecord(G("S,"), u"\u015E")).Descriptor, below.Descriptor);
  std::set<std::tuple<int, int, int, int>> made;
  for (int i = 0; i < table.GetMadeDescriptorCount(); ++i) {
    const CCharacterDescriptor& d = table.GetMadeDescriptor(i);
    // insert reports false in second when the four values are already in the set, so a descriptor
    // made twice fails here.
    EXPECT_TRUE(made.insert({d.Class, d.PreviousClass, d.Variant, d.PreviousVariant}).second);
  }

  // A mark-derived rule variant loses 0x38 and becomes derived.
  const CAccentKindPair marked[] = {{16, 17, 1}};
  const CTranslationSource sharp[] = {{"S", "S", nullptr, nullptr, 0x2418}, {}};
  const CTranslationTable derived(sharp, CAccentKindEquivalence(marked, 1));
  EXPECT_EQ(derived.GetRecord(derived.FindRecord(G("S,"), u"\u0218")).Flags, 0x2418u);
  EXPECT_EQ(derived.GetRecord(derived.FindRecord(G("S,"), u"\u015E")).Flags, 0x2402u);
  // The source row has no descriptor, so there is nothing to change for the accent and the variant
  // has none either.
  EXPECT_EQ(derived.GetRecord(derived.FindRecord(G("S,"), u"\u015E")).Descriptor, nullptr);
}

class ModuleTranslationTables : public ::testing::Test {
protected:
  // The translation tables come last because their source rows refer to language sets and their
  // accented forms depend on accent data. Teardown runs in exactly the reverse order, so nothing
  // is removed while a later registration still stands.
  static void SetUpTestSuite() {
    RegisterAccentTables();
    RegisterTranslationLanguageSets();
    RegisterTranslationTables();
  }
  static void TearDownTestSuite() {
    UnregisterTranslationTables();
    UnregisterTranslationLanguageSets();
    UnregisterAccentTables();
  }
  static const CTranslationTable& Table(int i) { return *GetTranslationTables()[static_cast<std::size_t>(i)]; }
};

TEST_F(ModuleTranslationTables, TableZeroIsBuiltFromTheWholeList) {
  int rows = 0, restricted = 0;
  for (const CTranslationSource* row = GetTranslationSourceList(); row->Grapheme != nullptr; ++row) {
    ++rows;
    if (row->Languages != nullptr) ++restricted;
  }
  // Both counts pin the source list exactly, so adding or removing a row, or changing whether it
  // has a language limit, means updating them.
  EXPECT_EQ(rows, 571);
  EXPECT_EQ(restricted, 33);
  const CTranslationTable& table = Table(0);
  // Strictly more records than rows, because letter rows also produce accented forms.
  EXPECT_GT(table.GetRecordCount(), rows);
  std::set<std::tuple<int, int, int, int>> made;
  for (int i = 0; i < table.GetMadeDescriptorCount(); ++i) {
    const CCharacterDescriptor& d = table.GetMadeDescriptor(i);
    EXPECT_TRUE(made.insert({d.Class, d.PreviousClass, d.Variant, d.PreviousVariant}).second) << i;
  }
  // Ascending grapheme order is what keeps the records of one grapheme in a single run; equal
  // neighbours are allowed.
  for (int i = 1; i < table.GetRecordCount(); ++i)
    EXPECT_LE(table.GetRecord(i - 1).Grapheme, table.GetRecord(i).Grapheme);
}

TEST_F(ModuleTranslationTables, TableZeroTexts) {
  const CTranslationTable& table = Table(0);
  // The first record of a grapheme holds its default text, so list order matters. at(0) throws if
  // the grapheme has no record at all.
  auto defaultText = [&](const char* grapheme) { return Texts(table, G(grapheme)).at(0); };
  EXPECT_EQ(defaultText("DASH"), u"-");
  EXPECT_EQ(defaultText("Dirt"), u"\u2588");
  EXPECT_EQ(defaultText("UNKNOWN"), std::u16string(1, Glyphbase::SymbolUnknown));
  EXPECT_EQ(defaultText("A"), u"A");
  EXPECT_EQ(defaultText("O"), u"O");
  EXPECT_EQ(defaultText("C"), u"C");
  EXPECT_GE(table.FindRecord(G("A/"), u"\u00C1"), 0);
  EXPECT_GE(table.FindRecord(G("S,"), u"\u0218"), 0);
  EXPECT_GE(table.FindRecord(G("S,"), u"\u015E"), 0);
  EXPECT_GE(table.FindRecord(G("C,"), u"\u00C7"), 0);
  for (const std::u16string& text : Texts(table, G("C,"))) // cedillas (and descenders), no comma below
    EXPECT_NE(GetLetterAccentTable().GetAccent(text.back()), AccentKinds::CommaBelow) << int(text.back());

  const Corv::CUnicodeSet one(u"1");
  CGridSet german, english;
  table.GetGraphemesOfCharsForLanguage(german, one, Language("German"));
  table.GetGraphemesOfCharsForLanguage(english, one, Language("EnglishUnitedStates"));
  // 1_ stands for the character 1 only under German, whereas the plain 1 is also found under
  // English.
  EXPECT_TRUE(german.Has(G("1_")));
  EXPECT_FALSE(english.Has(G("1_")));
  EXPECT_TRUE(english.Has(G("1")));
  EXPECT_TRUE(GetTranslationLanguageSet(TTranslationLanguageSet::OnlyGerman).Has(Language("German")));
  EXPECT_FALSE(GetTranslationLanguageSet(TTranslationLanguageSet::AllButLatvian).Has(Language("Latvian")));
  EXPECT_TRUE(GetTranslationLanguageSet(TTranslationLanguageSet::Combined).Has(Language("Latvian")));
}

TEST_F(ModuleTranslationTables, TableOneHoldsOnlyUnknown) {
  const CTranslationTable& table = Table(1);
  ASSERT_EQ(table.GetRecordCount(), 1);
  EXPECT_EQ(table.GetRecord(0).Grapheme, GraphemeUnknown);
  EXPECT_EQ(TextOf(table.GetRecord(0)), std::u16string(1, Glyphbase::SymbolUnknown));
  // Table 0 has this very text for DASH, so the -1 shows that the two tables do not share records.
  EXPECT_EQ(table.FindRecord(G("DASH"), u"-"), -1);
}

} // namespace
