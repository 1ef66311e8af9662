/*
 * Checks the ordering that CompareContextVariants gives two variant ranks: above zero when the
 * first is better, below zero when the second is. One test changes a single key at a time and
 * compares in both directions, so a comparison that isn't antisymmetric also fails. The other uses
 * scores whose sum leaves the 32-bit range.
 */
#include "Scriptor/Context/Models/VariantRank.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// b equals a but for one key, which favours b.
TEST(VariantRank, KeysDecideInTheirOrder) {
  CVariantRank a;
  a.Scores[0] = 10;
  a.Scores[1] = 20;
  a.Scores[2] = 30;
  a.ModelSerial = 5;
  a.Count = a.BodyEnd = 6;
  a.BodyBegin = 1;
  // Rows run from the strongest key to the weakest. The two score rows take back from Scores[1]
  // what they add elsewhere, so the total stays 60 (11 + 19 + 30, then 10 + 19 + 31) and can't
  // decide.
  struct Case {
    const char* key;
    std::function<void(CVariantRank&)> change;
  } cases[] = {
      {"total", [](CVariantRank& b) { b.Scores[1] += 1; }},
      // Equal totals: the first score, then the third.
      {"first score", [](CVariantRank& b) { b.Scores[0] += 1, b.Scores[1] -= 1; }},
      {"third score", [](CVariantRank& b) { b.Scores[2] += 1, b.Scores[1] -= 1; }},
      {"serial", [](CVariantRank& b) { b.ModelSerial = 6; }},
      {"best alternatives", [](CVariantRank& b) { b.Flags.Set(VariantFlags::BestAlternativesOnly, 1); }},
      {"count", [](CVariantRank& b) { b.Count = 7; }},
      {"body begin", [](CVariantRank& b) { b.BodyBegin = 2; }},
      {"body end", [](CVariantRank& b) { b.BodyEnd = 7; }},
      {"dictionary mark", [](CVariantRank& b) { b.Flags.Set(VariantFlags::DictionaryMark, 2); }},
      {"dictionary category", [](CVariantRank& b) { b.Flags.Set(VariantFlags::DictionaryCategory, 1); }},
      {"cut correction", [](CVariantRank& b) { b.Flags.Set(VariantFlags::CutCorrectionMark, 3); }},
  };
  EXPECT_EQ(CompareContextVariants(a, a), 0);
  for (const Case& c : cases) {
    CVariantRank b = a;
    c.change(b);
    EXPECT_LT(CompareContextVariants(a, b), 0) << c.key;
    EXPECT_GT(CompareContextVariants(b, a), 0) << c.key;
  }
  // An earlier key outweighs every later one.
  CVariantRank favoured = a;
  // These three gains belong to keys after the serial; with equal scores, serial 4 against 5
  // settles it first.
  favoured.Count = 9;
  favoured.Flags.Set(VariantFlags::BestAlternativesOnly, 1);
  favoured.Flags.Set(VariantFlags::DictionaryMark, 1);
  favoured.ModelSerial = 4;
  EXPECT_LT(CompareContextVariants(favoured, a), 0);
}

TEST(VariantRank, TotalsDoNotOverflow) {
  CVariantRank a, b;
  // The sum is 4000000000; wrapped to 32 bits it would be -294967296 and lose to b.
  a.Scores[0] = a.Scores[1] = 2000000000;
  b.Scores[0] = -5;
  EXPECT_GT(CompareContextVariants(a, b), 0);
}

} // namespace
