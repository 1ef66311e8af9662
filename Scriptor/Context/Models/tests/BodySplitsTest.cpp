#include "Scriptor/Context/Models/BodySplits.h"

#include <gtest/gtest.h>

namespace {

struct CTestPositions {
  std::vector<std::u16string> Positions;
  int GetCount() const { return static_cast<int>(Positions.size()); }
  std::u16string_view GetCandidates(int i) const { return Positions[static_cast<std::size_t>(i)]; }
};

const Corv::CUnicodeSet kLeading(u"(\""), kTrailing(u").\""), kBody(u"ab\".");

TEST(BodySplits, TwoPunctuationPositionsOnEachSideGiveThreeByThree) {
  // Every position can be body; the first two can also lead, the last two
  // also trail.
  const CTestPositions variant{{u"(a", u"\"", u"a", u".", u"b)"}};
  const std::vector<int> begins = BodySplits::LeadingBegins(variant, 5, kLeading, kBody, true);
  EXPECT_EQ(begins, (std::vector<int>{1, 0, 2}));
  for (const int begin : begins)
    EXPECT_EQ(BodySplits::TrailingEnds(variant, begin, kTrailing, kBody, true), (std::vector<int>{4, 5, 3}));
}

TEST(BodySplits, SplitsThatOnlyADictionaryCanJustifyNeedPermission) {
  // '"' can be body and punctuation alike: without permission it stays
  // punctuation; '(' of the first position is not body at all.
  const CTestPositions variant{{u"(", u"\"", u"a", u"\""}};
  EXPECT_EQ(BodySplits::LeadingBegins(variant, 4, kLeading, kBody, false), (std::vector<int>{2}));
  EXPECT_EQ(BodySplits::LeadingBegins(variant, 4, kLeading, kBody, true), (std::vector<int>{1, 2}));
  EXPECT_EQ(BodySplits::TrailingEnds(variant, 2, kTrailing, kBody, false), (std::vector<int>{3}));
  EXPECT_EQ(BodySplits::TrailingEnds(variant, 2, kTrailing, kBody, true), (std::vector<int>{4, 3}));
}

TEST(BodySplits, OneCharacterIsNeverCut) {
  const CTestPositions variant{{u"(\"."}};
  EXPECT_EQ(BodySplits::LeadingBegins(variant, 1, kLeading, kBody, true), (std::vector<int>{0}));
  EXPECT_EQ(BodySplits::TrailingEnds(variant, 0, kTrailing, kBody, true), (std::vector<int>{1}));
}

TEST(BodySplits, ALineBreakIsNeverBodyEnd) {
  const std::u16string breakOrDot = u"." + std::u16string(1, Glyphbase::SymbolNewLine);
  const CTestPositions variant{{u"a", u"b", breakOrDot}};
  Corv::CUnicodeSet trailing = kTrailing;
  trailing.Add(Glyphbase::SymbolNewLine);
  EXPECT_EQ(BodySplits::TrailingEnds(variant, 0, trailing, kBody, true), (std::vector<int>{2}));
}

} // namespace
