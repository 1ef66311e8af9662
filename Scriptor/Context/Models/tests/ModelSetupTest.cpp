/*
 * Covers the set-up of the word, number, punctuation, unmodel and emergency models, and the checks
 * that judge the body of a variant. A test adds language items with flags and letters to a
 * builder, builds a field context from them, constructs models on it and reads their character
 * sets after InitializeChecked. What a model accepts can thus depend on its item, on the field's
 * other items and on the field's text language. Tags, word types and length weights are compared
 * in one table. The body checks work on candidate strings, one per position, with a half-open
 * range.
 */
#include "Scriptor/Context/Models/DualLangWordModel.h"
#include "Scriptor/Context/Models/EmergencyModel.h"
#include "Scriptor/Context/Models/EnglishWordModel.h"
#include "Scriptor/Context/Models/InnerDigitsModel.h"
#include "Scriptor/Context/Models/LangDigitWordModel.h"
#include "Scriptor/Context/Models/MixedUnmodelWord.h"
#include "Scriptor/Context/Models/MixedWithDigitsModel.h"
#include "Scriptor/Context/Models/ModelNamedSets.h"
#include "Scriptor/Context/Models/NumberModel.h"
#include "Scriptor/Context/Models/ParWordModel.h"
#include "Scriptor/Context/Models/PunctStringModel.h"
#include "Scriptor/Context/Models/RomanicWordModel.h"
#include "Scriptor/Context/Models/UnmodelWord.h"
#include "Scriptor/Context/Models/WordModel.h"
#include "Scriptor/Context/PunctuationTables.h"
#include "Shared/RecTools/UnicodeConstants.h"

#include "support/CandidateFixtures.h"
#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"

#include "glyphbase/Glyphbase.h"

#include <gtest/gtest.h>

namespace {

using Glyphbase::SymbolCarry;
using Glyphbase::SymbolNewLine;
using Glyphbase::SymbolUnknown;
using Languages::GetId;

// Flags are combined with |, so one item can be natural and of the second alphabet at once; 0
// makes a plain item.
constexpr Corv::u32 NATURAL = 0x1, DICTIONARY_ONLY = 0x2, SECOND_ALPHABET = 0x4;

class ModelSetupTest : public ::testing::Test {
protected:
  Support::CGraphemeTablesScope tables_;
  Support::CFieldContextBuilder builder_{GetId("English")};
};

TEST_F(ModelSetupTest, NamedSetsResolve) {
  EXPECT_TRUE(GetModelNamedSet(TModelNamedSet::UnmodelSymbols).Has(u'\\'));
  EXPECT_TRUE(GetModelNamedSet(TModelNamedSet::UnmodelSymbols).Has(SymbolUnknown));
  EXPECT_TRUE(GetModelNamedSet(TModelNamedSet::NumberBodyCharacters).Has(u'x'));
  EXPECT_EQ(GetModelNamedSet(TModelNamedSet::StrokeLetters).Count(), 6);
  EXPECT_EQ(GetPunctuationSet(TPunctuationSetId::NumeroStrings).GetCount(), 4);
  EXPECT_EQ(GetPunctuationSet(TPunctuationSetId::FrenchItalianStrings).GetCount(), 21);
}

TEST_F(ModelSetupTest, ClassesCarryTheirTagsAndWeights) {
  ScriptorHost::CHostLanguageItem& english = builder_.AddLanguage(NATURAL, GetId("English"), u"abcl");
  ScriptorHost::CHostLanguageItem& russian = builder_.AddLanguage(NATURAL, GetId("Russian"), u"\u0430\u0431");
  const auto context = builder_.Build();
  CWordModel word(context.get(), &english);
  CEnglishWordModel englishWord(context.get(), &english);
  CRomanicWordModel romanic(context.get(), &english);
  CParWordModel par(context.get(), &english);
  CNumberModel number(context.get());
  CPunctStringModel punct(context.get());
  CUnmodelWord unmodel(context.get(), &english);
  CEmergencyModel emergency(context.get(), 0);
  CDualLangWordModel dual(context.get(), &english, &russian);
  CLangDigitWordModel langDigit(context.get(), &english);
  CMixedWithDigitsModel withDigits(context.get(), &english, &russian);
  CInnerDigitsModel inner(context.get(), &english);
  CMixedUnmodelWord mixedUnmodel(context.get(), 0);
  // Tags, word types and weights need no initialized model, so the table uses the models as
  // constructed. Word types are not unique: par word and unmodel word both give 9, language-digit
  // and inner digits both give 6.
  struct Case {
    CModel* model;
    const CModelTag* base;
    int type;
    // Some rows are the word row shifted by a constant: par word is two lower (7 becomes 5),
    // language-digit one higher (7 becomes 8) and mixed unmodel one lower (7 becomes 6).
    Corv::i32 weights[4]; // lengths 1, 2, 5, 9
  } cases[] = {
      {&word, nullptr, 0, {0, 7, 32, 35}},         {&englishWord, &WordModelTag, 0, {0, 7, 32, 35}},
      {&romanic, &WordModelTag, 0, {0, 7, 32, 35}}, {&par, &WordModelTag, 9, {-2, 5, 30, 33}},
      {&number, nullptr, 4, {4, 10, 26, 38}},      {&punct, nullptr, 14, {0, 7, 32, 35}},
      {&unmodel, nullptr, 9, {-1, -1, 0, 0}},      {&emergency, nullptr, 17, {0, 0, 0, 0}},
      {&dual, &MixedWordModelTag, 2, {0, 7, 32, 35}}, {&langDigit, &MixedWordModelTag, 6, {1, 8, 33, 36}},
      {&withDigits, nullptr, 7, {0, 0, 12, 34}},   {&inner, &MixedWithDigitsModelTag, 6, {0, 0, 12, 34}},
      {&mixedUnmodel, nullptr, 10, {-1, 6, 31, 34}},
  };
  for (const Case& c : cases) {
    const CModel& m = *c.model;
    EXPECT_TRUE(m.HasTag(m.ClassTag())) << m.ClassTag().Name();
    EXPECT_TRUE(c.base == nullptr || m.HasTag(*c.base)) << m.ClassTag().Name();
    EXPECT_EQ(GetModelWordType(m), c.type) << m.ClassTag().Name();
    const Corv::i32 lengths[] = {1, 2, 5, 9};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.GetLengthWeight(lengths[i]), c.weights[i]) << m.ClassTag().Name();
  }
  // The base of a mixed-with-digits model keeps an item only when both are one.
  EXPECT_EQ(withDigits.LanguageItem(), nullptr);
  EXPECT_EQ(inner.LanguageItem(), &english);
  EXPECT_EQ(dual.LanguageItem(), nullptr);
  EXPECT_TRUE(number.IsFormatModel());
  EXPECT_FALSE(word.IsFormatModel());
  // The punctuation-string percent ignores the dictionary state.
  for (const Corv::u32 state : {0u, 1u}) {
    EXPECT_EQ(punct.GetWeightPercent(1, state), 30);
    EXPECT_EQ(punct.GetWeightPercent(2, state), 50);
    EXPECT_EQ(punct.GetWeightPercent(7, state), 100);
  }
  EXPECT_EQ(punct.GetWeightPercent(0, 0), 0);
}

// The par word refuses an item of alphabet 1 while it is being constructed; a plain word model
// accepts the same item and takes its alphabet from the flag.
TEST_F(ModelSetupTest, ParWordNeedsTheFirstAlphabet) {
  ScriptorHost::CHostLanguageItem& russian = builder_.AddLanguage(NATURAL | SECOND_ALPHABET, GetId("Russian"));
  const auto context = builder_.Build();
  Support::ExpectInternalError([&] { CParWordModel par(context.get(), &russian); }, "Context\\Models\\parword", 84);
  CWordModel word(context.get(), &russian);
  EXPECT_EQ(word.Alphabet(), 1u);
}

// The inner set depends on flag and letters together: English with 'l' keeps '/', German with
// "abc" keeps only the dashes, and French, though it has 'l', joins nothing because the item is
// not natural.
TEST_F(ModelSetupTest, WordModelReadsTheItemsLetters) {
  ScriptorHost::CHostLanguageItem& withStroke = builder_.AddLanguage(NATURAL, GetId("English"), u"abl");
  ScriptorHost::CHostLanguageItem& withoutStroke = builder_.AddLanguage(NATURAL, GetId("German"), u"abc");
  ScriptorHost::CHostLanguageItem& plain = builder_.AddLanguage(0, GetId("French"), u"abl");
  withStroke.SetCharacterSet(3, Corv::CUnicodeSet(u"&"));
  const auto context = builder_.Build();
  struct Case {
    ITextLanguageItem* item;
    std::u16string_view inner;
  } cases[] = {
      // '/' stays only where a letter can be a stroke; '+' never joins.
      {&withStroke, u"/-\u2014"},
      {&withoutStroke, u"-\u2014"},
      {&plain, u""},
  };
  for (const Case& c : cases) {
    CWordModel model(context.get(), c.item);
    ASSERT_TRUE(model.InitializeChecked());
    Corv::CUnicodeSet expected(c.inner);
    EXPECT_EQ(model.InnerSet(), expected);
    const Corv::CUnicodeSet& body = model.GetCharacterSet(CModel::SET_BODY);
    EXPECT_TRUE(body.Has(u'a') && body.Has(SymbolUnknown) && body.Has(u'\u2588'));
    EXPECT_FALSE(body.Has(u'+'));
    // Without a request processor a body holds no line break.
    EXPECT_FALSE(body.Has(SymbolCarry) || body.Has(SymbolNewLine));
    EXPECT_TRUE(model.CountsForLineLanguage() && model.TakesLanguageBonus());
    EXPECT_EQ(model.LeadingSequences(), &context->LeadingPunctuation());
  }
  // Set 3 of the item, filled above with '&', ends up in both the extra set and the body.
  CWordModel extra(context.get(), &withStroke);
  ASSERT_TRUE(extra.InitializeChecked());
  EXPECT_TRUE(extra.ExtraSet().Has(u'&') && extra.GetCharacterSet(CModel::SET_BODY).Has(u'&'));
}

// Words limited to the dictionary cannot be looked up without a request processor, so
// initialization reports failure by its return value and not by an internal error.
TEST_F(ModelSetupTest, DictionaryOnlyWordsFailWithoutRequestProcessor) {
  ScriptorHost::CHostLanguageItem& item = builder_.AddLanguage(NATURAL | DICTIONARY_ONLY, GetId("English"), u"ab");
  const auto context = builder_.Build();
  EXPECT_FALSE(CWordModel(context.get(), &item).InitializeChecked());
  EXPECT_FALSE(CParWordModel(context.get(), &item).InitializeChecked());
  EXPECT_FALSE(CUnmodelWord(context.get(), &item).InitializeChecked());
}

TEST_F(ModelSetupTest, ParWordTakesBracketsInside) {
  ScriptorHost::CHostLanguageItem& item = builder_.AddLanguage(NATURAL, GetId("English"), u"ab");
  const auto context = builder_.Build();
  CParWordModel par(context.get(), &item);
  ASSERT_TRUE(par.InitializeChecked());
  // The set is exactly the two brackets: although a par word carries the word model's tag, the
  // dashes that join a natural word are absent.
  EXPECT_EQ(par.InnerSet(), Corv::CUnicodeSet(u"()"));
  EXPECT_TRUE(par.GetCharacterSet(CModel::SET_BODY).Has(u'('));
}

// A field without items accepts numbers, a field with just a plain item does not, and one natural
// item beside the plain one is enough.
TEST_F(ModelSetupTest, NumberModelNeedsANaturalLanguageWhenTheFieldHasAny) {
  struct Case {
    std::vector<Corv::u32> flags;
    bool works;
  } cases[] = {{{}, true}, {{0}, false}, {{0, NATURAL}, true}};
  for (const Case& c : cases) {
    // A fresh builder for each case, because items added to the fixture's builder would pile up.
    Support::CFieldContextBuilder builder(GetId("English"));
    for (const Corv::u32 flags : c.flags) builder.AddLanguage(flags, GetId("English"));
    const auto context = builder.Build();
    CNumberModel number(context.get());
    EXPECT_EQ(number.InitializeChecked(), c.works);
  }
}

// Leading and trailing characters are cut to set 0 of the text language, here "(%.)$", so '[' and
// ']' drop out. Two sources escape the cut: '#' is a leading extra, and '{' comes from set 1 of
// the natural item.
TEST_F(ModelSetupTest, NumberModelCutsItsPunctuationToTheField) {
  builder_.TextLanguage().SetCharacterSet(0, Corv::CUnicodeSet(u"(%.)$"));
  ScriptorHost::CHostLanguageItem& natural = builder_.AddLanguage(NATURAL, GetId("English"));
  natural.SetCharacterSet(1, Corv::CUnicodeSet(u"{"));
  const auto context = builder_.Build();
  CNumberModel number(context.get());
  ASSERT_TRUE(number.InitializeChecked());
  const Corv::CUnicodeSet& leading = number.GetCharacterSet(CModel::SET_LEADING);
  const Corv::CUnicodeSet& trailing = number.GetCharacterSet(CModel::SET_TRAILING);
  // '#' is a leading extra; '[' is a number string's but not the field's.
  EXPECT_TRUE(leading.Has(u'(') && leading.Has(u'$') && leading.Has(u'#') && leading.Has(u'{'));
  EXPECT_FALSE(leading.Has(u'['));
  EXPECT_TRUE(trailing.Has(u'%') && trailing.Has(u')') && trailing.Has(SymbolNewLine));
  EXPECT_FALSE(trailing.Has(u']'));
  const Corv::CUnicodeSet& body = number.GetCharacterSet(CModel::SET_BODY);
  EXPECT_TRUE(body.Has(u'7') && body.Has(u'x') && body.Has(SymbolUnknown));
  ASSERT_NE(number.TrailingSequences(), nullptr);
  EXPECT_NE(number.TrailingSequences(), &context->TrailingPunctuation());
  // GetStringsOfLength fills a half-open range of indexes for the strings of one length, so "%)"
  // can turn up only in the range for 2.
  int first = 0, end = 0;
  number.TrailingSequences()->GetStringsOfLength(3, first, end);
  bool percentBracket = false;
  for (int i = first; i < end; ++i) percentBracket = percentBracket || number.TrailingSequences()->GetString(i) == u"%)";
  EXPECT_FALSE(percentBracket); // strings are characters without blanks: "% )" is two long
  number.TrailingSequences()->GetStringsOfLength(2, first, end);
  for (int i = first; i < end; ++i) percentBracket = percentBracket || number.TrailingSequences()->GetString(i) == u"%)";
  EXPECT_TRUE(percentBracket);
  EXPECT_EQ(number.Language(), context->Language());
}

// The natural flag decides first: plain French gets neither group, natural English gets the
// general strings, and natural Italian gets the French-Italian ones such as "?.." as well.
TEST_F(ModelSetupTest, PunctuationStringsFollowTheFieldsLanguages) {
  struct Case {
    Corv::u32 flags;
    const char* language;
    bool strings, frenchItalian;
  } cases[] = {
      {NATURAL, "English", true, false},
      {NATURAL, "Italian", true, true},
      {0, "French", false, false},
  };
  for (const Case& c : cases) {
    Support::CFieldContextBuilder builder(GetId("English"));
    builder.AddLanguage(c.flags, GetId(c.language));
    const auto context = builder.Build();
    CPunctStringModel punct(context.get());
    ASSERT_TRUE(punct.InitializeChecked());
    const CPunctuationSet& strings = punct.Strings();
    // Searches only among the strings as long as s; an empty range gives false.
    auto holds = [&](std::u16string_view s) {
      int first = 0, end = 0;
      strings.GetStringsOfLength(static_cast<int>(s.size()), first, end);
      for (int i = first; i < end; ++i)
        if (strings.GetString(i) == s) return true;
      return false;
    };
    EXPECT_EQ(holds(u"(!!!)"), c.strings) << c.language;
    EXPECT_EQ(holds(u"?.."), c.frenchItalian) << c.language;
  }
}

// '=' is in the field's set, while '@' and '5' are in neither the field's nor the item's and are
// added by the model. The accented letter stays because the item lists it, and 'q' goes with the
// field's letters but returns with the basic Latin ones. LetterSet keeps to the item's two
// letters, so 'q' is in the body but not there.
TEST_F(ModelSetupTest, UnmodelWordMixesSymbolsDigitsAndTheItemsLetters) {
  builder_.TextLanguage().SetCharacterSet(0, Corv::CUnicodeSet(u"q=\u00E9"));
  ScriptorHost::CHostLanguageItem& english = builder_.AddLanguage(NATURAL, GetId("English"), u"\u00E9b");
  const auto context = builder_.Build();
  CUnmodelWord unmodel(context.get(), &english);
  ASSERT_TRUE(unmodel.InitializeChecked());
  const Corv::CUnicodeSet& body = unmodel.GetCharacterSet(CModel::SET_BODY);
  // The field's letters go unless the item has them; a Latin item takes the
  // basic Latin letters back.
  EXPECT_TRUE(body.Has(u'=') && body.Has(u'@') && body.Has(u'5') && body.Has(u'\u00E9') && body.Has(u'q'));
  EXPECT_FALSE(body.Has(SharedUnicodeConstants().UnicodeBullet));
  EXPECT_EQ(unmodel.LetterSet(), Corv::CUnicodeSet(u"\u00E9b"));
}

// No item here is natural, so digits are not added as a group: '3' is among the item's own
// characters, '7' belongs to the other item and '5' to none. A Russian item also gets no basic
// Latin letters, hence no 'q'.
TEST_F(ModelSetupTest, UnmodelWordOfAPlainFieldTakesOnlyItsItemsDigits) {
  ScriptorHost::CHostLanguageItem& codes = builder_.AddLanguage(0, GetId("Russian"), u"\u0431\u04303");
  builder_.AddLanguage(SECOND_ALPHABET, GetId("Russian"), u"7");
  const auto context = builder_.Build();
  CUnmodelWord unmodel(context.get(), &codes);
  ASSERT_TRUE(unmodel.InitializeChecked());
  const Corv::CUnicodeSet& body = unmodel.GetCharacterSet(CModel::SET_BODY);
  EXPECT_TRUE(body.Has(u'3'));
  EXPECT_FALSE(body.Has(u'7') || body.Has(u'5') || body.Has(u'q'));
}

// Both items are of alphabet 0, yet a model for alphabet 1 initializes, because its body is the
// full letter set and not the letters of an item. The expected language is that of the second
// item, not the builder's English.
TEST_F(ModelSetupTest, EmergencyModelTakesEveryLetterAndTheDefaultLanguage) {
  builder_.AddLanguage(NATURAL, GetId("Russian"));
  builder_.AddLanguage(NATURAL, GetId("French"));
  const auto context = builder_.Build();
  CEmergencyModel emergency(context.get(), 1);
  ASSERT_TRUE(emergency.InitializeChecked());
  EXPECT_EQ(emergency.Language(), GetId("French"));
  EXPECT_EQ(emergency.Alphabet(), 1u);
  EXPECT_EQ(emergency.GetCharacterSet(CModel::SET_BODY), Unicode::GetLetters());
  EXPECT_EQ(emergency.GetCharacterSet(CModel::SET_TRAILING), Corv::CUnicodeSet(std::u16string(1, SymbolNewLine)));
  EXPECT_TRUE(emergency.GetCharacterSet(CModel::SET_LEADING).IsEmpty());
}

} // namespace

namespace {

// A position counts by what it may be: "a'" can be an apostrophe and fails as a lone position, and
// the dots at 1 and 2 clash although 2 can also be 'b'. The range matters as well: "a.b." fails
// over 0 to 4 but passes over 0 to 3, where the last dot lies outside the body.
TEST(WordShape, RefusesLoneApostrophesAndDoubledMarks) {
  struct Case {
    std::vector<std::u16string> positions;
    int begin, end;
    bool shape;
  } cases[] = {
      {{u"'"}, 0, 1, false},
      {{u"a'"}, 0, 1, false},
      {{u"(", u"'", u")"}, 1, 2, false},
      {{u"a", u"'", u"s"}, 0, 3, true},
      {{u"a", u".", u".b", u"c"}, 0, 4, false}, // two dots in a row
      {{u"a", u".", u"b", u"."}, 0, 4, false},  // a final dot belongs to the trailing part
      {{u".", u"a"}, 0, 2, false},
      {{u"a", u".", u"b", u"."}, 0, 3, true},
      {{u"l", u"'", u"'"}, 0, 3, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CWordModel::HasWordShape(Support::CTestCandidates{c.positions, {}}, c.begin, c.end), c.shape) << c.positions.size();
}

} // namespace

namespace {

// One unknown among four positions passes and two fail, where a position that may be 7 or unknown
// counts as unknown. The last case has two unknowns as well, but they lie outside the range 1 to
// 3.
TEST(NumberBody, TooManyUnknownPositionsDeleteTheVariant) {
  const std::u16string unknown(1, SymbolUnknown), unknownOrSeven = u"7" + unknown;
  EXPECT_TRUE(CNumberModel::KeepsBody(Support::CTestCandidates{{u"1", unknown, u"2", u"3"}, {}}, 0, 4));
  EXPECT_FALSE(CNumberModel::KeepsBody(Support::CTestCandidates{{u"1", unknown, unknownOrSeven, u"3"}, {}}, 0, 4));
  // Only the body counts.
  EXPECT_TRUE(CNumberModel::KeepsBody(Support::CTestCandidates{{unknown, u"1", u"2", unknown}, {}}, 1, 3));
}

// A body is a pure word when its positions can only be letters: "a", "bc", "c" is refused, while
// "b1" in second place is enough to keep the body. An empty range is refused too, even with a
// digit right before it. The fixture is reachable here because the unnamed namespaces of one
// source file are the same namespace.
TEST_F(ModelSetupTest, UnmodelWordKeepsOnlyWhatIsNotAPureWord) {
  ScriptorHost::CHostLanguageItem& english = builder_.AddLanguage(NATURAL, GetId("English"), u"abc");
  const auto context = builder_.Build();
  CUnmodelWord unmodel(context.get(), &english);
  ASSERT_TRUE(unmodel.InitializeChecked());
  EXPECT_TRUE(unmodel.KeepsBody(Support::CTestCandidates{{u"a", u"1", u"2"}, {}}, 0, 3));
  EXPECT_FALSE(unmodel.KeepsBody(Support::CTestCandidates{{u"a", u"bc", u"c"}, {}}, 0, 3));
  EXPECT_TRUE(unmodel.KeepsBody(Support::CTestCandidates{{u"a", u"b1"}, {}}, 0, 2)); // a position that may be a digit
  EXPECT_FALSE(unmodel.KeepsBody(Support::CTestCandidates{{u"1"}, {}}, 1, 1));       // empty body
}

} // namespace
