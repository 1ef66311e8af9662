/*
 * Checks the tables that link graphemes, their texts and the scripts of languages. Classes give
 * each grapheme a head, which is the grapheme itself unless a class claims it, and grid maps hold
 * the texts of each grapheme. The shared class maps depend on the language last set, so a test has
 * to update them or build a field context before reading them. Failed checks are compared by
 * source name and line.
 */
#include "Scriptor/Context/GraphemeClasses.h"
#include "Scriptor/Context/GridMap.h"
#include "Scriptor/Context/LanguageScripts.h"

#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"

#include "corvel/Memory.h"

#include <gtest/gtest.h>

using Support::ExpectInternalError;

namespace {

constexpr const char* kGridMap = "Scriptor/Context/GRIDMAP";
constexpr const char* kClasses = "Scriptor/Context/GraphemeClasses";

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

TEST(GraphemeClasses, FirstGraphemeHeadsItsClassAndOthersAreTheirOwn) {
  // A class table is an array of strings ended by a null pointer, each string holding grapheme
  // names divided by spaces.
  const char* const strings[] = {"| 1 l I", "U u1", nullptr};
  CGraphemeClasses classes(strings);
  EXPECT_EQ(classes.GetClass(G("I")), G("|"));
  EXPECT_EQ(classes.GetClass(G("u1")), G("U"));
  EXPECT_EQ(classes.GetClass(G("A")), G("A"));
  EXPECT_EQ(classes.GetClass(0), 0);
  EXPECT_TRUE(classes.IsClassHead(G("U")));
  EXPECT_FALSE(classes.IsClassHead(G("l")));

  // An empty class table leaves every grapheme its own head.
  const CGraphemeClasses none(nullptr);
  EXPECT_EQ(none.GetClass(G("I")), G("I"));
  EXPECT_TRUE(none.ClassHeads().IsEmpty());

  CGridSet members("( )");
  classes.AddClass(G("("), members);
  EXPECT_EQ(classes.GetClass(G(")")), G("("));
  // These three calls clash with classes already there: 1 belongs to the class of |, and U heads
  // its own. A grapheme cannot be claimed a second time, either as head or as member.
  ExpectInternalError([&] { classes.AddClass(G("1"), CGridSet("[")); }, kClasses, 29);
  ExpectInternalError([&] { classes.AddClass(G("["), CGridSet("U")); }, kClasses, 30);
  ExpectInternalError([&] { classes.AddClass(G("]"), CGridSet("1")); }, kClasses, 36);

  // B stands in two strings, and a grapheme may belong to one class only.
  const char* const twice[] = {"A B", "C B", nullptr};
  ExpectInternalError([&] { CGraphemeClasses bad(twice); }, kClasses, 47);
  const char* const empty[] = {"", nullptr};
  ExpectInternalError([&] { CGraphemeClasses bad(empty); }, kClasses, 43);
  const char* const unknown[] = {"A nosuchgrapheme", nullptr};
  // An unknown name fails while the string is being read into graphemes, so the error carries that
  // source's name and not the one of the classes.
  ExpectInternalError([&] { CGraphemeClasses bad(unknown); }, "RecTools\\GridStr", 61);
}

TEST(GridMap, TextsOfAGraphemeStayTogetherAndKeepOneLength) {
  CGridMap map;
  map.Clear();
  EXPECT_EQ(map.GetTextCount(G("A")), 0);
  EXPECT_EQ(map.GetTextLength(G("A")), 0);
  map.AddTexts(G("A"), u"A");
  map.AddTexts(G("B"), u"B");
  map.AddTexts(G("A"), u"a"); // moves A's texts behind B's
  EXPECT_EQ(map.GetTextCount(G("A")), 2);
  EXPECT_TRUE(map.HasText(G("A"), u"a"));
  EXPECT_TRUE(map.HasText(G("A"), u"A"));
  EXPECT_FALSE(map.HasText(G("A"), u"B"));
  // The place A's first text had before the move stays behind as a gap: one letter and its
  // terminator make 2.
  EXPECT_EQ(map.GetUnusedCount(), 2);
  EXPECT_EQ(std::u16string_view(map.GetText(G("A"), 1)), u"a");
  ExpectInternalError([&] { map.AddTexts(G("A"), u"ab"); }, kGridMap, 174);
  ExpectInternalError([&] { map.AddTexts(-1, u"x"); }, kGridMap, 160);

  // A copy keeps only texts inside the set.
  CGridMap upper(map, Corv::CUnicodeSet(u"AB"));
  EXPECT_EQ(upper.GetIndexSize(), map.GetIndexSize());
  EXPECT_EQ(upper.GetTextCount(G("A")), 1);
  EXPECT_TRUE(upper.HasText(G("B"), u"B"));
  // B is left out because its only text lies outside the first set.
  EXPECT_TRUE(map.GetGraphemesWithTexts(Corv::CUnicodeSet(u"a"), Corv::CUnicodeSet(u"aAB")) == CGridSet("A"));

  // Duplicates are not merged: 254 equal texts count as 254. One more is accepted and the next
  // fails, so a grapheme holds at most 255 texts.
  for (int i = 1; i < 255; ++i) map.AddTexts(G("C"), u"c");
  EXPECT_EQ(map.GetTextCount(G("C")), 254);
  map.AddTexts(G("C"), u"c");
  ExpectInternalError([&] { map.AddTexts(G("C"), u"c"); }, kGridMap, 199);
}

TEST(GridMap, MapsRememberTheirHeapAndRefuseOtherManagers) {
  Corv::CStackManager stack(4096);
  {
    Corv::CMemoryManagerSwitcher scratch(&stack);
    ExpectInternalError([] { CGridMap map; }, kGridMap, 31);
  }
  Corv::CHeapManager heap;
  CGridMap* map = nullptr;
  {
    Corv::CMemoryManagerSwitcher use(&heap);
    map = new CGridMap;
  }
  map->Clear();
  // The switcher is out of scope by now, so the map has to draw on the heap it was made under and
  // not on the current manager.
  map->AddTexts(G("A"), u"A");
  EXPECT_GT(heap.BlocksInUse(), 0u);
  // The map must go before the heap that holds its blocks leaves scope.
  delete map;
}

class ProcessGridMaps : public ::testing::Test {
protected:
  Support::CGraphemeTablesScope tables;
};

TEST_F(ProcessGridMaps, ARecordExcludedForALanguageIsAbsentFromItsClassMaps) {
  const Glyphbase::TLanguageId latvian = Languages::GetId("Latvian");
  const Glyphbase::TLanguageId english = Languages::GetId("EnglishUnitedStates");
  UpdateGraphemeClassesForLanguage(latvian);
  EXPECT_EQ(CurrentGraphemeClassLanguage(), latvian);
  EXPECT_FALSE(GetGraphemeClassMap(0).HasText(G("J1"), u"J"));
  EXPECT_TRUE(GetGraphemeClassMap(0).HasText(G("A"), u"A"));
  UpdateGraphemeClassesForLanguage(english);
  EXPECT_TRUE(GetGraphemeClassMap(0).HasText(G("J1"), u"J"));
  // The second table holds "UNKNOWN" only.
  EXPECT_EQ(GetGraphemeClassMap(1).GetTextCount(G("A")), 0);
  EXPECT_EQ(GetGraphemeClassMap(1).GetTextCount(GraphemeUnknown), 1);

  // The field context rebuilds the maps for its own language.
  Support::CFieldContextBuilder builder(latvian);
  auto context = builder.Build();
  EXPECT_FALSE(context->GetGraphemeCharacterMap(0).HasText(G("J1"), u"J"));
  EXPECT_EQ(CurrentGraphemeCharacterLanguage(), latvian);
  // The last explicit update was for English, where J1 does have J, so its absence shows that
  // building the context switched the shared maps to Latvian.
  EXPECT_FALSE(context->GetGraphemeClassMap(0).HasText(G("J1"), u"J"));
}

TEST_F(ProcessGridMaps, AllowedCharactersAreTheGraphemesTextsInTheAlphabet) {
  Support::CFieldContextBuilder builder(Languages::GetId("EnglishUnitedStates"));
  builder.Alphabet(0, "O o 0", u"Oo");
  auto context = builder.Build();
  Corv::CUnicodeString allowed;
  context->GetAllowedCharacters(allowed, G("O"));
  EXPECT_EQ(allowed, u"Oo");
  EXPECT_TRUE(context->AllowedGraphemes(0).Has(G("O")));
  // The unknown symbol belongs to the zone's characters although the alphabet was given only O and
  // o.
  EXPECT_TRUE(context->ZoneCharacters(0, 2).Has(Glyphbase::SymbolUnknown));
}

TEST(LanguageScripts, ScriptsComeFromTheLettersAndInvalidIdsAreNone) {
  FillLanguageScriptCache();
  EXPECT_TRUE(IsLanguageScriptCached(Languages::GetId("Russian")));
  EXPECT_EQ(GetLanguageScript(Languages::GetId("Russian")), 1);
  EXPECT_EQ(GetLanguageScript(Languages::GetId("German")), 0);
  EXPECT_EQ(GetLanguageScript(Languages::GetId("Greek")), 2);
  EXPECT_EQ(GetLanguageScript(Languages::GetId("Armenian")), 3);
  EXPECT_FALSE(IsLanguageScriptCached(0));
  EXPECT_EQ(GetLanguageScript(0), ScriptNone);
  // Asking for an invalid id does not put it into the cache.
  EXPECT_FALSE(IsLanguageScriptCached(0));
  EmptyLanguageScriptCache();

  Support::CFieldContextBuilder builder(0);
  // One Latin z among three Cyrillic letters leaves the script at 1, while the next language,
  // which has signs and no letters, gets none.
  builder.AddLanguage(1, Languages::GetId("Russian"), u"\u0430\u0431\u0432z");
  builder.AddLanguage(1, 0, u"+-");
  auto context = builder.Build();
  EXPECT_EQ(context->GetLanguageScript(0), 1);
  EXPECT_EQ(context->GetLanguageScript(1), ScriptNone);
  ExpectInternalError([&] { context->GetLanguageScript(2); }, "Scriptor/Context/CONTEXT", 579);
}

} // namespace
