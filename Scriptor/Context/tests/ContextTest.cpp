#include "Scriptor/Context/Context.h"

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
