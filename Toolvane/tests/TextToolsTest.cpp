#include "Toolvane/texttools.h"

#include "support/InternalErrorCheck.h"

#include "corvel/Testing.h"

#include <gtest/gtest.h>

namespace {

using Corv::CUnicodeString;

CUnicodeString Repeat(char16_t c, std::size_t n) { return CUnicodeString(n, c); }

TEST(WrapText, CutsLinesAtSpacesOrHardAtEightyCharacters) {
  struct Case {
    CUnicodeString text, wrapped;
  } cases[] = {
      {u"", u""},
      {u"short line", u"short line"},
      {Repeat(u'x', 80), Repeat(u'x', 80)},
      {Repeat(u'x', 200), Repeat(u'x', 80) + u"\n\t" + Repeat(u'x', 80) + u"\n\t" + Repeat(u'x', 40)},
      // The last space before the 81st character.
      {Repeat(u'a', 70) + u" " + Repeat(u'b', 20), Repeat(u'a', 70) + u"\n\t" + Repeat(u'b', 20)},
      // The 81st character is a space: the cut is there; the spaces around it go.
      {Repeat(u'a', 78) + u"  " + u"   b", Repeat(u'a', 78) + u"\n\tb"},
      // Spaces that only follow spaces are no place to cut.
      {u"   " + Repeat(u'c', 90), u"   " + Repeat(u'c', 77) + u"\n\t" + Repeat(u'c', 13)},
      // Leading spaces of a line stay, trailing ones go.
      {u"  indented   ", u"  indented"},
      // A hard cut keeps a surrogate pair whole.
      {Repeat(u'x', 79) + u"\U0001F600" + u"y",
       Repeat(u'x', 79) + u"\n\t" + u"\U0001F600" + u"y"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Toolvane::WrapText(c.text.c_str()), c.wrapped) << c.text.ToUtf8();
}

TEST(WrapText, EveryLineBreakBecomesNewLineAndTab) {
  EXPECT_EQ(Toolvane::WrapText(u"a\r\nb\r\nc"), u"a\n\tb\n\tc");
  EXPECT_EQ(Toolvane::WrapText(u"a\nb\rc\vd\fe\u2028f\u2029g"),
            u"a\n\tb\n\tc\n\td\n\te\n\tf\n\tg");
  EXPECT_EQ(Toolvane::WrapText(u"a\r\rb\n\r"), u"a\n\t\n\tb\n\t\n\t");
  CUnicodeString longLines = Repeat(u'x', 85) + u"\r\n" + u"y";
  EXPECT_EQ(Toolvane::WrapText(longLines.c_str()),
            Repeat(u'x', 80) + u"\n\t" + Repeat(u'x', 5) + u"\n\ty");
}

TEST(WrapText, NullTextIsAnInternalError) {
  Support::ExpectInternalError([&] { Toolvane::WrapText(nullptr); }, "Toolvane/src/texttools", 111);
}

}  // namespace
