#include "Shared/UnSup/NameTable.h"

#include "corvel/String.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct Case {
  const char16_t* a;
  const char16_t* b;
  bool equal;
};

TEST(NameTable, Comparison) {
  const Case cases[] = {
      {u"Точка", u"ТОЧКА", true},
      {u"ёжик", u"Ёжик", true},
      {u"Ёжик", u"ежик", false}, // Ё is not Е
      {u"Point", u"point", false},
      {u"Point", u"Point", true},
      {u"отрезок дуга", u"отрезок", true}, // the first word of a list of synonyms
      {u"отрезок", u"отрезок дуга", true}, // the second name ends at its blank
      {u"отрезокдуга", u"отрезок", false},
      {u"отр", u"отрезок", false},
      {u"", u"", true},
      {u"_имя", u"_ИМЯ", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompareNames(c.a, c.b), c.equal)
        << Corv::CUnicodeString(c.a).ToUtf8() << " / " << Corv::CUnicodeString(c.b).ToUtf8();
}

TEST(NameTable, EqualNamesHashEqually) {
  EXPECT_EQ(HashName(u"Точка"), HashName(u"тОЧКА"));
  EXPECT_EQ(HashName(u"отрезок дуга"), HashName(u"отрезок"));
  EXPECT_NE(HashName(u"Point"), HashName(u"point"));
  EXPECT_EQ(FoldNameChar(u'Ё'), FoldNameChar(u'ё'));
  EXPECT_EQ(FoldNameChar(u'A'), u'A');
  EXPECT_EQ(HashName(u""), 0);
  // This name's raw hash is 0x80000000, whose absolute value does not fit:
  // the hash stays non-negative.
  EXPECT_EQ(HashName(u"EBhbdHOt"), 0);
}

// The table folds the characters of the name set and no others.
TEST(NameTable, FoldsExactlyTheNameCharacterSet) {
  const std::u16string_view set(NAME_CHARACTERS);
  ASSERT_EQ(set.size(), 67u);
  for (char16_t c = 0; c < 0x0500; ++c) {
    const bool inSet = set.find(c) != std::u16string_view::npos;
    const bool upper = (c >= u'А' && c <= u'Я') || c == u'Ё';
    EXPECT_EQ(inSet, c == u'_' || upper || (c >= u'а' && c <= u'я') || c == u'ё') << int(c);
    if (!upper) {
      EXPECT_EQ(FoldNameChar(c), c) << int(c);
    }
  }
  EXPECT_EQ(FoldNameChar(u'Я'), u'я');
  EXPECT_EQ(FoldNameChar(u'Ё'), u'ё');
}

TEST(NameTable, OperatorCodes) {
  const TNameRef plus = OperatorName(-u'+');
  const TNameRef token = OperatorName(-(0x10000 + 1000));
  EXPECT_TRUE(IsOperatorName(plus));
  EXPECT_TRUE(IsOperatorName(token));
  EXPECT_FALSE(IsOperatorName(u"+"));
  EXPECT_TRUE(CompareNames(plus, OperatorName(-u'+')));
  EXPECT_FALSE(CompareNames(plus, token));
  EXPECT_FALSE(CompareNames(plus, u"+"));
  EXPECT_FALSE(CompareNames(u"+", plus));
  EXPECT_EQ(HashName(plus), u'+' * 32);
  EXPECT_EQ(HashName(token), (0x10000 + 1000) * 32);
}

} // namespace
