/*
 * Checks how models that join two languages, or a language and digits, are set up and how they
 * read candidate positions. A shared builder collects language items, Build turns them into a
 * field context, and models are constructed on that context and initialized before their character
 * sets are read. Wrong items are expected to raise an internal error, while a setup that lacks
 * letters or a request processor makes InitializeChecked return false. The later tests run the
 * split search and the sure-letter test on hand-made candidates.
 */
#include "Scriptor/Context/Models/DualLangWordModel.h"
#include "Scriptor/Context/Models/InnerDigitsModel.h"
#include "Scriptor/Context/Models/LangDigitWordModel.h"
#include "Scriptor/Context/Models/MixedUnmodelWord.h"
#include "Scriptor/Context/Models/MixedWithDigitsModel.h"

#include "support/CandidateFixtures.h"
#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"

#include "glyphbase/Glyphbase.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

using Glyphbase::SymbolCarry;
using Glyphbase::SymbolUnknown;
using Languages::GetId;

constexpr Corv::u32 NATURAL = 0x1, SECOND_ALPHABET = 0x4;

class MixedModelSetupTest : public ::testing::Test {
protected:
  // A field of a natural English item ("ab") and a natural Russian one.
  struct CTwoLanguages {
    ScriptorHost::CHostLanguageItem* English;
    ScriptorHost::CHostLanguageItem* Russian;
    // Models get this context as a raw pointer and share no ownership, so keep the struct alive
    // while they are in use.
    std::unique_ptr<CContext> Context;
  };
  CTwoLanguages TwoLanguages() {
    CTwoLanguages field;
    field.English = &builder_.AddLanguage(NATURAL, GetId("English"), u"ab");
    field.Russian = &builder_.AddLanguage(NATURAL, GetId("Russian"), u"\u0430\u0431\u0432\u0433");
    field.Context = builder_.Build();
    return field;
  }

  // Declared before builder_, so the tables are set up first and torn down last.
  Support::CGraphemeTablesScope tables_;
  Support::CFieldContextBuilder builder_{GetId("English")};
};

// English is of alphabet 0 and Greek, through SECOND_ALPHABET, of alphabet 1. The two-item models
// refuse the unequal pair, and the models that join one item with digits refuse the Greek item
// alone.
TEST_F(MixedModelSetupTest, ItemsMustShareTheAlphabet) {
  ScriptorHost::CHostLanguageItem& english = builder_.AddLanguage(NATURAL, GetId("English"));
  ScriptorHost::CHostLanguageItem& greek = builder_.AddLanguage(NATURAL | SECOND_ALPHABET, GetId("Greek"));
  const auto context = builder_.Build();
  struct Case {
    // Construction itself raises the error, so it is wrapped in a callable that the check runs.
    std::function<void()> make;
    const char* source;
    int line;
  } cases[] = {
      {[&] { CDualLangWordModel m(context.get(), &english, &greek); }, "Context\\Models\\MIXED", 132},
      {[&] { CLangDigitWordModel m(context.get(), &greek); }, "Context\\Models\\MIXED", 231},
      {[&] { CMixedWithDigitsModel m(context.get(), &english, &greek); }, "Context\\Models\\MIXDIG", 20},
      {[&] { CInnerDigitsModel m(context.get(), &greek); }, "Context\\Models\\MIXDIG", 241},
  };
  for (const Case& c : cases) Support::ExpectInternalError(c.make, c.source, c.line);
}

TEST_F(MixedModelSetupTest, DualLanguagePartsAreTheItemsLettersAndShareTheRest) {
  const CTwoLanguages field = TwoLanguages();
  CDualLangWordModel dual(field.Context.get(), field.English, field.Russian);
  ASSERT_TRUE(dual.InitializeChecked());
  EXPECT_TRUE(dual.RequiresInner());
  // The Russian side gives the language; Latin letters stay on their side.
  EXPECT_EQ(dual.Language(), GetId("Russian"));
  EXPECT_TRUE(dual.PartSet(0).Has(u'a') && !dual.PartSet(0).Has(u'\u0430'));
  EXPECT_TRUE(dual.PartSet(1).Has(u'\u0430') && !dual.PartSet(1).Has(u'a'));
  for (int part = 0; part < 2; ++part) {
    EXPECT_TRUE(dual.PartSet(part).Has(u'-') && dual.PartSet(part).Has(SymbolUnknown));
    EXPECT_TRUE(dual.PartSet(part).Has(u'\u2588'));
  }
  EXPECT_TRUE(dual.InnerSet().Has(u'+'));
  EXPECT_FALSE(dual.GetCharacterSet(CModel::SET_BODY).Has(SymbolCarry));
  // Only a natural Russian item has endings: 44, each also upper case.
  EXPECT_TRUE(dual.Endings(0).empty());
  const std::vector<Corv::CUnicodeString>& endings = dual.Endings(1);
  EXPECT_EQ(endings.size(), 88u);
  EXPECT_TRUE(std::is_sorted(endings.begin(), endings.end()));
  // The search halves the list, so the order tested just above is its precondition; a lower-case
  // ending and its upper-case twin are both looked up.
  EXPECT_TRUE(std::binary_search(endings.begin(), endings.end(), Corv::CUnicodeString(u"\u043D\u044B\u0445")));
  EXPECT_TRUE(std::binary_search(endings.begin(), endings.end(), Corv::CUnicodeString(u"\u041D\u042B\u0425")));
}

TEST_F(MixedModelSetupTest, LanguageDigitPartsAreLettersAndNumbers) {
  ScriptorHost::CHostLanguageItem& english = builder_.AddLanguage(NATURAL, GetId("English"), u"ab");
  const auto context = builder_.Build();
  CLangDigitWordModel model(context.get(), &english);
  ASSERT_TRUE(model.InitializeChecked());
  EXPECT_TRUE(model.PartSet(0).Has(u'a') && !model.PartSet(0).Has(u'7'));
  EXPECT_TRUE(model.PartSet(1).Has(u'7') && model.PartSet(1).Has(u'%') && !model.PartSet(1).Has(u'a'));
  EXPECT_TRUE(model.InnerSet().Has(u'.') && model.InnerSet().Has(u'\'') && model.InnerSet().Has(u'/'));
  EXPECT_TRUE(model.CountsForLineLanguage());
}

TEST_F(MixedModelSetupTest, MixedWithDigitsKeepsDigitsApartFromTheParts) {
  const CTwoLanguages field = TwoLanguages();
  CMixedWithDigitsModel model(field.Context.get(), field.English, field.Russian);
  ASSERT_TRUE(model.InitializeChecked());
  EXPECT_EQ(model.Language(), GetId("Russian"));
  EXPECT_TRUE(model.DigitSet().Has(u'5') && model.DigitSet().Has(u'\u2588'));
  // SymbolUnknown can stand in a language part but not among the digits, although both sets differ
  // from it in taking their own kind of characters.
  EXPECT_FALSE(model.DigitSet().Has(SymbolUnknown) || model.DigitSet().Has(u'a'));
  EXPECT_TRUE(model.PartSet(0).Has(u'a') && model.PartSet(0).Has(u'-') && model.PartSet(0).Has(SymbolUnknown));
  EXPECT_FALSE(model.PartSet(0).Has(u'5') || model.PartSet(0).Has(u'\u0430'));
  EXPECT_EQ(model.PartLanguage(1), GetId("Russian"));
  EXPECT_TRUE(model.IsDescriptionFlagSet());

  CInnerDigitsModel inner(field.Context.get(), field.English);
  ASSERT_TRUE(inner.InitializeChecked());
  EXPECT_EQ(inner.Language(), GetId("English"));
  EXPECT_TRUE(inner.CountsForLineLanguage());
}

// Both items are of alphabet 0, so the pair itself is acceptable; the error comes from asking for
// the flag while one item is not natural. The expected number is 81 when that item is the first
// and 82 when it is the second, so swapping the arguments shows that both are asked.
TEST_F(MixedModelSetupTest, MixedWithDigitsAsksBothItemsForTheLanguageFlag) {
  ScriptorHost::CHostLanguageItem& english = builder_.AddLanguage(NATURAL, GetId("English"), u"ab");
  ScriptorHost::CHostLanguageItem& codes = builder_.AddLanguage(0, GetId("Russian"), u"\u0430");
  const auto context = builder_.Build();
  Support::ExpectInternalError([&] { CMixedWithDigitsModel(context.get(), &codes, &english).IsDescriptionFlagSet(); },
                               "Context\\Models\\MIXDIG", 81);
  Support::ExpectInternalError([&] { CMixedWithDigitsModel(context.get(), &english, &codes).IsDescriptionFlagSet(); },
                               "Context\\Models\\MIXDIG", 82);
}

// UsesMixedRequest tells how far initialization got: without letters it stops before asking for
// the mixed processor, with letters it asks, fails, and still keeps the body it has filled.
TEST_F(MixedModelSetupTest, MixedUnmodelWordNeedsLettersAndTheMixedRequest) {
  builder_.AddLanguage(NATURAL | SECOND_ALPHABET, GetId("Russian"), u"\u0430");
  const auto context = builder_.Build();
  // No item of alphabet 0: no letters.
  CMixedUnmodelWord none(context.get(), 0);
  EXPECT_FALSE(none.InitializeChecked());
  EXPECT_FALSE(none.UsesMixedRequest());
  // Letters, but the mixed request processor cannot be made here.
  CMixedUnmodelWord russian(context.get(), 1);
  EXPECT_FALSE(russian.InitializeChecked());
  EXPECT_TRUE(russian.UsesMixedRequest());
  EXPECT_TRUE(russian.GetCharacterSet(CModel::SET_BODY).Has(u'\u0430'));
  EXPECT_TRUE(russian.GetCharacterSet(CModel::SET_BODY).Has(u'&'));
}

} // namespace

namespace {

using Support::Positions;

// Separators are given by index from 0: in the first case the dashes stand at 2 and 5, the digits
// at 3 and 4, and parts 0 and 1 take the outer segments. With the languages swapped the indexes
// stay and the part numbers become 1 and 0. No split comes from a single dash, from two dashes
// with nothing between them or from letters between them.
TEST_F(MixedModelSetupTest, DigitsBetweenTwoSeparatorsSplitTheLanguages) {
  const CTwoLanguages field = TwoLanguages();
  CMixedWithDigitsModel model(field.Context.get(), field.English, field.Russian);
  ASSERT_TRUE(model.InitializeChecked());
  using CSplit = CMixedWithDigitsModel::CSplit;
  struct Case {
    // A string that starts with '[' lists the candidates of one position. In the last two cases
    // this puts dashes at 2, 4 and 6 with single positions 3 and 5 between them: when only 5 can
    // be a digit the split is 4 and 6, and when both can, the earlier pair 2 and 4 is chosen.
    const char* name;
    Support::CTestCandidates positions;
    std::optional<CSplit> split;
  } cases[] = {
      {"latin first", Positions({u"ab-12-\u0432\u0433"}), CSplit{0, 1, 2, 5}},
      // (0, 1) fails, so (1, 0) is tried.
      {"cyrillic first", Positions({u"\u0432\u0433-12-ab"}), CSplit{1, 0, 2, 5}},
      {"one separator", Positions({u"ab-12\u0432"}), std::nullopt},
      {"separators too close", Positions({u"ab--\u0432\u0433"}), std::nullopt},
      {"separator first", Positions({u"-ab-1-\u0432"}), std::nullopt},
      {"letters between", Positions({u"ab-ab-\u0432\u0433"}), std::nullopt},
      // Three separators, the first and last segments sure, both inner ones
      // readable on either side: the first made only of digits is taken.
      {"first digit segment", Positions({u"ab-", u"[ab\u0432", u"-", u"[2a\u0432", u"-\u0432\u0433"}), CSplit{0, 1, 4, 6}},
      {"earlier digit segment", Positions({u"ab-", u"[1a\u0432", u"-", u"[2a\u0432", u"-\u0432\u0433"}),
       CSplit{0, 1, 2, 4}},
  };
  for (const Case& c : cases) {
    const std::optional<CSplit> split = model.FindSplit(c.positions, 0, static_cast<int>(c.positions.Positions.size()));
    // Stops the test on a mismatch, since the comparisons below dereference both optionals.
    ASSERT_EQ(split.has_value(), c.split.has_value()) << c.name;
    if (!split) continue;
    EXPECT_EQ(split->First, c.split->First) << c.name;
    EXPECT_EQ(split->Second, c.split->Second) << c.name;
    EXPECT_EQ(split->Separator, c.split->Separator) << c.name;
    EXPECT_EQ(split->Separator2, c.split->Separator2) << c.name;
  }
}

} // namespace

namespace {

// A position is surely a letter when none of its candidates is anything else: "th" qualifies, "t7"
// does not, because the 7 may be the right reading.
TEST(LangDigitQuickTest, NeedsAPositionThatIsSurelyALetter) {
  EXPECT_TRUE(CLangDigitWordModel::HasSureLetter(Support::CTestCandidates{{u"1", u"0", u"-", u"th"}, {}}));
  EXPECT_FALSE(CLangDigitWordModel::HasSureLetter(Support::CTestCandidates{{u"1", u"0", u"-", u"t7"}, {}}));
  EXPECT_FALSE(CLangDigitWordModel::HasSureLetter(Support::CTestCandidates{{u"1", u"-"}, {}}));
}

} // namespace
