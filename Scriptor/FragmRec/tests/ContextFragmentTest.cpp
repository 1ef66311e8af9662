/*
 * Builds context fragments from two integers and a set of line values, then checks the starting
 * state, the narrowing of the two-bit setters and the refusal of a reference size below 1.
 */
#include "Scriptor/FragmRec/ContextFragment.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

TEST(ContextFragment, StartsWithoutScoreAndKeepsItsLineValues) {
  const CContextFragment fragment(2, 5, {.ReferenceSize = 30, .HeightUnit = 3, .LineHeight = 40,
                                         .StyleWord = 0x1000, .Alphabet = 1});
  EXPECT_EQ(fragment.Score(), INT_MIN);
  EXPECT_FALSE(fragment.IsRead());
  EXPECT_EQ(fragment.DictionaryField(), 0u);
  EXPECT_EQ(fragment.BulletField(), 0u);
  EXPECT_EQ(fragment.ReferenceSize(), 30);
  EXPECT_TRUE(fragment.HasRelaxedHyphenation());
  EXPECT_EQ(fragment.LineAlphabet(), 1);
}

TEST(ContextFragment, TwoBitFieldsKeepTwoBits) {
  // The style word is left at its default, which does not relax hyphenation, unlike the 0x1000 of
  // the test above. Of 7, binary 111, the setter keeps the low two bits, 3.
  CContextFragment fragment(0, 1, {.ReferenceSize = 1});
  fragment.SetDictionaryField(7);
  fragment.SetBulletField(2);
  EXPECT_EQ(fragment.DictionaryField(), 3u);
  EXPECT_EQ(fragment.BulletField(), 2u);
  EXPECT_FALSE(fragment.HasRelaxedHyphenation());
}

TEST(ContextFragment, ReferenceSizeMustBePositive) {
  for (const Corv::i32 size : {0, -4})
    Support::ExpectInternalError([&] { CContextFragment fragment(0, 1, {.ReferenceSize = size}); },
                                 "FragmRec\\CONTFRAG", 189);
}
