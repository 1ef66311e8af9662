/*
 * Checks how substitution tables are filled, closed and queried, first on small local tables and
 * then on the two registered module tables. A table starts open and takes records; Close ends that
 * phase, and the lookups that find records come after it. Some calls fail on an open table and
 * others on a closed one, and both sides are pinned here. The module tables must be registered
 * before they are fetched, which the fixture does once for its suite.
 */
#include "Shared/RecTools/SUBSTIT.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

using Support::ExpectInternalError;

namespace {

constexpr const char* kSource = "Shared/RecTools/SUBSTIT";

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

TEST(SubstitutionTable, GroupsGiveEveryOrderedPairAndDuplicatesKeepTheHigherWeight) {
  // Four names give 4 * 3 = 12 ordered pairs, none of a grapheme with itself. The literal is split
  // after \xE9 because a following 1 would be read as one more hex digit.
  const CSubstitutionGroupSource groups[] = {{"\xC9 \xE9""1 U: u1:", 0, 0}, {nullptr, 0, 0}}; // Й й1 U: u1:
  CSubstitutionTable table;
  table.FillFromGroups(groups);
  EXPECT_EQ(table.GetRecordCount(), 12);

  // Extra helps decide what counts as a duplicate: weights -5 and 0 share extra 0 and leave only
  // the 0, while -3 survives under extra 1. The 12 group records stay, so the total becomes 14.
  const CSubstitutionPairSource pairs[] = {{"9", "0", -5, 0}, {"9", "0", 0, 0}, {"9", "0", -3, 1}, {nullptr, nullptr, 0, 0}};
  table.FillFromPairs(pairs);
  table.Close();
  EXPECT_EQ(table.GetRecordCount(), 14); // (9, 0, 0, 0) and (9, 0, -3, 1)
  int count = 0;
  const CSubstitutionRecord* records = table.GetRecords(G("9"), count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(records[0].Weight, 0);
  EXPECT_EQ(records[0].Extra, 0);
  EXPECT_EQ(records[1].Extra, 1);
  // Sorted by grapheme, then substitute.
  for (int i = 1; i < table.GetRecordCount(); ++i) {
    const CSubstitutionRecord& a = table.GetRecord(i - 1);
    const CSubstitutionRecord& b = table.GetRecord(i);
    EXPECT_TRUE(a.Grapheme < b.Grapheme || (a.Grapheme == b.Grapheme && a.Substitute <= b.Substitute)) << i;
  }
  EXPECT_TRUE(table.IsSubstitute(G("U:"), G("\xC9"))); // Й
  EXPECT_FALSE(table.IsSubstitute(G("U:"), G("U:")));
  EXPECT_FALSE(table.IsSubstitute(3000, G("U:")));
  EXPECT_FALSE(table.IsSubstitute(-1, G("U:")));
  // count still holds 2 from the lookup above, so the 0 proves that an out-of-range grapheme
  // resets it.
  table.GetRecords(-1, count);
  EXPECT_EQ(count, 0);
}

TEST(SubstitutionTable, MisuseIsAnInternalError) {
  CSubstitutionTable table;
  ExpectInternalError([&] { table.Add(5, 5, 0, 0); }, kSource, 174);
  CGridSet set;
  ExpectInternalError([&] { table.AddSubstitutionsToGridSet(set); }, kSource, 154);
  EXPECT_FALSE(table.IsSubstitute(5, 6)); // open: no index yet
  // Add accepts the out-of-range grapheme 3000; the error only comes at Close.
  table.Add(3000, 5, 0, 0);
  ExpectInternalError([&] { table.Close(); }, kSource, 146);

  CSubstitutionTable closed;
  closed.Close();
  ExpectInternalError([&] { closed.Add(5, 6, 0, 0); }, kSource, 174);
  const CSubstitutionGroupSource bad[] = {{"0 no-such-grapheme", 0, 0}, {nullptr, 0, 0}};
  CSubstitutionTable groups;
  ExpectInternalError([&] { groups.FillFromGroups(bad); }, "RecTools\\GridStr", 61);
}

class ModuleSubstitutionTables : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterSubstitutionTables(); }
  static void TearDownTestSuite() { UnregisterSubstitutionTables(); }
};

TEST_F(ModuleSubstitutionTables, GroupTableAnswersBothDirections) {
  const CSubstitutionTable& a = GetGroupSubstitutionTable();
  EXPECT_FALSE(a.IsOpen());
  EXPECT_TRUE(a.IsSubstitute(G("1"), G("/")));
  EXPECT_TRUE(a.IsSubstitute(G("/"), G("1")));
  EXPECT_FALSE(a.IsSubstitute(G("1"), G("1")));
  EXPECT_TRUE(a.IsSubstitute(G("\xC9"), G("u1:"))); // Й
  EXPECT_FALSE(a.IsSubstitute(G("0"), G("\xD4")));  // Ф: only 01 stands in both groups
}

TEST_F(ModuleSubstitutionTables, PairTableWidensASetInOnePass) {
  const CSubstitutionTable& b = GetPairSubstitutionTable();
  CGridSet set;
  set.Include(G("\xC8")); // И
  b.AddSubstitutionsToGridSet(set);
  EXPECT_TRUE(set.Has(G("\xCD"))); // Н
  EXPECT_FALSE(set.Has(G("9")));

  // Pairs work one way here: the set with \xC8 gained \xCD, but \xCD alone brings in nothing.
  CGridSet onlyH;
  onlyH.Include(G("\xCD"));
  b.AddSubstitutionsToGridSet(onlyH);
  CGridSet expected;
  expected.Include(G("\xCD"));
  EXPECT_TRUE(onlyH == expected);

  // A grapheme added in the pass counts for the records after it.
  CSubstitutionTable chain;
  // The set starts as {A}. Record (B, A) finds its substitute A in the set and adds B, then record
  // (C, B) finds B and adds C.
  chain.Add(static_cast<Corv::u16>(G("B")), static_cast<Corv::u16>(G("A")), 0, 0);
  chain.Add(static_cast<Corv::u16>(G("C")), static_cast<Corv::u16>(G("B")), 0, 0);
  chain.Close();
  CGridSet a;
  a.Include(G("A"));
  chain.AddSubstitutionsToGridSet(a);
  EXPECT_TRUE(a.Has(G("B")));
  EXPECT_TRUE(a.Has(G("C")));
}

} // namespace
