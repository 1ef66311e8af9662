/*
 * Checks rules that work on a finished context variant: the penalty for cuts between pieces, the
 * choice of letter case and the collection of reliable graphemes for twin reading. A short text
 * describes a word graph, its best path becomes a CContextVariant through the fixture's grapheme
 * map, and the rule under test then runs on that variant. In the graph texts "/2" gives the kind
 * of a cut and ":45" the quality of a piece.
 */
#include "Scriptor/Context/CaseAdjuster.h"
#include "Scriptor/Context/ContextVariant.h"
#include "Scriptor/Context/CuttingPenalty.h"
#include "Scriptor/Context/Models/Model.h"
#include "Scriptor/Context/TwinCollection.h"

#include "support/FieldContextFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/WordGraphFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Support::CWordGraph;

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

class VariantRules : public ::testing::Test {
protected:
  VariantRules() {
    map.Clear();
    // Some graphemes have several texts on purpose: "B" offers both cases to the case rule, and
    // "|" can be "I" or "l". "||" has one text of two characters, which makes a piece of two
    // records.
    const std::pair<const char*, const char16_t*> texts[] = {
        {"7", u"7"}, {"-", u"-"}, {"(", u"("}, {")", u")"}, {"A", u"A"}, {"B", u"B"}, {"B", u"b"}, {"c", u"c"},
        {"d", u"d"}, {"I", u"I"}, {"|", u"I"}, {"|", u"l"}, {"a1", u"a"}, {"||", u"ll"}};
    for (const auto& [name, text] : texts) map.AddTexts(G(name), text);
  }
  std::unique_ptr<CContextVariant> Variant(const std::vector<CArcAlternative>& path) const {
    return std::make_unique<CContextVariant>(path.data(), static_cast<Corv::i32>(path.size()), map);
  }
  // The first record of the last piece.
  static int LastPiece(const CContextVariant& v) {
    // Records of one piece share the source of their arc, so the walk goes back until the source
    // changes. For a piece of two records at the end it returns the index of the first.
    int i = v.GetCount() - 1;
    while (i > 0 && v.GetRecord(i - 1).Alternative.Source() == v.GetRecord(i).Alternative.Source()) --i;
    return i;
  }

  // Declared before the map, so names can be resolved when the constructor fills it.
  Support::CGraphemeTablesScope tables;
  CGridMap map;
};

TEST_F(VariantRules, CutPenaltiesOfPieceBoundaries) {
  struct Case {
    const char* Text;
    int Penalty;
  } cases[] = {
      {"7 /2 -", 11},       // "7" before "-", and "-" after anything
      {"7 -", 0},           // the fixture's cuts are of kind 10
      {"7 /12 -", 0},       // kinds of 10 or more cost nothing
      {"7 /2 -!", 0},       // a piece not cut from the line
      {"( /2 ) /2 7", 20},  // "(" before ")", ")" before anything
      {"A /2 I /2 )", 10},  // the class of the stroke before ")"
  };
  for (const Case& c : cases) {
    CWordGraph g(c.Text);
    const auto v = Variant(g.BestPath());
    EXPECT_EQ(CalculateCuttingPenalty(*v, LastPiece(*v)), c.Penalty) << c.Text;
  }
  CWordGraph g("( /2 ) /2 7 /2 -");
  const auto v = Variant(g.BestPath());
  EXPECT_EQ(CalculateCuttingPenalty(*v, 0), 0);
  EXPECT_EQ(CalculateCuttingPenalty(*v, 1), 10);
  // The penalty adds up over the boundaries before the given record: 10 for "(" before ")", 10 for
  // ")" before "7" and 11 for "7" before "-", which makes 31.
  EXPECT_EQ(CalculateCuttingPenalty(*v, 3), 10 + 10 + 11);
  // The variant has four records, so index 4 is already out of range.
  Support::ExpectInternalError([&] { CalculateCuttingPenalty(*v, 4); }, "Scriptor/Context/CUTHEUR", 301);
}

TEST_F(VariantRules, CaseAdjustedBodyOfAVariant) {
  CWordGraph g("A B c d");
  const auto v = Variant(g.BestPath());
  CCaseAdjuster<CContextVariant>(*v).AdjustCase();
  EXPECT_EQ(v->GetCandidates(0), u"A");
  // "B" offered both cases; inside a word that goes on in lower case just "b" is kept. The first
  // letter has a single candidate and stays.
  EXPECT_EQ(v->GetCandidates(1), u"b");
  EXPECT_EQ(v->GetCandidates(2), u"c");
  EXPECT_EQ(v->GetCandidates(3), u"d");
}

// A model that only names its class; the variant reads its language item.
class CItemModel : public CModel {
public:
  // The tag is what lets the model be recognised as a word model.
  CItemModel(CContext& context, ITextLanguageItem* item) : CModel(&context, item, 0) { AddTag(WordModelTag); }
  const CModelTag& ClassTag() const override { return WordModelTag; }
  Corv::i32 GetLengthWeight(Corv::i32 length) const override { return length; }
};

TEST_F(VariantRules, CaseIsLeftAloneUnderADictionaryOfAUserDefinedLanguage) {
  Support::CFieldContextBuilder builder(Languages::GetId("English"));
  ScriptorHost::CHostLanguageItem& standard = builder.AddLanguage(0x1, Languages::GetId("English"));
  standard.AddDictionary(new ScriptorHost::CHostStandardDictionary(1, 100, Languages::GetId("English")));
  ScriptorHost::CHostLanguageItem& user = builder.AddLanguage(0x1, Languages::GetId("English"));
  user.AddDictionary(new ScriptorHost::CHostUserDictionary(2, 100, u"Names"));
  // The identifier of this standard dictionary makes the item count as user defined, although the
  // item itself is registered as English.
  user.AddDictionary(new ScriptorHost::CHostStandardDictionary(1, 100, Languages::FirstUserDefinedId));
  const auto context = builder.Build();
  CItemModel standardModel(*context, &standard);
  CItemModel userModel(*context, &user);
  CWordGraph g("A B c d");
  const auto v = Variant(g.BestPath());
  v->SetModel(&standardModel);
  EXPECT_FALSE(v->UsesUserDefinedLanguage());
  // The answer follows the model currently set, so the same variant changes from false to true.
  v->SetModel(&userModel);
  EXPECT_TRUE(v->UsesUserDefinedLanguage());
  CCaseAdjuster<CContextVariant>(*v).AdjustCase();
  // Both candidates survive, where the test above reduced the same text to "b".
  EXPECT_EQ(v->GetCandidates(1), u"Bb");
}

class Twins : public VariantRules {
protected:
  Glyphbase::TLanguageId english = Languages::GetId("EnglishUnitedStates");
  std::unique_ptr<CContext> context = Support::CFieldContextBuilder(english).Build();
  Corv::CPtr<CLeftContextTranslationsTable> translations{new CLeftContextTranslationsTable};

  void Collect(const char* text, bool dictionary = false) {
    CWordGraph g(text);
    const auto v = Variant(g.BestPath());
    // The mark must be set before collecting, since it lowers the quality at which a piece is
    // reliable.
    v->Flags().Set(VariantFlags::DictionaryMark, dictionary ? 1 : 0);
    // Results gather in the fixture's table, so a later call adds to what earlier calls in the
    // same test activated.
    CollectTwinGraphemes(translations.get(), *v, 0, english);
  }
  bool BarReadsAsI() const { return IsTwinTranslation(*translations, *context, u'I', G("|"), 0); }
};

TEST_F(Twins, ABarReadsAsIOnlyAfterAReliableI) {
  EXPECT_FALSE(BarReadsAsI());
  Collect("A I:45 B");
  EXPECT_FALSE(BarReadsAsI());
  // 29 is too low even with the dictionary mark. Neither this call nor the one before may leave a
  // trace, or the last step would prove nothing.
  Collect("I:29", true);
  EXPECT_FALSE(BarReadsAsI());
  Collect("I:60");
  EXPECT_TRUE(BarReadsAsI());
  // The "l" reading of the bar waits for a reliable "l".
  EXPECT_FALSE(IsTwinTranslation(*translations, *context, u'l', G("|"), 0));
}

TEST_F(Twins, InADictionaryWordThirtyIsReliable) {
  // 30 is the lowest quality accepted here, next to the 29 refused above.
  Collect("A I:30 B", true);
  EXPECT_TRUE(BarReadsAsI());
}

TEST_F(Twins, APieceOfTwoRecordsOrForeignCandidatesIsNotReliable) {
  CWordGraph g("\\|\\| I");
  const auto v = Variant(g.BestPath());
  // The class map read below depends on the language, so it is set up first.
  UpdateGraphemeClassesForLanguage(english);
  // The double bar fills records 0 and 1, which puts the "I" at index 2. A piece spread over two
  // records is refused whatever its quality.
  EXPECT_FALSE(IsReliablePiece(*v, 0, GetGraphemeClassMap(0)));
  EXPECT_TRUE(IsReliablePiece(*v, 2, GetGraphemeClassMap(0)));
  // "b" is no reading of the grapheme "I", so a piece that was reliable a moment ago no longer is.
  v->SetCharacter(2, u'b');
  EXPECT_FALSE(IsReliablePiece(*v, 2, GetGraphemeClassMap(0)));
  Support::ExpectInternalError([&] { CollectTwinGraphemes(nullptr, *v, 0, english); }, "Scriptor/Context/TWINS");
}

TEST_F(Twins, AReliableA1ActivatesEveryReadingOfA) {
  Collect("a1:60");
  const CTwinPairTable& pairs = CTwinPairTable::Instance();
  int active = 0;
  for (int i = 0; i < pairs.GetEntryCount(); ++i) {
    const CTwinPairTable::CEntry& entry = pairs.GetEntry(i);
    const bool activated = translations->HasTwin(entry.LookAlike, static_cast<char16_t>(entry.Character));
    // Checked in both directions: entries that depend on "a1" are active, and entries that depend
    // on another grapheme stay inactive.
    EXPECT_EQ(activated, entry.Confident == G("a1")) << i;
    active += activated ? 1 : 0;
  }
  EXPECT_GT(active, 1);
  EXPECT_TRUE(IsTwinTranslation(*translations, *context, u'a', G("a"), 0));
}

} // namespace
