// The accent recogniser's pre-check and the composition of accented
// alternatives from mark and body alternatives.
#include "Shared/RecTools/AccentRecognizer.h"

#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"


#include <gtest/gtest.h>

namespace {

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

class AccentRecognizerTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { RegisterAccentTables(); }
  static void TearDownTestSuite() { UnregisterAccentTables(); }

  static CRecVariants List(std::initializer_list<std::pair<const char*, Corv::i16>> items) {
    CRecVariants out;
    for (const auto& [name, quality] : items) out.Add(CRecVariant(G(name), quality));
    return out;
  }
  static CGridSet Set(std::initializer_list<const char*> names) {
    CGridSet set;
    for (const char* n : names) set.Include(G(n));
    return set;
  }
};

TEST_F(AccentRecognizerTest, PreCheck) {
  const CGridSet digits = Set({"0", "1", "7"});
  EXPECT_FALSE(CAccentRecognizer::CanRecognizeAccents(CRecVariants(), digits));
  EXPECT_FALSE(CAccentRecognizer::CanRecognizeAccents(List({{"1", 20}}), digits));

  const CGridSet accented = Set({"A", "A/", "I|"});
  struct Case {
    CRecVariants variants;
    CGridSet allowed;
    bool expected;
  };
  const Case cases[] = {
      {CRecVariants(), accented, true},
      {List({{"A", 45}}), accented, true},                 // a first of 45 or less is not confident
      {List({{"A", 50}}), accented, true},                 // A's ring holds the allowed A/
      {List({{"A", 50}, {"B", 30}}), accented, true},
      {List({{"B", 50}, {"A", 40}}), accented, false},     // B's ring is B alone; then A is not confident
      {List({{"A", 50}}), Set({"I|", "\xC9"}), false},     // nothing of A's ring allowed
  };
  for (const Case& c : cases) EXPECT_EQ(CAccentRecognizer::CanRecognizeAccents(c.variants, c.allowed), c.expected);
}

TEST_F(AccentRecognizerTest, ComposesConfidentMarksWithBodies) {
  const CGridSet allowed = Set({"A/", "I/"});
  Corv::CPtr<CVectorImage> vector(new CVectorImage());
  CImagesAndFeaturesHolder holder(nullptr, vector.get(), 1024, false);
  const CGridSet marks = Set({"/_up"});
  const CGridSet letters = Set({"A", "l"});
  CAccentRecognizer recognizer(holder, allowed, marks, letters);
  CRecVariants result;
  recognizer.ComposeVariants(List({{"A", 50}, {"l", 30}}), List({{"/_up", 40}}), result);
  ASSERT_EQ(result.GetSize(), 2);
  EXPECT_EQ(result[0].Code, G("A/"));
  EXPECT_EQ(result[0].Quality, 48);  // (40 + 4 x 50) / 5
  EXPECT_EQ(result[0].BodyQuality, 50);
  EXPECT_EQ(result[0].AccentQuality, 40);
  EXPECT_TRUE(result[0].Has(CRecVariant::RVF_Accented));
  EXPECT_EQ(result[1].Code, G("I/"));  // l stands for I

  recognizer.ComposeVariants(List({{"A", 50}}), List({{"/_up", 34}}), result);
  EXPECT_EQ(result.GetSize(), 0);
  // A grapheme of the mark set that is no accent mark gives nothing.
  recognizer.ComposeVariants(List({{"A", 50}}), List({{"B", 50}}), result);
  EXPECT_EQ(result.GetSize(), 0);

  const CGridSet bases = recognizer.CollectBaseGraphemes(List({{"/_up", 40}}));
  EXPECT_TRUE(bases == letters);
  EXPECT_TRUE(recognizer.CollectBaseGraphemes(List({{"/_up", 34}})).IsEmpty());
}

} // namespace
