/*
 * Pins the shared character constants and character sets that recognition code reads through
 * SharedUnicodeConstants. Single characters are compared with their code points or library
 * symbols; sets are compared whole, or by size and a few members.
 */
#include "Shared/RecTools/UnicodeConstants.h"

#include "glyphbase/Glyphbase.h"

#include <gtest/gtest.h>

TEST(UnicodeConstants, Characters) {
  const CSharedUnicodeConstants& u = SharedUnicodeConstants();
  EXPECT_EQ(u.UnicodeBullet, 0x2022);
  EXPECT_EQ(u.UnicodeCarry, Glyphbase::SymbolCarry);
  EXPECT_EQ(u.UnicodeLowDoubleQuote, 0x201E);
  EXPECT_EQ(u.UnicodeLongDash, 0x2014);
  EXPECT_EQ(u.UnicodeF1, 0x0192);
  EXPECT_EQ(u.UnicodeNewLine, Glyphbase::SymbolNewLine);
  EXPECT_EQ(u.UnicodeUnknown, Glyphbase::SymbolUnknown);
  EXPECT_EQ(u.UnicodeSpace, u' ');
}

TEST(UnicodeConstants, Sets) {
  const CSharedUnicodeConstants& u = SharedUnicodeConstants();
  // 0x200E and 0x200F are the left-to-right and right-to-left marks, which are invisible in text.
  EXPECT_EQ(u.ServiceCharacters,
            Corv::CUnicodeSet(std::u16string{Glyphbase::SymbolUnknown, Glyphbase::SymbolCarry,
                                             u' ', Glyphbase::SymbolNewLine, 0x200E, 0x200F}));
  EXPECT_EQ(u.DigitCharacters.Count(), 10);
  EXPECT_EQ(u.OpenDigitCharacters, Corv::CUnicodeSet(u"256789"));
  EXPECT_EQ(u.SymbolBulletCharacters.Count(), 19);
  EXPECT_TRUE(u.SymbolBulletCharacters.Has(0x2022) && u.SymbolBulletCharacters.Has(0x25CA));
  EXPECT_EQ(u.LowMarkCharacters, Corv::CUnicodeSet(u".-\u2014_*="));
  EXPECT_EQ(u.CyrillicICharacters, Corv::CUnicodeSet(u"иИ"));
  EXPECT_EQ(u.CyrillicShortICharacters, Corv::CUnicodeSet(u"йЙ"));
  EXPECT_EQ(u.JoinMarkCharacters, Corv::CUnicodeSet(u"/-\u2014+"));
  // Works on a copy, since the shared constants are read-only through this reference.
  Corv::CUnicodeSet withCarry = u.JoinMarkCharacters;
  withCarry.Add(Glyphbase::SymbolCarry);
  EXPECT_EQ(u.JoinMarkOrCarryCharacters, withCarry);
  // 26 letters in two cases, so accented Latin letters are not included.
  EXPECT_EQ(u.LatinLetterCharacters.Count(), 52);
  EXPECT_EQ(u.LetterCharacters, Unicode::GetLetters());
  EXPECT_EQ(u.LetterCase2Characters, Unicode::GetLettersWithCase(2));
  // The three letters are Latin, Cyrillic and Greek. The last two look like a Latin A, so retyping
  // them could silently drop a script from the check.
  EXPECT_TRUE(u.VowelCharacters.Has(u'À') && u.VowelCharacters.Has(u'А') &&
              u.VowelCharacters.Has(u'Α'));
  EXPECT_TRUE(u.ConsonantCharacters.Has(u'Ç') && u.ConsonantCharacters.Has(u'Б') &&
              u.ConsonantCharacters.Has(u'Β'));

  const Corv::CUnicodeSet* storage = LetterCaseSetStorage();
  // The sets must still be empty after the constants above have been read.
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(storage[i].IsEmpty());
}
