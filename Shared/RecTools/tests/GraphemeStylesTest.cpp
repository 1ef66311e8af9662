/*
 * Tests the holder that gives graphemes their lists of style variants, along with the writing
 * style list and the storing of both. A variant is addressed by grapheme code and position in the
 * list, and it carries a set of languages and a style index. A grapheme without a list behaves as
 * if it had one default variant valid for all languages. Choosing a variant and pairing two
 * graphemes both rest on those language sets.
 */
#include "Shared/RecTools/GraphemeStyles.h"

#include "Shared/Interpreter/TypifiedObject.h"

#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"

#include "corvel/File.h"

#include <gtest/gtest.h>

namespace {

const std::vector<TGraphemeCode> kCodes = Support::ValidGraphemeCodes(3);
constexpr const char* kSource = "RecTools\\GraphemeStylesHolder";

Corv::u16 Language(const char* name) { return Languages::GetId(name); }

CGraphemeStyle StyleOf(std::initializer_list<const char*> languages, Corv::i32 index) {
  CGraphemeStyle style;
  // Clearing first makes the set hold exactly the languages named by the caller.
  style.Languages.DeleteAll();
  for (const char* name : languages) style.Languages.Add(Language(name));
  style.StyleInfo.StyleIndex = index;
  return style;
}

// Asks whether the style index equals k: for a style with index 2, field 2 is true and field 1 is
// false.
bool Field(CGraphemeStyleInfo& info, int k) {
  CTypifiedObject<PTD_Logic> result;
  info.GetField(k, &result);
  return result.Value;
}

TEST(GraphemeStyles, AGraphemeWithoutAListHasTheDefaultStyle) {
  CGraphemeStylesHolder holder;
  EXPECT_EQ(holder.GetVariantCount(kCodes[0]), 1);
  const CGraphemeStyle& style = holder.GetStyle(CPatternId(kCodes[0], 0));
  // Addresses are compared, because the default is one shared object and not a fresh copy per
  // grapheme.
  EXPECT_EQ(&style, &DefaultGraphemeStyle());
  EXPECT_TRUE(style.Languages.ContainsAllValidIds());
  EXPECT_EQ(style.StyleInfo.StyleIndex, -1);
  // Field takes a non-const reference, so it needs a copy of the const style's info.
  CGraphemeStyleInfo info = style.StyleInfo;
  for (int k : {-1, 0, 1, 5}) EXPECT_EQ(Field(info, k), k == -1) << k;
  EXPECT_EQ(holder.FindVariantForLanguage(kCodes[0], Language("Russian")), 0);
  Support::ExpectInternalError([&] { holder.GetStyle(CPatternId(kCodes[0], 1)); }, kSource, 233);
  // Two checks are told apart here: a malformed id fails at the first, while a well-formed id past
  // the last variant fails at the second. Code 3000 is malformed because the 3000 lists end at
  // code 2999.
  Support::ExpectInternalError([&] { holder.GetStyle(CPatternId(kCodes[0], 0xFFFF)); }, kSource, 231);
  Support::ExpectInternalError([&] { holder.GetStyle(CPatternId(3000, 0)); }, kSource, 231);
}

TEST(GraphemeStyles, TheCommonWritingStyleIsNumberZero) {
  CGraphemeStylesHolder holder;
  ASSERT_EQ(holder.GetWritingStyles().GetCount(), 1);
  EXPECT_EQ(holder.GetWritingStyles()[0].LanguageId, Language("Esperanto"));
  EXPECT_STREQ(holder.GetWritingStyles()[0].Name->Id(), "MSG_SCB_COMMON_WRITING_STYLE_NAME");
  EXPECT_EQ(holder.GetStyleListsSize(), 3000);
}

TEST(GraphemeStyles, VariantsAreChosenByLanguage) {
  CGraphemeStylesHolder holder;
  // The position in the list and the style index are separate numbers: position 1 holds index 2.
  holder.SetStyleList(kCodes[0], {StyleOf({"English"}, 1), StyleOf({"Russian", "German"}, 2)});
  EXPECT_EQ(holder.GetVariantCount(kCodes[0]), 2);
  // Language 0 selects the first variant.
  EXPECT_EQ(holder.FindVariantForLanguage(kCodes[0], 0), 0);
  EXPECT_EQ(holder.FindVariantForLanguage(kCodes[0], Language("German")), 1);
  // No variant carries the language: the first one, not an error.
  EXPECT_EQ(holder.FindVariantForLanguage(kCodes[0], Language("French")), 0);
  CGraphemeStyleInfo info = holder.GetStyle(CPatternId(kCodes[0], 1)).StyleInfo;
  EXPECT_TRUE(Field(info, 2));
  EXPECT_FALSE(Field(info, 1));
  Support::ExpectInternalError([&] { holder.GetStyle(CPatternId(kCodes[0], 2)); }, kSource, 233);
}

TEST(GraphemeStyles, CompatiblePairsShareALanguage) {
  CGraphemeStylesHolder holder;
  std::vector<CPatternIdPair> pairs;
  holder.CollectCompatiblePairs(kCodes[0], kCodes[1], pairs);
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0], CPatternIdPair(CPatternId(kCodes[0], 0), CPatternId(kCodes[1], 0)));

  holder.SetStyleList(kCodes[0], {StyleOf({"English"}, 1), StyleOf({"Russian"}, 2)});
  holder.SetStyleList(kCodes[1], {StyleOf({"Russian"}, 2), StyleOf({"English", "German"}, 1)});
  pairs.clear();
  holder.CollectCompatiblePairs(kCodes[0], kCodes[1], pairs);
  // Pairs follow the variant order of the first grapheme. English joins 0 with 1 and Russian joins
  // 1 with 0; German has no partner.
  const std::vector<CPatternIdPair> expected = {{CPatternId(kCodes[0], 0), CPatternId(kCodes[1], 1)},
                                                {CPatternId(kCodes[0], 1), CPatternId(kCodes[1], 0)}};
  EXPECT_EQ(pairs, expected);
  // A grapheme without a list pairs with every variant (all languages).
  pairs.clear();
  holder.CollectCompatiblePairs(kCodes[2], kCodes[1], pairs);
  EXPECT_EQ(pairs.size(), 2u);
}

TEST(GraphemeStyles, EqualNamesShareOneMessage) {
  CWritingStyleList list;
  const Corv::i32 a = list.Add(Language("English"), Corv::CUnicodeString(u"Cursive"));
  const Corv::i32 b = list.Add(Language("Russian"), Corv::CUnicodeString(u"Print"));
  const Corv::i32 c = list.Add(Language("German"), Corv::CUnicodeString(u"Cursive"));
  // The Name pointers are compared, so equal text has to lead to the same message object, even
  // across languages.
  EXPECT_EQ(list[a].Name, list[c].Name);
  EXPECT_NE(list[a].Name, list[b].Name);
  EXPECT_EQ(list[b].Name->Text(), Corv::CUnicodeString(u"Print"));
}

TEST(GraphemeStyles, StyleListsRoundTrip) {
  CGraphemeStylesHolder holder;
  holder.SetStyleList(kCodes[1], {StyleOf({"English"}, 3), StyleOf({"Russian", "German"}, -1)});
  Corv::CMemoryFile file;
  {
    Corv::CArchive archive(file, Corv::CArchive::Store);
    // Loading expects a count of writing styles at the front, which Serialize does not write when
    // storing. Without this zero the loader would take the bytes of the style lists for that
    // count.
    archive.WriteValue<Corv::i32>(0); // no writing styles: stored by hand
    holder.Serialize(archive);
  }
  // Storing left the position at the end of the file, and loading reads from the current position.
  file.SeekToBegin();
  CGraphemeStylesHolder loaded;
  Corv::CArchive archive(file, Corv::CArchive::Load);
  loaded.Serialize(archive);
  ASSERT_NE(loaded.GetStyleList(kCodes[1]), nullptr);
  // A grapheme stored without a list must come back without one, not with an explicit copy of the
  // default.
  EXPECT_EQ(loaded.GetStyleList(kCodes[0]), nullptr);
  const CGraphemeStyle& second = loaded.GetStyle(CPatternId(kCodes[1], 1));
  EXPECT_EQ(second.Languages.GetCount(), 2);
  EXPECT_TRUE(second.Languages.Has(Language("German")));
  EXPECT_EQ(second.StyleInfo.StyleIndex, -1);
  EXPECT_EQ(loaded.GetStyle(CPatternId(kCodes[1], 0)).StyleInfo.StyleIndex, 3);
}

} // namespace
