/*
 * Checks what a cut between two graphemes costs, how graphemes are grouped into classes for that
 * purpose, and which letters each case set holds. The cut tests need the grapheme tables, so a
 * fixture member holds them for the length of each test. Graphemes are looked up by name, and
 * expected failures are recognised by the source name and line they carry.
 */
#include "Scriptor/Context/CutHeuristics.h"
#include "Scriptor/Context/LettersByCase.h"

#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"

#include "glyphbase/Glyphbase.h"

#include <gtest/gtest.h>

namespace {

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

class CutHeuristics : public ::testing::Test {
protected:
  Support::CGraphemeTablesScope tables;
};

TEST_F(CutHeuristics, PairsAtCutsCostHalfTheirRules) {
  struct Case {
    const char* left;
    int leftKind;
    const char* right;
    int rightKind;
    int penalty;
  } cases[] = {
      {"7", 2, "-", 2, 11},  // "7" before "-", and "-" after anything
      {"7", 1, "-", 9, 0},   // kind 9 is no kind below 8
      {"7", 1, "-", 3, 11},
      {"A", 5, "-", 5, 1},   // only "-" after anything
      {"-", 2, "A", 2, 1},   // only anything after "-"
      {"A", 0, "B", 0, 0},
      {"(", 2, ")", 2, 10},
      {"l", 0, "I", 0, 10},  // both in the class of the stroke
      {"F", 0, "_", 0, 5},
      {"Ь", 9, "-", 9, 2 + 1},
      {"2", 9, "-", 9, 10 + 1}, // a duplicate rule is found once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " " + c.right);
    const char* left = c.left;
    std::string bytes;
    // The name is rebuilt from its code point with the library's own conversion. The string is
    // declared outside this block because left points into it until the check below.
    if (std::string(left) == "Ь") {
      bytes = Unicode::FromUnicodeString(u"\u042C");
      left = bytes.c_str();
    }
    EXPECT_EQ(GetCutPairPenalty(G(left), c.leftKind, G(c.right), c.rightKind), c.penalty);
  }
  // The same pair costs nothing under kinds 10 and 12, though it costs 11 under kinds 2 and 3.
  EXPECT_EQ(GetCutBoundaryPenalty(G("7"), 10, G("-"), 12), 0);
  EXPECT_EQ(GetCutBoundaryPenalty(G("7"), 2, G("-"), 3), 11);
  EXPECT_EQ(FindCutRule(G("7"), 2, G("A"), 2), 0);
  Support::ExpectInternalError([] { FindCutRule(-5, 0, 0, 0); }, "Scriptor/Context/CUTHEUR", 258);
}

TEST_F(CutHeuristics, AccentedFormsOfIShareItsClass) {
  auto error = Support::InternalErrorOf([] { GetCutGraphemeClasses(); });
  ASSERT_EQ(error.second, 0) << error.first;
  const CGraphemeClasses& classes = GetCutGraphemeClasses();
  EXPECT_EQ(classes.GetClass(G("l1")), G("|"));
  EXPECT_EQ(classes.GetClass(G("i")), G("i"));
  int accented = 0;
  // The grapheme i itself is skipped, so a count above zero needs another member in its class.
  for (int g = 0; g < GraphemeCodesCount; ++g)
    if (g != G("i") && classes.GetClass(static_cast<TGraphemeCode>(g)) == G("i")) ++accented;
  EXPECT_GT(accented, 0);
}

TEST(LettersByCase, SetsAreUnionsOfTheCaseClasses) {
  EXPECT_TRUE(GetLettersSetByCase(1).Has(u'a'));
  EXPECT_FALSE(GetLettersSetByCase(1).Has(u'A'));
  const Corv::CUnicodeSet both = GetLettersSetByCases(1, 2);
  EXPECT_TRUE(both.Has(u'a') && both.Has(u'A'));
  // Equal counts mean the two sets share no letter; an overlap would make the union smaller than
  // the sum.
  EXPECT_EQ(both.Count(), GetLettersSetByCase(1).Count() + GetLettersSetByCase(2).Count());
}

} // namespace
