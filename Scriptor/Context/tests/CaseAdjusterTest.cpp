#include "Scriptor/Context/CaseAdjuster.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records of candidate strings, as the adjuster reads a variant.
struct TestVariant {
  std::vector<std::u16string> records;
  bool userDefined = false;
  int GetCount() const { return static_cast<int>(records.size()); }
  const char16_t* GetCandidates(int i) const { return records[static_cast<std::size_t>(i)].c_str(); }
  void SetCandidates(int i, const char16_t* list) { records[static_cast<std::size_t>(i)] = list; }
  bool UsesUserDefinedLanguage() const { return userDefined; }
};

std::vector<std::u16string> Adjusted(std::vector<std::u16string> records, bool userDefined = false) {
  TestVariant variant{std::move(records), userDefined};
  CCaseAdjuster<TestVariant>(variant).AdjustCase();
  return variant.records;
}

TEST(CaseAdjuster, RunsReadInOneCase) {
  using R = std::vector<std::u16string>;
  EXPECT_EQ(Adjusted({u"A", u"Bb", u"c", u"d"}), (R{u"A", u"b", u"c", u"d"}));
  // Digits only: every record keeps its digits; "UNKNOWN" and "." survive.
  EXPECT_EQ(Adjusted({u"1.", u"0O\uE000", u"5S", u"7"}), (R{u"1.", u"0\uE000", u"5", u"7"}));
  // Lower case wins a tie with digits.
  EXPECT_EQ(Adjusted({u"1l", u"0o"}), (R{u"l", u"o"}));
  EXPECT_EQ(Adjusted({u"Oo0", u"Kk", u"Ll"}), (R{u"o", u"k", u"l"}));
  EXPECT_EQ(Adjusted({u"A", u"B", u"C"}), (R{u"A", u"B", u"C"}));
  EXPECT_EQ(Adjusted({u"-", u"a"}), (R{u"-", u"a"}));
  // A field of a host-defined language is left as it is.
  EXPECT_EQ(Adjusted({u"A", u"Bb", u"c"}, true), (R{u"A", u"Bb", u"c"}));
}

} // namespace
