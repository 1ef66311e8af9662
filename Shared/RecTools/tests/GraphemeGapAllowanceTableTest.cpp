#include "Shared/RecTools/GraphemeGapAllowanceTable.h"

#include <gtest/gtest.h>

namespace {

class GraphemeGapAllowanceTable : public ::testing::Test {
protected:
  static void SetUpTestSuite() { BuildGraphemeGapAllowanceTable(); }
  static void TearDownTestSuite() { FreeGraphemeGapAllowanceTable(); }
};

TGraphemeCode Code(const char* name) { return GraphemeCodeByName(name); }

} // namespace

TEST_F(GraphemeGapAllowanceTable, Lookup) {
  const CGraphemeGapAllowance* f = FindGraphemeGapAllowance(Code("f"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Code, Code("f"));
  EXPECT_EQ(f->Left, 1);
  EXPECT_EQ(f->Right, 35);
  const CGraphemeGapAllowance* el = FindGraphemeGapAllowance(Code("\xEB")); // л
  ASSERT_NE(el, nullptr);
  EXPECT_EQ(el->Left, 10);
  EXPECT_EQ(FindGraphemeGapAllowance(Code("o")), nullptr);
  for (int code : {-1, 3000, 3001, 32767}) EXPECT_EQ(FindGraphemeGapAllowance(code), nullptr) << code;
}

TEST_F(GraphemeGapAllowanceTable, PairGap) {
  struct Case {
    const char* left;
    const char* right;
    int leftWidth, rightWidth, gap;
  };
  const Case cases[] = {
      {"o", "o", 40, 40, 0},    // neither row
      {"f", "o", 30, 99, 11},   // left only: 35 x 30 = 1050 -> 10.5 -> 11
      {"f", "o", 1, 99, 0},     // 0.35 rounds to 0
      {"o", "j", 99, 25, 8},    // right only: 30 x 25 = 750 -> 7.5 -> 8
      {"o", "-", 99, 30, 0},    // right only, negative: -4.5 -> -5, kept at 0
      {"f", "V", 20, 30, 7},    // class 1 both: max(700, 300) -> 7
      {"f", "r", 10, 90, 4},    // class 1 both, r's left 0: max(350, 0) -> 3.5 -> 4
      {"A", "y", 50, 50, 1},    // class 0 both: max(50, 0) -> 0.5 -> 1
      {"t", "A", 20, 20, 3},    // classes differ: 140 + 200 = 340 -> 3
      {"f", "-", 40, 20, 11},   // classes differ: 1400 - 300 = 1100 -> 11
      {"f", "-", 10, 40, 0},    // 350 - 600 = -250 -> -3, kept at 0
      {"A", "-", 50, 2, 0},     // one class, a negative share: 50 - 30 = 20 -> 0.2 -> 0
      {"A", "-", 150, 2, 1},    // 150 - 30 = 120 -> 1.2 -> 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CalculateGraphemePairGap(Code(c.left), Code(c.right), c.leftWidth, c.rightWidth), c.gap)
        << c.left << " " << c.right << " " << c.leftWidth << " " << c.rightWidth;
  }
  EXPECT_EQ(CalculateGraphemePairGap(3000, Code("j"), 10, 10), 3); // the other side alone
}
