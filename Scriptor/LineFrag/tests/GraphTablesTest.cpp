/*
 * Checks lookups in three static tables: the confidence difference of two grapheme codes, the
 * pairs that join into one grapheme, and the graphemes contained in another. Row lookups return a
 * pointer to the first of a run of adjacent rows and pass the run's length back through an
 * argument, so the checks on sorting and totals guard the index behind them. The part table is
 * read under a fixture that holds the grapheme tables' scope; the other two are read without it.
 */
#include "Scriptor/LineFrag/CompositionTable.h"
#include "Scriptor/LineFrag/ConfidenceDifferenceTable.h"
#include "Scriptor/LineFrag/DIACRIT.h"

#include "Shared/RecTools/GridSet.h"

#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

namespace {

using Support::ExpectInternalError;

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

// The order of the pair matters: (10, 17) gives 38 but (17, 10) gives 0, as does the unlisted (10,
// 23). A space on either side gives 10. Codes 0 and -3 raise an internal error in either position
// instead of returning 0.
TEST(ConfidenceDifference, ListedPairsOthersZeroAndCodesBeyondTheTable) {
  struct Case {
    TGraphemeCode First, Second;
    Corv::i32 Expected;
  } cases[] = {{10, 17, 38}, {10, 27, 16}, {10, 23, 0}, {686, 303, 3}, {17, 10, 0},
               {G("a"), G("o"), 0}, {GraphemeSpace, 10, 10}, {10, GraphemeSpace, 10}};
  for (const Case& c : cases)
    EXPECT_EQ(GetConfidenceDifference(c.First, c.Second), c.Expected) << c.First << " " << c.Second;
  ExpectInternalError([] { GetConfidenceDifference(0, 10); }, "LineFrag\\ConfidenceDifferenceTable", 58);
  ExpectInternalError([] { GetConfidenceDifference(10, -3); }, "LineFrag\\ConfidenceDifferenceTable", 58);
}

TEST(CompositionTable, RowsAreSortedIndexedAndJoinable) {
  const CCompositionTable& t = GetCompositionTable();
  ASSERT_EQ(t.GetRowCount(), 29);
  for (Corv::i32 i = 1; i < t.GetRowCount(); ++i) {
    const CCompositionRow &a = t.GetRow(i - 1), &b = t.GetRow(i);
    // Rows are ordered by First, then Second. Equal pairs may follow each other, hence <= on
    // Second.
    EXPECT_TRUE(a.First < b.First || (a.First == b.First && a.Second <= b.Second)) << i;
  }
  Corv::i32 n = 0;
  const CCompositionRow* rows = t.RowsOf(G("\xFC"), n); // soft sign
  ASSERT_EQ(n, 2);
  // Which of the two rows comes first depends on the numeric codes of their second parts, so the
  // row is picked by content.
  const CCompositionRow& bar = rows[0].Second == G("|") ? rows[0] : rows[1];
  EXPECT_EQ(bar.Joined, G("\xFB"));
  EXPECT_EQ(bar.Bits, 0x200u);
  // The same 6 enters the expected quality 50 + 45 + 6 - 55 of the composition checked in
  // ImageSplitterTest.
  EXPECT_EQ(bar.BonusSeparate, 6);
  t.RowsOf(G("E"), n);
  EXPECT_EQ(n, 2);
  EXPECT_TRUE(t.IsSecond(G(",")));
  EXPECT_FALSE(t.IsSecond(G("U")));
  EXPECT_TRUE(t.IsFirst(G("u1")));
  // Unlike GetConfidenceDifference, this lookup answers a negative code with an empty run, not an
  // internal error.
  t.RowsOf(-1, n);
  EXPECT_EQ(n, 0);
  // Every grapheme stands for itself.
  EXPECT_EQ(t.ClassRepresentative(G("l")), G("l"));

  // As a join table: a set admitting a compound gains its parts.
  CGridSet set("u,");
  AddSubstitutesToGridSet(t, set);
  EXPECT_TRUE(set.Has(G("U")));
  EXPECT_TRUE(set.Has(G("u1")));
  EXPECT_TRUE(set.Has(G(",")));
  EXPECT_FALSE(set.Has(G("'")));
}

class GraphemePart : public ::testing::Test {
protected:
  Support::CGraphemeTablesScope tables;
};

// The lookup has a direction: "j" contains "i", while "j" and "o" are unrelated both ways. The
// strokes "|", "l" and "1" all give class 14 under "!".
TEST_F(GraphemePart, FindsPartsAndLetsStrokesStandForEachOther) {
  const CGraphemePartTable& t = GetGraphemePartTable();
  struct Case {
    const char* Whole;
    const char* Part;
    bool Found;
    Corv::u32 Class;
  } cases[] = {
      {"j", "i", true, 1},    {"Q", "0", true, 2},   {"h", "n", true, 1},  {"!", "|", true, 14},
      {"!", "l", true, 14},   {"!", "1", true, 14},  {"T", "|", true, 13}, {"T", "I", true, 13},
      {",", ".", true, 30},   {"y", "v", true, 130}, {"j", "o", false, 0}, {"o", "j", false, 0},
  };
  for (const Case& c : cases) {
    // Reset for each case, so that a class left by the previous lookup cannot satisfy the check.
    // It is compared only when a part was found.
    Corv::u32 cls = 0;
    EXPECT_EQ(t.FindGraphemePart(G(c.Whole), G(c.Part), cls), c.Found) << c.Whole << ">" << c.Part;
    if (c.Found) {
      EXPECT_EQ(cls, c.Class) << c.Whole << ">" << c.Part;
    }
  }
  Corv::u32 cls = 0;
  // Whole codes of 3000 and -2 must come back as not found, without an internal error.
  EXPECT_FALSE(t.FindGraphemePart(3000, G("|"), cls));
  EXPECT_FALSE(t.FindGraphemePart(-2, G("|"), cls));
}

TEST_F(GraphemePart, AccentedGraphemesHaveTheirBaseAsPart) {
  const CGraphemePartTable& t = GetGraphemePartTable();
  EXPECT_GT(t.GetRowCount(), 129);
  // Despite its name, this sums the rows of all codes, accented or not.
  Corv::i32 accented = 0;
  for (Corv::i32 x = 0; x < GraphemeCodesCount; ++x) {
    Corv::i32 n = 0;
    const CGraphemePartRow* rows = t.RowsOf(static_cast<TGraphemeCode>(x), n);
    for (Corv::i32 i = 0; i < n; ++i) {
      EXPECT_EQ(rows[i].Whole, x);
      if (i > 0) {
        EXPECT_LE(rows[i - 1].Part, rows[i].Part);
      }
    }
    accented += n;
  }
  // Equality means that walking the codes from 0 up reaches as many rows as the table holds; a row
  // with a Whole outside that range would make the sum fall short.
  EXPECT_EQ(accented, t.GetRowCount());
}

} // namespace
