/*
 * Checks how punctuation strings are stored, looked up and chosen by language, and how runs of
 * filler characters are made uniform. CPunctuationSet keeps its strings by falling length with an
 * index per length, which lets Find look at just the strings as long as the requested range. The
 * language tests build a field context, let CreateProcessors collect its leading and trailing
 * sets, and compare them with unions of the static sets. Those comparisons include the order of
 * the strings, so the order in which sets are added matters.
 */
#include "Scriptor/Context/FillerSymbols.h"
#include "Scriptor/Context/PunctuationSet.h"
#include "Scriptor/Context/PunctuationTables.h"

#include "Shared/RecTools/UnicodeConstants.h"

#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::u16string> Strings(const CPunctuationSet& set) {
  std::vector<std::u16string> strings;
  for (int i = 0; i < set.GetCount(); ++i) strings.push_back(set.GetString(i));
  return strings;
}

// A set made the way the field makes one: the static sets added in order.
CPunctuationSet Union(std::initializer_list<TPunctuationSetId> ids) {
  // The comparisons below are by sequence, so the identifiers must be listed in the order in which
  // the field adds them.
  CPunctuationSet set;
  for (TPunctuationSetId id : ids) set.AddAll(GetPunctuationSet(id));
  return set;
}

TEST(PunctuationSet, KeepsStringsLongestFirstWithAnIndexByLength) {
  CPunctuationSet set;
  set.Add(u".");
  set.Add(u"...");
  set.Add(u"..");
  set.Add(u"...");
  set.Add(u",");
  // The repeated "..." is stored once. Between the two strings of length 1, the later "," stands
  // before the earlier ".".
  EXPECT_EQ(Strings(set), (std::vector<std::u16string>{u"...", u"..", u",", u"."}));
  // The index for a length is the number of longer strings, and so the place where that length
  // begins: 4 strings exceed length 0, 2 exceed length 1, 1 exceeds length 2 and none exceeds
  // length 3.
  EXPECT_EQ(set.GetLengthIndex(0), 4);
  EXPECT_EQ(set.GetLengthIndex(1), 2);
  EXPECT_EQ(set.GetLengthIndex(2), 1);
  EXPECT_EQ(set.GetLengthIndex(3), 0);
  int first = 0, end = 0;
  // The range is half open: positions 2 and 3 hold "," and ".", and 4 is one past them.
  set.GetStringsOfLength(1, first, end);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(end, 4);
  // A length above the longest string gives an empty range, so a caller's loop simply does not
  // run.
  set.GetStringsOfLength(5, first, end);
  EXPECT_EQ(first, end);
  EXPECT_TRUE(set.GetCharacters() == Corv::CUnicodeSet(u".,"));
}

TEST(PunctuationSet, ABulletStandsForEveryBulletCharacter) {
  // The list of names ends with a null pointer. "blt" in a name expands to one string for each
  // bullet character, while "(" stays a single string, hence the count of bullets plus one.
  const char* const names[] = {"( blt", "(", nullptr};
  CPunctuationSet set(names);
  const Corv::CUnicodeSet& bullets = SharedUnicodeConstants().SymbolBulletCharacters;
  // With a single bullet character the expansion could not be told from a plain replacement.
  ASSERT_GT(bullets.Count(), 1);
  EXPECT_EQ(set.GetCount(), bullets.Count() + 1);
  for (char16_t c : bullets) {
    bool found = false;
    for (int i = 0; i < set.GetCount(); ++i) found = found || set.GetString(i) == std::u16string{u'(', c};
    EXPECT_TRUE(found);
  }
  Support::ExpectInternalError([] { CPunctuationSet bad(nullptr); });
}

// Positions of candidate strings, as a variant offers them.
struct TestCandidates {
  std::vector<std::u16string> positions;
  // These two calls are what Find needs from a variant, so this small type can stand in for it.
  int GetCount() const { return static_cast<int>(positions.size()); }
  bool HasCharacter(int i, char16_t c) const {
    return positions[static_cast<std::size_t>(i)].find(c) != std::u16string::npos;
  }
};

TEST(PunctuationSet, FindsTheFirstStringOfTheRangeLengthAmongTheCandidates) {
  CPunctuationSet set;
  for (const char16_t* s : {u".", u",", u").", u"),", u"..."}) set.Add(s);
  const TestCandidates variant{{u")]", u",."}};
  // The range covers positions 0 and 1, so strings of length 2 are tried. Both ")." and ")," can
  // be spelled from ")]" and ",."; the first in stored order wins.
  const Corv::CUnicodeString* found = set.Find(&variant, 0, 2);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, u"),"); // added last among the strings of length 2
  EXPECT_EQ(*set.Find(&variant, 1, 2), u",");
  // Position 0 offers ")" and "]", and the set holds neither as a string of its own.
  EXPECT_EQ(set.Find(&variant, 0, 1), nullptr);
  // "..." has the right length, but the variant has two positions and the range asks for a third.
  EXPECT_EQ(set.Find(&variant, 0, 3), nullptr);
  EXPECT_EQ(set.Find(&variant, 1, 4), nullptr); // beyond the variant's end
  // A reversed range and a null variant are caller errors, unlike a range past the end, which just
  // finds nothing.
  Support::ExpectInternalError([&] { set.Find(&variant, 2, 1); });
  Support::ExpectInternalError([&] { set.Find(static_cast<const TestCandidates*>(nullptr), 0, 1); });
}

// Positions of one candidate each, as the filler normalisation reads them.
struct TestRun {
  std::u16string text;
  bool HasCharacter(int i, char16_t c) const { return text[static_cast<std::size_t>(i)] == c; }
  void SetCharacter(int i, char16_t c) { text[static_cast<std::size_t>(i)] = c; }
};

TEST(FillerSymbols, MostlyOneFillerBecomesACleanRun) {
  struct Case {
    std::u16string before;
    bool changed;
    std::u16string after;
  } cases[] = {
      {u"___-___", true, u"_______"},
      {u"_-_-_-_", false, u"_-_-_-_"},
      {u"____", false, u"____"},
      {u"_____\uE002", true, u"_____\uE002"}, // the line break is left out of the run
      {u"....,....", true, u"........."},
      {u"....x....", false, u"....x...."},
  };
  for (const Case& c : cases) {
    TestRun run{c.before};
    // The result is not a plain "text differs" flag: five underscores before the line break give
    // true with the text unchanged, while four underscores alone give false. One "," among eight
    // "." is replaced because the two look alike, but "x" in the same place stops the whole run
    // from being touched.
    EXPECT_EQ(NormalizeFillerRun(run, 0, static_cast<int>(run.text.size())), c.changed);
    EXPECT_EQ(run.text, c.after);
  }
  EXPECT_TRUE(IsFillerSymbol(u'='));
  EXPECT_FALSE(IsFillerSymbol(u','));
  // Likeness is judged for a pair: "," is no filler itself, yet it may be a misread "." inside a
  // run of them.
  EXPECT_TRUE(IsFillerLookAlike(u',', u'.'));
  EXPECT_FALSE(IsFillerLookAlike(u'-', u'='));
  EXPECT_FALSE(IsFillerLookAlike(u'.', u'x'));
}

class PunctuationByLanguage : public ::testing::Test {
protected:
  // A field context over the languages, its sets collected.
  std::unique_ptr<CContext> Field(std::initializer_list<std::pair<Corv::u32, const char*>> languages) {
    Support::CFieldContextBuilder builder(0);
    // A null name gives language identifier 0, for items that belong to no particular language.
    for (auto [flags, name] : languages) builder.AddLanguage(flags, name ? Languages::GetId(name) : 0);
    auto context = builder.Build();
    // The punctuation sets are filled by this call, so it has to come before they are read.
    context->CreateProcessors();
    return context;
  }
};

TEST_F(PunctuationByLanguage, LanguagesTakeTheSetsOfTheirFirstRow) {
  using enum TPunctuationSetId;
  auto spanish = Field({{1, "Spanish"}});
  EXPECT_EQ(Strings(spanish->LeadingPunctuation()), Strings(Union({LeadingBase, LeadingGuillemet, LeadingSpanish})));
  EXPECT_EQ(Strings(spanish->TrailingPunctuation()),
            Strings(Union({TrailingBase, TrailingGuillemet, TrailingSpanish})));
  auto tatar = Field({{1, "Tatar"}});
  EXPECT_EQ(Strings(tatar->LeadingPunctuation()), Strings(Union({LeadingRussian})));
  // The two sides are independent: the trailing side takes a Latvian set that has no counterpart
  // on the leading side.
  EXPECT_EQ(Strings(tatar->TrailingPunctuation()), Strings(Union({TrailingRussian, TrailingLatvian})));
  // No row names Japanese; a language without identifier takes the defaults too.
  for (Corv::u32 flags : {1u, 0u}) {
    auto field = Field({{flags, "Japanese"}});
    EXPECT_EQ(Strings(field->LeadingPunctuation()), Strings(Union({LeadingDefault})));
    EXPECT_EQ(Strings(field->TrailingPunctuation()), Strings(Union({TrailingDefault})));
  }
}

TEST_F(PunctuationByLanguage, SameGroupLanguagesAddOnceAndExpressionLanguagesNothing) {
  auto one = Field({{1, "German"}});
  auto two = Field({{1, "German"}, {1, "GermanSwiss"}});
  // The second language of the group leaves even the order of the strings unchanged.
  EXPECT_EQ(Strings(two->LeadingPunctuation()), Strings(one->LeadingPunctuation()));
  EXPECT_EQ(Strings(two->TrailingPunctuation()), Strings(one->TrailingPunctuation()));
  auto mixed = Field({{1, "German"}, {1, "Greek"}});
  // Greek adds just its own set, placed after the four that German brings.
  EXPECT_EQ(Strings(mixed->LeadingPunctuation()),
            Strings(Union({TPunctuationSetId::LeadingBase, TPunctuationSetId::LeadingGuillemet,
                           TPunctuationSetId::LeadingLowQuote, TPunctuationSetId::LeadingReversedGuillemet,
                           TPunctuationSetId::LeadingGreek})));

  Support::CFieldContextBuilder builder(0);
  ScriptorHost::CHostLanguageItem& format = builder.AddLanguage(2, 0);
  format.AddDictionary(new ScriptorHost::CHostRegExpDictionary(3, 0, u"[0-9]+"));
  EXPECT_TRUE(HasOnlyExpressionDictionaries(format));
  auto expression = builder.Build();
  expression->CreateProcessors();
  // A language with nothing but expression dictionaries gives empty sets, and does not fall back
  // to the defaults.
  EXPECT_EQ(expression->LeadingPunctuation().GetCount(), 0);
  EXPECT_EQ(expression->TrailingPunctuation().GetCount(), 0);
  // The item is changed through the reference that the builder gave out, so the second Build sees
  // it with both dictionaries. One user dictionary is enough to bring in the default sets.
  format.AddDictionary(new ScriptorHost::CHostUserDictionary(1, 0, u"words"));
  auto user = builder.Build();
  user->CreateProcessors();
  EXPECT_EQ(Strings(user->LeadingPunctuation()), Strings(Union({TPunctuationSetId::LeadingDefault})));
}

TEST(PunctuationTables, EntriesWithATrailingBlankAreTheirNamesAndNumberSetsHoldTheirStrings) {
  const CPunctuationSet& base = GetPunctuationSet(TPunctuationSetId::TrailingBase);
  int brackets = 0;
  for (int i = 0; i < base.GetCount(); ++i) brackets += base.GetString(i) == u"]" ? 1 : 0;
  EXPECT_EQ(brackets, 1);
  const CPunctuationSet& spanish = GetPunctuationSet(TPunctuationSetId::TrailingSpanish);
  // These exact counts pin the content of the tables, so a string added to or removed from one of
  // these sets has to be matched here.
  EXPECT_EQ(spanish.GetCount(), 12);
  EXPECT_EQ(GetPunctuationSet(TPunctuationSetId::NumberLeading).GetCount(), 107);
  EXPECT_EQ(GetPunctuationSet(TPunctuationSetId::NumberTrailing).GetCount(), 48);
  // Every set resolves its names (an unknown name would be an internal error).
  for (int i = 0; i < static_cast<int>(TPunctuationSetId::Count); ++i)
    EXPECT_GT(GetPunctuationSet(static_cast<TPunctuationSetId>(i)).GetCount(), 0);
}

} // namespace
