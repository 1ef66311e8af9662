/*
 * Checks when a look-alike grapheme may be read as another character. A grapheme recognised
 * reliably is passed to AddTwins, which activates readings in the left-context table, and
 * IsTwinTranslation then accepts those readings for its look-alikes. Two further tests cover the
 * table of twins derived from a grid map and the grouping of u-like graphemes into classes.
 */
#include "Scriptor/Context/GraphemeClasses.h"
#include "Scriptor/Context/LeftContextTranslationsTable.h"
#include "Scriptor/Context/TwinGraphemesTable.h"

#include "Shared/RecTools/TranslationTables.h"

#include "support/FieldContextFixtures.h"

#include <gtest/gtest.h>

namespace {

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

class Twins : public ::testing::Test {
protected:
  // Declared first, so the grapheme tables exist before the context is built and are released
  // after it.
  Support::CGraphemeTablesScope tables;
  std::unique_ptr<CContext> context = Support::CFieldContextBuilder(Languages::GetId("EnglishUnitedStates")).Build();
  Corv::CPtr<CLeftContextTranslationsTable> translations{new CLeftContextTranslationsTable};
};

TEST_F(Twins, ABarReadsAsIOnlyAfterAReliableI) {
  EXPECT_FALSE(IsTwinTranslation(*translations, *context, u'I', G("|"), 0));
  // An "I" of main quality 45 outside a dictionary word is not reliable.
  if (IsReliableTwinQuality(45, false)) translations->AddTwins(G("I"));
  EXPECT_FALSE(IsTwinTranslation(*translations, *context, u'I', G("|"), 0));
  EXPECT_TRUE(IsReliableTwinQuality(45, true));
  // The limit depends on the dictionary: 45 suffices inside a dictionary word and fails outside
  // it, 29 fails even inside, and 60 suffices without one.
  EXPECT_FALSE(IsReliableTwinQuality(29, true));
  ASSERT_TRUE(IsReliableTwinQuality(60, false));
  translations->AddTwins(G("I"));
  EXPECT_TRUE(IsTwinTranslation(*translations, *context, u'I', G("|"), 0));
  // The "l" reading of the bar waits for a reliable "l".
  EXPECT_FALSE(IsTwinTranslation(*translations, *context, u'l', G("|"), 0));
  EXPECT_FALSE(IsTwinTranslation(*translations, *context, u'I', GraphemeUnknown, 0));
}

TEST_F(Twins, AReliableA1ActivatesEveryReadingOfA) {
  translations->AddTwins(G("a1"));
  const CTwinPairTable& pairs = CTwinPairTable::Instance();
  int readings = 0;
  for (const CTranslationTable* table : GetTranslationTables()) {
    int count = 0;
    const int first = table->GetRecords(G("a"), count);
    for (int i = first; i < first + count; ++i) {
      // HasTwin takes a single character, so longer texts are left out of the check.
      if (table->GetRecord(i).TextLength() != 1) continue;
      ++readings;
      EXPECT_TRUE(translations->HasTwin(G("a"), table->GetRecord(i).Text[0]));
    }
  }
  EXPECT_GT(readings, 1);
  EXPECT_TRUE(IsTwinTranslation(*translations, *context, u'a', G("a"), 0));
  EXPECT_FALSE(translations->HasTwin(G("a"), u'b'));
  EXPECT_EQ(pairs.GetEntry(0).Number, 0u);
}

TEST_F(Twins, AGraphemeWithAllReadingsOfAnotherIsItsTwin) {
  CGridMap map;
  map.Clear();
  map.AddTexts(G("O"), u"O");
  map.AddTexts(G("O"), u"0");
  map.AddTexts(G("D"), u"O");
  map.AddTexts(G("Q"), u"Q");
  map.AddTexts(G("Q"), u"O");
  const CTwinGraphemesTable twins(map, *GetTranslationTables()[0], CGridSet("O D Q"));
  const CTwinGraphemesTable::CPair* first = nullptr;
  // O reads "O" and "0", which covers the one reading of D, so D is its twin. Q is not, because O
  // lacks the reading "Q". The entry is dereferenced next, hence the assertion.
  ASSERT_EQ(twins.GetTwins(G("O"), first), 1);
  EXPECT_EQ(first->Twin, G("D"));
  EXPECT_EQ(twins.GetTwins(G("D"), first), 0); // O reads "0", which D lacks
  EXPECT_EQ(twins.GetTwins(G("Q"), first), 1);
  // A code outside the given grapheme set yields no twins and no error.
  EXPECT_EQ(twins.GetTwins(2999, first), 0);
}

TEST(UlikeClasses, ThreeClassesOfU) {
  const CGraphemeClasses& classes = GetULikeGraphemeClasses();
  EXPECT_EQ(classes.GetClass(G("u1")), G("U"));
  EXPECT_EQ(classes.GetClass(G("u1:")), G("U:"));
  EXPECT_EQ(classes.GetClass(G("u1|")), G("U|"));
}

} // namespace
