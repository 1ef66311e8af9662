/*
 * Checks how text made of language names and "@" groups becomes a set of language ids, and how
 * such a set turns back into text. The helpers compute the expected ids from the Languages table,
 * so the tests hold no id lists of their own. Refused input is expected to raise an internal error
 * reported under kSource.
 */
#include "Shared/UnSup/LanguageIdSet.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <set>

using Support::ExpectInternalError;

namespace {

using Glyphbase::TLanguageId;

std::set<TLanguageId> Ids(const CLanguageIdSet& s) { return {s.begin(), s.end()}; }

// Takes the name without "@", looks up its id and gathers the valid ids that share its primary
// language, which is what "@name" must expand to.
std::set<TLanguageId> Group(const char* name) {
  const Corv::u16 primary = Languages::GetPrimaryLanguage(Languages::GetId(std::string_view(name)));
  std::set<TLanguageId> ids;
  for (TLanguageId id : Languages::GetValidIds())
    if (Languages::GetPrimaryLanguage(id) == primary) ids.insert(id);
  return ids;
}

std::set<TLanguageId> AllIds() {
  const auto& valid = Languages::GetValidIds();
  return {valid.begin(), valid.end()};
}

constexpr const char* kSource = "UnSup\\LanguageIdSet";

TEST(LanguageIdSet, GroupAndSingleNameWithBlanks) {
  const CLanguageIdSet set("  @English  Estonian  ");
  std::set<TLanguageId> expected = Group("English");
  // With a single id in the group, "@English" could not be told from the plain name "English", so
  // the test stops here.
  ASSERT_GT(expected.size(), 1u);
  expected.insert(Languages::GetId(std::string_view("Estonian")));
  EXPECT_EQ(Ids(set), expected);
  EXPECT_TRUE(set.Has(Languages::GetId(std::string_view("EnglishUnitedStates"))));
  EXPECT_FALSE(set.Has(Languages::GetId(std::string_view("Russian"))));
}

TEST(LanguageIdSet, AllInAnyCase) {
  // "@ALL" absorbs the names after it, and tabs and line ends count as blanks.
  for (const char* text : {"@ALL", "@all", "\t@aLl\n", "@ALL English @German Russian"}) {
    const CLanguageIdSet set(text);
    EXPECT_EQ(Ids(set), AllIds()) << text;
    EXPECT_EQ(set.GetCount(), static_cast<int>(Languages::GetValidIds().size())) << text;
    EXPECT_TRUE(set.ContainsAllValidIds());
    EXPECT_EQ(set.ToString(), u"@ALL");
  }
  EXPECT_EQ(Ids(CLanguageIdSet(u"@all")), AllIds());
}

TEST(LanguageIdSet, EmptyTextAndNames) {
  const CLanguageIdSet empty("   ");
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.ToString(), u"");
  EXPECT_TRUE(CLanguageIdSet("").IsEmpty());

  EXPECT_EQ(CLanguageIdSet("Estonian").ToString(), u"Estonian");
  const Corv::CUnicodeString two = CLanguageIdSet("Russian Ukrainian").ToString();
  // Either order is accepted, as the test does not fix the order of ids in a set.
  EXPECT_TRUE(two == u"Russian Ukrainian" || two == u"Ukrainian Russian") << two.ToUtf8();
}

TEST(LanguageIdSet, ProgramTextsParse) {
  const char* const texts[] = {"@English", "@French", "@German", "@Italian", "@Spanish", "@Armenian",
                               "@French @Italian @Catalan", "@English Estonian",
                               "@English Polish Czech Slovak Estonian Hungarian @Lithuanian",
                               "@Russian Ukrainian Belarusian Tatar", "Russian Ukrainian",
                               "EnglishUnitedStates EnglishCanadian", "Czech Slovak Romanian", "Greek",
                               "Latvian", "Kazakh", "AzeriLatin"};
  for (const char* text : texts) {
    const CLanguageIdSet set(text);
    EXPECT_FALSE(set.IsEmpty()) << text;
    // An id in the set must also be known to the table, so that a name cannot parse to a stray
    // value.
    for (TLanguageId id : set) EXPECT_TRUE(Languages::IsValidId(id)) << text;
  }
  EXPECT_TRUE(CLanguageIdSet(u"Korean").Has(Languages::GetId(std::string_view("Korean"))));
}

TEST(LanguageIdSet, BadNames) {
  ExpectInternalError([] { CLanguageIdSet(u"English Klingon"); }, kSource);
  ExpectInternalError([] { CLanguageIdSet(u"ALL"); }, kSource); // a name, not the group word
  ExpectInternalError([] { CLanguageIdSet(u"@Klingon"); }, kSource);
  ExpectInternalError([] { CLanguageIdSet("@Klingon"); }, kSource);
  ExpectInternalError([] { CLanguageIdSet("Klingon"); }, kSource);
  // The cast picks the narrow-text form; a bare nullptr would not say which text type is meant.
  ExpectInternalError([] { CLanguageIdSet(static_cast<const char*>(nullptr)); }, kSource);
  ExpectInternalError([] { CLanguageIdSet().AddLanguageGroup(0); }, kSource);
}

TEST(LanguageIdSet, HasAnyOf) {
  const CLanguageIdSet slavic("Russian Ukrainian");
  EXPECT_TRUE(slavic.HasAnyOf(CLanguageIdSet("Estonian Ukrainian")));
  EXPECT_FALSE(slavic.HasAnyOf(CLanguageIdSet("@English")));
  CLanguageIdSet invalid;
  // Add itself takes the id 0 without an error; the refusal is expected from HasAnyOf, which gets
  // this set as its argument.
  invalid.Add(0);
  ExpectInternalError([&] { slavic.HasAnyOf(invalid); }, kSource);
}

} // namespace
