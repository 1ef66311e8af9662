/*
 * Checks which body begins and ends are offered when a position can be read as punctuation or as
 * body. The tests share three small sets and compare whole vectors, so the order of the splits
 * counts as well as their values.
 */
#include "Scriptor/Context/Models/BodySplits.h"

#include "support/CandidateFixtures.h"

#include <gtest/gtest.h>

namespace {

using Support::CTestCandidates;

// The double quote is in all three sets and the dot in two, which makes their positions ambiguous.
const Corv::CUnicodeSet kLeading(u"(\""), kTrailing(u").\""), kBody(u"ab\".");

TEST(BodySplits, TwoPunctuationPositionsOnEachSideGiveThreeByThree) {
  // Every position can be body; the first two can also lead, the last two
  // also trail.
  const CTestCandidates variant{{u"(a", u"\"", u"a", u".", u"b)"}, {}};
  const std::vector<int> begins = BodySplits::LeadingBegins(variant, 5, kLeading, kBody, true);
  // Begin 3 is not offered, as position 2 holds only 'a', which cannot lead.
  EXPECT_EQ(begins, (std::vector<int>{1, 0, 2}));
  for (const int begin : begins)
    EXPECT_EQ(BodySplits::TrailingEnds(variant, begin, kTrailing, kBody, true), (std::vector<int>{4, 5, 3}));
}

TEST(BodySplits, SplitsThatOnlyADictionaryCanJustifyNeedPermission) {
  // '"' can be body and punctuation alike: without permission it stays
  // punctuation; '(' of the first position is not body at all.
  const CTestCandidates variant{{u"(", u"\"", u"a", u"\""}, {}};
  EXPECT_EQ(BodySplits::LeadingBegins(variant, 4, kLeading, kBody, false), (std::vector<int>{2}));
  // Begin 1 takes the quote into the body and comes ahead of 2.
  EXPECT_EQ(BodySplits::LeadingBegins(variant, 4, kLeading, kBody, true), (std::vector<int>{1, 2}));
  EXPECT_EQ(BodySplits::TrailingEnds(variant, 2, kTrailing, kBody, false), (std::vector<int>{3}));
  EXPECT_EQ(BodySplits::TrailingEnds(variant, 2, kTrailing, kBody, true), (std::vector<int>{4, 3}));
}

TEST(BodySplits, OneCharacterIsNeverCut) {
  const CTestCandidates variant{{u"(\"."}, {}};
  // The quote could lead or trail here, but cutting it would leave an empty body.
  EXPECT_EQ(BodySplits::LeadingBegins(variant, 1, kLeading, kBody, true), (std::vector<int>{0}));
  EXPECT_EQ(BodySplits::TrailingEnds(variant, 0, kTrailing, kBody, true), (std::vector<int>{1}));
}

TEST(BodySplits, ALineBreakIsNeverBodyEnd) {
  const std::u16string breakOrDot = u"." + std::u16string(1, Glyphbase::SymbolNewLine);
  const CTestCandidates variant{{u"a", u"b", breakOrDot}, {}};
  Corv::CUnicodeSet trailing = kTrailing;
  // Makes the last position fully trailing; its dot could also be body, yet end 3 is not offered.
  trailing.Add(Glyphbase::SymbolNewLine);
  EXPECT_EQ(BodySplits::TrailingEnds(variant, 0, trailing, kBody, true), (std::vector<int>{2}));
}

} // namespace
