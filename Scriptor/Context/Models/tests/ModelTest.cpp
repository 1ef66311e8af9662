/*
 * Tests the base model through a small derived class whose tags and character sets the test
 * supplies. A model is built on a field context, InitializeChecked verifies its tags and completes
 * its sets, and the quick test then reads variants with those sets. Punctuation strings, length
 * scores, request processors and fragments are tried separately. Serial numbers come from a
 * counter shared by the models, and the morphology holder is reference-counted, so the tests that
 * depend on them reset or release them. Misuse is expected to raise an internal error with a given
 * number.
 */
#include "Scriptor/Context/Models/LengthTables.h"
#include "Scriptor/Context/Models/Model.h"
#include "Scriptor/Context/Models/PunctuationCheck.h"

#include "support/CandidateFixtures.h"
#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/MorphologyDoubles.h"
#include "Shared/RecTools/WordaneMorphologyHolder.h"

#include "Shared/RecTools/InitializerList.h"

#include "glyphbase/Glyphbase.h"

#include <gtest/gtest.h>

namespace {

using Glyphbase::SymbolCarry;
using Glyphbase::SymbolNewLine;
using Glyphbase::SymbolUnknown;
using Languages::GetId;

constexpr const char* kModel = "Context\\Models\\MODEL";

// A model of one class whose sets the test gives; with a base tag it stands
// for a model derived from another model class.
class CTestModel : public CModel {
public:
  // claimed lets a test add a last tag that differs from the one ClassTag() returns, to provoke
  // the tag errors; without it the last tag is own.
  CTestModel(CContext& context, ITextLanguageItem* item, Corv::u32 alphabet, const CModelTag& own,
             const CModelTag* base = nullptr, const CModelTag* claimed = nullptr)
      : CModel(&context, item, alphabet), own_(own) {
    // The base tag goes in before the class's own, because the last tag has to name the class
    // itself. own_ is already bound here, so a ClassTag() call from the base class reaches this
    // override.
    if (base != nullptr) AddTag(*base);
    AddTag(claimed != nullptr ? *claimed : own);
  }
  const CModelTag& ClassTag() const override { return own_; }
  Corv::i32 GetLengthWeight(Corv::i32 length) const override { return length; }

  // Writes the base class's sets directly, so it belongs before InitializeChecked, which filters
  // and completes them.
  void SetSets(std::u16string_view leading, std::u16string_view body, std::u16string_view trailing,
               std::u16string_view inner = {}) {
    leading_ = Corv::CUnicodeSet(leading);
    body_ = Corv::CUnicodeSet(body);
    trailing_ = Corv::CUnicodeSet(trailing);
    inner_ = Corv::CUnicodeSet(inner);
  }

  void RequireInner() { requireInner_ = 1; }
  void UseSequences(const CPunctuationSet* leading, const CPunctuationSet* trailing) {
    SetSequenceSets(leading, trailing);
  }

private:
  // A reference, so the tag has to outlive the model.
  const CModelTag& own_;
};

using Support::CTestCandidates;
using Support::Spelled;

class ModelTest : public ::testing::Test {
protected:
  Support::CGraphemeTablesScope tables_;
  Support::CFieldContextBuilder builder_{GetId("English")};
};

// The counter lives outside the models and goes on from one to the next, so the values 0 and 1 can
// be relied on only after the reset.
TEST_F(ModelTest, SerialsCountFromZeroAfterAReset) {
  const auto context = builder_.Build();
  CModel::ResetSerialCounter();
  CTestModel first(*context, nullptr, 0, WordModelTag);
  CTestModel second(*context, nullptr, 0, NumberModelTag);
  EXPECT_EQ(first.Serial(), 0u);
  EXPECT_EQ(second.Serial(), 1u);
}

// The second model built before the session has a serial above 0, so the later 0 shows that the
// session start reset the counter. Deinitialization and unregistering undo the two set-up calls in
// reverse order.
TEST_F(ModelTest, SessionStartResetsTheSerials) {
  const auto context = builder_.Build();
  CTestModel before(*context, nullptr, 0, WordModelTag);
  CTestModel another(*context, nullptr, 0, WordModelTag);
  RegisterModelSerials();
  SessionInitializers.DoInitialization();
  CTestModel first(*context, nullptr, 0, WordModelTag);
  SessionInitializers.DoDeinitialization();
  UnregisterModelSerials();
  EXPECT_GT(another.Serial(), 0u);
  EXPECT_EQ(first.Serial(), 0u);
}

// ALPHABET_OF_ITEM derives 1 from the 0x4 flag. An explicit alphabet must agree with the item, so
// 0 for the same item raises the error; without an item the language is 0.
TEST_F(ModelTest, LanguageItemGivesAlphabetAndLanguage) {
  ScriptorHost::CHostLanguageItem& russian = builder_.AddLanguage(0x1 | 0x4, GetId("Russian"));
  const auto context = builder_.Build();
  CTestModel ofItem(*context, &russian, CModel::ALPHABET_OF_ITEM, WordModelTag);
  EXPECT_EQ(ofItem.Alphabet(), 1u);
  EXPECT_EQ(ofItem.Language(), GetId("Russian"));
  CTestModel without(*context, nullptr, 0, NumberModelTag);
  EXPECT_EQ(without.Language(), 0);
  Support::ExpectInternalError([&] { CTestModel wrong(*context, &russian, 0, WordModelTag); }, kModel, 116);
}

TEST_F(ModelTest, TagsTellTheClassAndItsBase) {
  const auto context = builder_.Build();
  CTestModel english(*context, nullptr, 0, EnglishWordModelTag, &WordModelTag);
  EXPECT_TRUE(english.HasTag(WordModelTag));
  EXPECT_TRUE(english.HasTag(EnglishWordModelTag));
  EXPECT_FALSE(english.HasTag(RomanicWordModelTag));
  EXPECT_TRUE(english.InitializeChecked());
  EXPECT_EQ(GetModelWordType(english), 0);

  struct Case {
    const CModelTag* own;
    const CModelTag* base;
    const CModelTag* claimed;
    int line;
  } errors[] = {
      // The last tag names another class.
      {&WordModelTag, nullptr, &NumberModelTag, 147},
      {&EnglishWordModelTag, &WordModelTag, &RomanicWordModelTag, 147},
      // The base tag is the model's own class.
      {&WordModelTag, &WordModelTag, nullptr, 136},
  };
  for (const Case& c : errors)
    Support::ExpectInternalError(
        [&] {
          // Construction and initialization both run inside the callable, so the check sees the
          // error at whichever step it is raised.
          CTestModel model(*context, nullptr, 0, *c.own, c.base, c.claimed);
          model.InitializeChecked();
        },
        kModel, c.line);
  Support::ExpectInternalError([&] { english.AddTag(NumberModelTag); }, kModel, 138);
}

// When a model has both tags, the derived one decides: with the word tag as base a par word gives
// 9 and not the 0 of a word, and inner digits give 6 and not 7.
TEST_F(ModelTest, WordTypeFollowsTheWritersOrder) {
  const auto context = builder_.Build();
  struct Case {
    const CModelTag* base;
    const CModelTag* own;
    int type;
  } cases[] = {
      {&WordModelTag, &ParWordModelTag, 9},        {nullptr, &NumberModelTag, 4},
      {&MixedWordModelTag, &LangDigitWordModelTag, 6}, {&MixedWithDigitsModelTag, &InnerDigitsModelTag, 6},
      {nullptr, &MixedWithDigitsModelTag, 7},      {nullptr, &PunctStringModelTag, 14},
      {nullptr, &EmergencyModelTag, 17},           {&MixedWordModelTag, &DualLangWordModelTag, 2},
  };
  for (const Case& c : cases) {
    CTestModel model(*context, nullptr, 0, *c.own, c.base);
    EXPECT_EQ(GetModelWordType(model), c.type) << c.own->Name();
  }
}

// Leading "(x" loses 'x', which set 1 of the text language removes, and gains the unknown symbol;
// trailing ")" gains the unknown symbol and the line break. The body drops 'x' and the carry,
// keeps '-' and gains the filled block.
TEST_F(ModelTest, InitializePreparesTheSets) {
  builder_.TextLanguage().SetCharacterSet(1, Corv::CUnicodeSet(u"x"));
  const auto context = builder_.Build();
  CTestModel model(*context, nullptr, 0, WordModelTag);
  const std::u16string unknown(1, SymbolUnknown), carry(1, SymbolCarry);
  model.SetSets(u"(x", u"abx" + unknown + carry + u"-", u")", u"-");
  ASSERT_TRUE(model.InitializeChecked());
  const Corv::CUnicodeSet& leading = model.GetCharacterSet(CModel::SET_LEADING);
  const Corv::CUnicodeSet& body = model.GetCharacterSet(CModel::SET_BODY);
  const Corv::CUnicodeSet& trailing = model.GetCharacterSet(CModel::SET_TRAILING);
  // The removed characters leave every set; "UNKNOWN" joins the non-empty
  // punctuation sets; "NewLine" ends every word.
  EXPECT_EQ(leading, Corv::CUnicodeSet(u"(" + unknown));
  EXPECT_EQ(trailing, Corv::CUnicodeSet(u")" + unknown + std::u16string(1, SymbolNewLine)));
  EXPECT_TRUE(body.Has(u'\u2588'));
  EXPECT_TRUE(body.Has(u'-'));
  EXPECT_FALSE(body.Has(u'x'));
  // Without a request processor no line break stands inside a body.
  EXPECT_FALSE(body.Has(SymbolCarry));
  EXPECT_FALSE(body.Has(SymbolNewLine));
  EXPECT_TRUE(model.ExtraSet().Has(u'\u2588'));
  Support::ExpectInternalError([&] { model.GetCharacterSet(3); }, kModel, 411);
}

TEST_F(ModelTest, QuickTestReadsLeadingBodyAndTrailingRuns) {
  const auto context = builder_.Build();
  CTestModel model(*context, nullptr, 0, WordModelTag);
  model.SetSets(u"(", u"ab-", u")", u"-");
  ASSERT_TRUE(model.InitializeChecked());
  const std::u16string newLine(1, SymbolNewLine);
  CVariantFlags cannotWin;
  cannotWin.Set(VariantFlags::CannotWin, 1);
  // The runs are read in one direction: once the body has begun, a leading character cannot
  // return. One fitting candidate is normally enough, but a possible line break before the end
  // refuses the variant even though the same position can also be 'b'. A variant without positions
  // is accepted.
  struct Case {
    std::vector<std::u16string> positions;
    CVariantFlags flags;
    bool accepted;
  } cases[] = {
      {{u"(", u"a", u"b", u")"}, {}, true},
      {{u"(", u"a(", u"b"}, {}, true},  // one candidate of a position is enough
      {{u"a", u"(", u"b"}, {}, false},  // a leading character after the body
      {{u"a", u"b", newLine}, {}, true}, // a line break ends the field
      {{u"a", u"b" + newLine, u"b"}, {}, false}, // but not the word
      {{u"a", u"b"}, cannotWin, false}, // needs a dictionary that cannot be used
      {{}, {}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(model.AcceptsVariant(CTestCandidates{c.positions, c.flags}), c.accepted);

  // From here on a variant needs an inner character, so "ab" is refused and "a-b" passes with the
  // same sets.
  model.RequireInner();
  EXPECT_FALSE(model.AcceptsVariant(CTestCandidates{{u"a", u"b"}, {}}));
  EXPECT_TRUE(model.AcceptsVariant(CTestCandidates{{u"a", u"-", u"b"}, {}}));
}

TEST_F(ModelTest, PunctuationIsCheckedAgainstTheSequenceSets) {
  const auto context = builder_.Build();
  CTestModel model(*context, nullptr, 0, WordModelTag);
  CPunctuationSet leading, trailing;
  for (const char16_t* s : {u"(", u"...."}) leading.Add(s);
  for (const char16_t* s : {u")", u"%)"}) trailing.Add(s);
  // Without sequence sets everything passes.
  EXPECT_TRUE(PunctuationCheck::IsLeadingValid(model, Spelled(u"!!a"), 2));
  model.UseSequences(&leading, &trailing);
  const std::u16string newLine(1, SymbolNewLine);
  struct Case {
    std::u16string text;
    // Body limits, end excluded: the leading string lies before begin and the trailing one starts
    // at end, so "(12%)" with 1 and 3 is split into "(", "12" and "%)". An empty string on either
    // side is valid.
    int begin, end;
    bool leadingValid, trailingValid;
  } cases[] = {
      {u"(12%)", 1, 3, true, true},
      {u"....a", 4, 5, true, true},   // four dots only through the table
      {u"-----a", 5, 6, true, true},  // five of one filler need no entry
      {u"----a", 4, 5, false, true},
      {u"a.....", 0, 1, true, false}, // a trailing filler run needs six
      {u"a......", 0, 1, true, true},
      {u"a)" + newLine, 0, 1, true, true}, // a final line break is left out
      {u"!a!", 1, 2, false, false},
  };
  for (const Case& c : cases) {
    const CTestCandidates variant = Spelled(c.text);
    EXPECT_EQ(PunctuationCheck::IsLeadingValid(model, variant, c.begin), c.leadingValid) << c.begin;
    EXPECT_EQ(PunctuationCheck::IsTrailingValid(model, variant, c.end), c.trailingValid) << c.end;
  }
  // A dictionary abbreviation keeps its dot out of the trailing string.
  CVariantFlags abbreviation;
  // With both flags the dot at 2 belongs to the word and leaves ")", which is stored; without them
  // the string is ".)", which is not. A flagged word with no dot after its body raises an error.
  abbreviation.Set(VariantFlags::DictionaryMark, 1);
  abbreviation.Set(VariantFlags::AbbreviationMark, 1);
  EXPECT_TRUE(PunctuationCheck::IsTrailingValid(model, Spelled(u"ab.)", abbreviation), 2));
  EXPECT_FALSE(PunctuationCheck::IsTrailingValid(model, Spelled(u"ab.)"), 2));
  Support::ExpectInternalError([&] { PunctuationCheck::IsTrailingValid(model, Spelled(u"ab)", abbreviation), 2); },
                               kModel, 1448);
}

TEST_F(ModelTest, LengthScoreBlendsTheModelsWeightWithTheGeneralTable) {
  const auto context = builder_.Build();
  CTestModel model(*context, nullptr, 0, WordModelTag); // weight = length
  for (const Corv::i32 length : {1, 4, 12}) {
    EXPECT_EQ(model.GetLengthScore(length, 0), length);
    EXPECT_EQ(model.GetLengthScore(length, 100), GeneralLengthWeight(length));
  }
  // G(4) = 51: 4 + round(47 x 30 / 100) = 4 + 14.
  EXPECT_EQ(model.GetLengthScore(4, 30), 18);
}

// Parts are what lies between inner characters within the range: "ab-c" has 2 and 1 and gives 1,
// "a--b" has an empty part in the middle and gives 0, and "(abc-de)" over 1 to 7 gives the smaller
// of 3 and 2. An empty range raises an error.
TEST_F(ModelTest, ShortestPartCountsEmptyParts) {
  const Corv::CUnicodeSet inner(u"-");
  struct Case {
    std::u16string_view text;
    int begin, end, shortest;
  } cases[] = {
      {u"abcd", 0, 4, 4}, {u"ab-c", 0, 4, 1}, {u"a--b", 0, 4, 0}, {u"(abc-de)", 1, 7, 2}, {u"-ab", 1, 3, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PunctuationCheck::ShortestPart(Spelled(c.text), c.begin, c.end, inner), c.shortest) << c.text.size();
  Support::ExpectInternalError([&] { PunctuationCheck::ShortestPart(Spelled(u"ab"), 1, 1, inner); }, kModel, 1478);
}

// The line break is added even to an empty trailing set, whereas the unknown symbol and the inner
// '-' leave empty sets empty.
TEST_F(ModelTest, EmptySetsStayEmpty) {
  const auto context = builder_.Build();
  CTestModel model(*context, nullptr, 0, PunctStringModelTag);
  model.SetSets({}, {}, {}, u"-");
  ASSERT_TRUE(model.InitializeChecked());
  EXPECT_TRUE(model.GetCharacterSet(CModel::SET_LEADING).IsEmpty());
  EXPECT_TRUE(model.GetCharacterSet(CModel::SET_BODY).IsEmpty());
  EXPECT_EQ(model.GetCharacterSet(CModel::SET_TRAILING), Corv::CUnicodeSet(std::u16string(1, SymbolNewLine)));
}

// One item fails a word model and passes an expression model, so the item's flag alone does not
// settle it; the model's tag counts as well.
TEST_F(ModelTest, DictionaryOnlyItemFailsWithoutRequestProcessor) {
  ScriptorHost::CHostLanguageItem& dictionaryOnly = builder_.AddLanguage(0x1 | 0x2, GetId("English"));
  const auto context = builder_.Build();
  CTestModel word(*context, &dictionaryOnly, 0, WordModelTag);
  EXPECT_FALSE(word.InitializeChecked());
  EXPECT_TRUE(word.IsDictionaryOnly());
  // An expression model of the same item is never dictionary only.
  CTestModel expression(*context, &dictionaryOnly, 0, RegExpModelTag);
  EXPECT_TRUE(expression.InitializeChecked());
  EXPECT_FALSE(expression.IsDictionaryOnly());
}

TEST_F(ModelTest, RequestProcessorsOfTheModel) {
  Support::CScriptedMorphology engine;
  // Paired with the Release at the end. The inner block destroys the models first, so their
  // request processors are gone before the holder is released.
  CWordaneMorphologyHolder::AddRef();
  ScriptorHost::CHostLanguageItem& english = builder_.AddLanguage(0x1, GetId("English"));
  ScriptorHost::CHostLanguageItem& russian = builder_.AddLanguage(0x1, GetId("Russian"));
  // English gets a standard dictionary and Russian only a user one, which is why the two-language
  // request below fails.
  english.AddDictionary(new ScriptorHost::CHostStandardDictionary(1, 100, GetId("English")));
  russian.AddDictionary(new ScriptorHost::CHostUserDictionary(2, 100, u"Names"));
  const auto context = builder_.Build();
  ITextLanguageItem* items[] = {&english, &russian};
  {
    CTestModel monolingual(*context, &english, 0, WordModelTag);
    Support::ExpectInternalError([&] { monolingual.GetDictionaryRequestProcessor(); }, kModel, 234);
    EXPECT_TRUE(monolingual.CreateDictionaryRequestProcessor(items, 1, 0));
    EXPECT_TRUE(monolingual.HasRequestProcessor());
    EXPECT_TRUE(monolingual.GetDictionaryRequestProcessor().IsSimpleRequestAllowed());
    // A model takes one processor: asking again is an error, with a different number for the
    // one-language and the two-language form.
    Support::ExpectInternalError([&] { monolingual.CreateDictionaryRequestProcessor(items, 1, 0); }, kModel, 311);
    Support::ExpectInternalError([&] { monolingual.CreateDictionaryRequestProcessor(items, 2, 0); }, kModel, 318);
    // The second language has a user dictionary only: no bilingual processor.
    CTestModel bilingual(*context, &english, 0, WordModelTag);
    EXPECT_FALSE(bilingual.CreateDictionaryRequestProcessor(items, 2, 0));
    EXPECT_FALSE(bilingual.HasRequestProcessor());
    CTestModel mixed(*context, &english, 0, WordModelTag);
    EXPECT_TRUE(mixed.CreateMixedDictionaryRequestProcessor());
    EXPECT_FALSE(mixed.GetDictionaryRequestProcessor().IsSimpleRequestAllowed());
  }
  CWordaneMorphologyHolder::Release();
}

// Having no dictionary is an ordinary outcome and gives false, while a language count of 3 is
// misuse and raises an error. UsesMixedRequest is true after the failed attempt, so it records the
// request and not its success.
TEST_F(ModelTest, NoDictionaryWithoutRequestProcessor) {
  ScriptorHost::CHostLanguageItem& english = builder_.AddLanguage(0x1, GetId("English"));
  const auto context = builder_.Build();
  CTestModel model(*context, &english, 0, WordModelTag);
  EXPECT_FALSE(model.CreateDictionaryRequestProcessor(nullptr, 1, 0));
  EXPECT_FALSE(model.CreateMixedDictionaryRequestProcessor());
  EXPECT_TRUE(model.UsesMixedRequest());
  Support::ExpectInternalError([&] { model.CreateDictionaryRequestProcessor(nullptr, 3, 0); }, kModel, 338);
  CContextFragment fragment(0, 3, {.ReferenceSize = 20});
  // The model keeps the address and not a copy, so the fragment has to live until Clear drops it.
  model.Reset(&fragment);
  EXPECT_EQ(model.Fragment(), &fragment);
  EXPECT_FALSE(model.CanUseDictionary());
  EXPECT_EQ(model.GetWeightPercent(4, 0), 0);
  model.Clear();
  EXPECT_EQ(model.Fragment(), nullptr);
}

// With an item, the item's own flag counts, even if the field has a natural item elsewhere.
// Without one, the items of the model's alphabet count: alphabet 0 has only the plain English,
// alphabet 1 the natural Russian.
TEST_F(ModelTest, DescriptionFlagComesFromTheItemOrTheField) {
  ScriptorHost::CHostLanguageItem& plain = builder_.AddLanguage(0x0, GetId("English"));
  builder_.AddLanguage(0x1 | 0x4, GetId("Russian"));
  const auto context = builder_.Build();
  EXPECT_FALSE(CTestModel(*context, &plain, 0, WordModelTag).IsDescriptionFlagSet());
  EXPECT_FALSE(CTestModel(*context, nullptr, 0, NumberModelTag).IsDescriptionFlagSet());
  EXPECT_TRUE(CTestModel(*context, nullptr, 1, NumberModelTag).IsDescriptionFlagSet());
}

TEST_F(ModelTest, PunctuationComesFromTheFieldAndCompatibleItems) {
  // Set numbers differ between the two owners: in the text language 2 is leading and 3 trailing,
  // in an item 1 is leading and 2 trailing.
  builder_.TextLanguage().SetCharacterSet(2, Corv::CUnicodeSet(u"<"));
  builder_.TextLanguage().SetCharacterSet(3, Corv::CUnicodeSet(u">"));
  ScriptorHost::CHostLanguageItem& plain = builder_.AddLanguage(0x0, GetId("English"));
  ScriptorHost::CHostLanguageItem& natural = builder_.AddLanguage(0x1, GetId("French"));
  plain.SetCharacterSet(1, Corv::CUnicodeSet(u"["));
  plain.SetCharacterSet(2, Corv::CUnicodeSet(u"]"));
  natural.SetCharacterSet(1, Corv::CUnicodeSet(u"("));
  natural.SetCharacterSet(2, Corv::CUnicodeSet(u")"));
  const auto context = builder_.Build();
  struct Case {
    ITextLanguageItem* item;
    std::u16string_view leading, trailing;
  } cases[] = {
      {&plain, u"<[", u">]"},    // a plain item takes only itself
      {&natural, u"<(", u">)"},  // a natural item takes the natural ones
      {nullptr, u"<(", u">)"},
  };
  for (const Case& c : cases) {
    CTestModel model(*context, c.item, 0, WordModelTag);
    // Called without InitializeChecked, so the sets hold just the collected characters, with no
    // unknown symbol or line break added; a second call on the same model raises an error.
    model.SetupPunctuation();
    EXPECT_EQ(model.GetCharacterSet(CModel::SET_LEADING), Corv::CUnicodeSet(c.leading));
    EXPECT_EQ(model.GetCharacterSet(CModel::SET_TRAILING), Corv::CUnicodeSet(c.trailing));
    EXPECT_EQ(model.LeadingSequences(), &context->LeadingPunctuation());
    EXPECT_EQ(model.TrailingSequences(), &context->TrailingPunctuation());
    Support::ExpectInternalError([&] { model.SetupPunctuation(); }, kModel, 282);
  }
}

} // namespace
