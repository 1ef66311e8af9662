/*
 * Checks how a CContext derives its state from the host's parameters and text language: flags,
 * space mode, default language, natural languages and scripts. The first tests build the context
 * directly from test doubles, the later ones through CFieldContextBuilder, where each AddLanguage
 * call adds one item in order.
 */
#include "Scriptor/Context/Context.h"

#include "support/FieldContextFixtures.h"
#include "support/HostDoubles.h"
#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

namespace {

TEST(ContextTest, ParamsFlagsSetContextFlagsAndSpaceMode) {
  struct Case {
    std::vector<Corv::u32> flags;
    Corv::u32 contextFlags;
    Corv::i32 spaceMode;
  } cases[] = {
      {{}, 0x4, 0},
      {{0x100}, 0x84, 0},
      {{0x0}, 0x4, 0},
      // Spaces wanted, but the field allows no "SPACE" grapheme.
      {{0x2}, 0x14, 1},
      {{0x102, 0xFFFFFFFF}, 0x94, 1},
  };
  // One context serves every case, so each PrepareForParams must also clear what the case before
  // it set: 0x0 after 0x100 has to give 0x4 again.
  Corv::CPtr<Support::CTestRecognizerParams> params(new Support::CTestRecognizerParams);
  CContext context(params->GetTextLanguage().get(), 9);
  context.CreateProcessors();
  for (const Case& c : cases) {
    params->SetFlags(c.flags);
    context.PrepareForParams(params.get());
    EXPECT_EQ(context.Flags(), c.contextFlags);
    EXPECT_EQ(context.SpaceMode(), c.spaceMode);
  }
  EXPECT_EQ(context.Language(), 9);
  EXPECT_EQ(Support::InternalErrorOf([&] { context.PrepareForParams(nullptr); }),
            std::make_pair(std::string("Scriptor/Context/CONTEXT"), 527));
}

// The context takes one reference when it is built and gives it back when the inner scope ends.
TEST(ContextTest, HoldsTheTextLanguageForItsLifetime) {
  Corv::CPtr<Support::CTestTextLanguage> language(new Support::CTestTextLanguage);
  language->SetFlags(0x8);
  long before = language->RefCount();
  {
    CContext context(language.get(), 1);
    EXPECT_EQ(language->RefCount(), before + 1);
    EXPECT_EQ(context.FieldAlphabet(), 1);
  }
  EXPECT_EQ(language->RefCount(), before);
}

} // namespace

namespace {

using Languages::GetId;

// The user's language wins wherever it stands in the list; otherwise the last language is taken.
// An empty list gives the user's language, and so does a list that ends in id 0.
TEST(ContextTest, DefaultLanguagePrefersTheUsersThenTheLast) {
  const Corv::u16 user = Languages::GetUserDefaultLanguage();
  const Corv::u16 russian = GetId("Russian"), french = GetId("French");
  struct Case {
    std::vector<Corv::u16> ids;
    Corv::u16 expected;
  } cases[] = {
      {{}, user},
      {{russian, french}, french},
      {{russian, user, french}, user},
      {{russian, 0}, user},
  };
  for (const Case& c : cases) {
    Support::CFieldContextBuilder builder(GetId("English"));
    for (const Corv::u16 id : c.ids) builder.AddLanguage(1, id);
    EXPECT_EQ(builder.Build()->DefaultLanguage(), c.expected);
  }
}

// Russian with flags 0x1 and 0x4 counts as natural for alphabet 1, while English with 0x2 alone
// does not for alphabet 0. HasNaturalOrNoLanguage is true when one language is natural or the list
// is empty, and false for the plain English field.
TEST(ContextTest, NaturalLanguageIsAskedPerAlphabet) {
  Support::CFieldContextBuilder builder(GetId("English"));
  builder.AddLanguage(0x1 | 0x4, GetId("Russian"));
  builder.AddLanguage(0x2, GetId("English"));
  const auto context = builder.Build();
  EXPECT_FALSE(context->HasNaturalLanguage(0));
  EXPECT_TRUE(context->HasNaturalLanguage(1));
  EXPECT_TRUE(context->HasNaturalOrNoLanguage());
  EXPECT_TRUE(Support::CFieldContextBuilder(GetId("English")).Build()->HasNaturalOrNoLanguage());
  Support::CFieldContextBuilder plain(GetId("English"));
  plain.AddLanguage(0x2, GetId("English"));
  EXPECT_FALSE(plain.Build()->HasNaturalOrNoLanguage());
  EXPECT_EQ(context->GetLanguageCount(), 2);
  EXPECT_EQ(context->GetLanguageItem(1).GetLanguageId(), GetId("English"));
  // With two languages the valid indices are 0 and 1, so 2 is the first one refused.
  EXPECT_EQ(Support::InternalErrorOf([&] { context->GetLanguageItem(2); }).first, "Scriptor/Context/CONTEXT");
}

// An item outside the field must get its own script: the Latin stranger gives 0 although the
// field's only language gives 1.
TEST(ContextTest, ScriptOfAnItemIsCachedOnlyForFieldLanguages) {
  Support::CFieldContextBuilder builder(GetId("Russian"));
  builder.AddLanguage(1, GetId("Russian"), u"абв");
  const auto context = builder.Build();
  EXPECT_EQ(context->GetLanguageScriptOf(context->GetLanguageItem(0)), 1);
  ScriptorHost::CHostLanguageItem stranger(1);
  stranger.SetCharacterSet(0, Corv::CUnicodeSet(u"abc"));
  EXPECT_EQ(context->GetLanguageScriptOf(stranger), 0);
}

} // namespace
