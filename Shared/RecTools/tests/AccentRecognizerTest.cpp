// The accent recogniser's pre-check, the composition of accented
// alternatives from mark and body alternatives, and one accented letter read
// from its image with test-written sets.
#include "Shared/RecTools/AccentRecognizer.h"

#include "tools/patterns/CombinePatternWriter.h"
#include "tools/patterns/StructCodeWriter.h"
#include "tools/patterns/StructPatternWriter.h"

#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/HandprintedGeometryInfo.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/SUBSTIT.h"
#include "Shared/RecTools/StructPatternsSelection.h"
#include "Shared/RecTools/StructRecognizer.h"
#include "Shared/StructAnalyzer/Element.h"

#include "support/AnalyzerDoubles.h"
#include "support/CombineFixtures.h"
#include "support/RasterFixtures.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

namespace {

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

class AccentRecognizerTest : public ::testing::Test {
protected:
  // The accent tables stay registered for the whole suite, because ring and mark lookups in the
  // tests go through them.
  static void SetUpTestSuite() { RegisterAccentTables(); }
  static void TearDownTestSuite() { UnregisterAccentTables(); }

  // Variants are added in the order written, and the tests put the highest quality first, since
  // the pre-check looks at the first variant's confidence.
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
  // An empty list is refused here only because no digit is an accented letter; the first case of
  // the table below passes the same empty list with an accented set and gets true. The allowed set
  // therefore has a say even when there is nothing to judge by quality.
  EXPECT_FALSE(CAccentRecognizer::CanRecognizeAccents(CRecVariants(), digits));
  EXPECT_FALSE(CAccentRecognizer::CanRecognizeAccents(List({{"1", 20}}), digits));

  const CGridSet accented = Set({"A", "A/", "I|"});
  struct Case {
    CRecVariants variants;
    CGridSet allowed;
    bool expected;
  };
  // The 45 and 50 rows for A lie on either side of the confidence limit. At 45 the first variant
  // is too weak to rule an accent out, so its ring does not matter; at 50 the answer depends on
  // whether a ring of the confident variants holds an allowed letter.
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
  // The vector image is declared before the holder because the holder is given a raw pointer to
  // it, and locals are destroyed in reverse order. No character image is needed, as composition
  // works from the two variant lists alone.
  Corv::CPtr<CVectorImage> vector(new CVectorImage());
  CImagesAndFeaturesHolder holder(nullptr, vector.get(), 1024, false);
  const CGridSet marks = Set({"/_up"});
  const CGridSet letters = Set({"A", "l"});
  CAccentRecognizer recognizer(holder, allowed, marks, letters);
  CRecVariants result;
  // The body weighs four times as much as the mark: 40 and 50 give 240 / 5 = 48. The variant must
  // also carry both source qualities, so that later steps can still judge the parts separately.
  recognizer.ComposeVariants(List({{"A", 50}, {"l", 30}}), List({{"/_up", 40}}), result);
  ASSERT_EQ(result.GetSize(), 2);
  EXPECT_EQ(result[0].Code, G("A/"));
  EXPECT_EQ(result[0].Quality, 48);  // (40 + 4 x 50) / 5
  EXPECT_EQ(result[0].BodyQuality, 50);
  EXPECT_EQ(result[0].AccentQuality, 40);
  EXPECT_TRUE(result[0].Has(CRecVariant::RVF_Accented));
  EXPECT_EQ(result[1].Code, G("I/"));  // l stands for I

  // The mark is judged before the weighting: 34 with a body of 50 would still average 46, yet
  // nothing is composed. The result list enters this call with two variants and leaves it empty,
  // so ComposeVariants replaces the list and does not append to it.
  recognizer.ComposeVariants(List({{"A", 50}}), List({{"/_up", 34}}), result);
  EXPECT_EQ(result.GetSize(), 0);
  // A grapheme of the mark set that is no accent mark gives nothing.
  recognizer.ComposeVariants(List({{"A", 50}}), List({{"B", 50}}), result);
  EXPECT_EQ(result.GetSize(), 0);

  // This goes the opposite way, from marks to the bodies worth looking for. With /_up, A leads to
  // the allowed A/ and l leads to I/ as a look-alike of I, so both letters come back; a mark of
  // quality 34 brings no bases at all.
  const CGridSet bases = recognizer.CollectBaseGraphemes(List({{"/_up", 40}}));
  EXPECT_TRUE(bases == letters);
  EXPECT_TRUE(recognizer.CollectBaseGraphemes(List({{"/_up", 34}})).IsEmpty());
}

} // namespace

namespace {

// An acute over a white gap over a block letter: the mark's description
// gives 0.9, the letter's 0.8; the letter alone has combined patterns.
class AccentOnImageTest : public AccentRecognizerTest {
protected:
  // The constructor prepares the confidence tables and the first-level accessor, then writes each
  // pattern file to bytes in memory and loads it through the regular Create functions, so the test
  // depends on no pattern files on disk. The picture and its holder come last.
  AccentOnImageTest() {
    InitConfidenceTables();
    InstallFirstLevelResultAccessor();
    descriptions[0].SetRootElement(Support::MakeLeaf(u"mark", {0.9}).get());
    descriptions[1].SetRootElement(Support::MakeLeaf(u"body", {0.8}).get());
    PatternTools::CStructCodeFile spt;
    spt.WritingStyles = {{Languages::GetId("English"), u"Print"}};
    // Both patterns get index 0 within their own grapheme and point to different descriptions. The
    // weights differ on purpose, 0.8 for the letter and 0.9 for the mark, so that the test can
    // tell whose structure result ended up in the composed variant.
    spt.Patterns = {{CPatternId(G("A"), 0), 0, &descriptions[1]}, {CPatternId(G("/_up"), 0), 0, &descriptions[0]}};
    manager.Handles[PATTERNS_KIND_STRUCT_CODE] = new Support::CFixedPatternsHandle(Support::CreatePatternsFromBytes(
        PatternTools::WriteStructCodeFile(spt), CStructCode::Create, "spt"));
    manager.AddSyntheticFamilies(25, 60, 2);
    PatternTools::CCombinePatternFile combine;
    combine.Records.push_back({{static_cast<Corv::u16>(G("A")), 10000, 0, 0}, 0});
    manager.Handles["Combine"] = new Support::CFixedPatternsHandle(Support::CreatePatternsFromBytes(
        PatternTools::WriteCombinePatternFile(combine), CCombinePatterns::Create, "pto"));
    // The cast is unchecked and relies on CStructPatternsSelection::Create producing exactly this
    // type. The file behind it is empty, so the selection contributes no patterns of its own.
    selection.reset(static_cast<CStructPatternsSelection*>(Support::CreatePatternsFromBytes(
        PatternTools::WriteStructPatternFile(PatternTools::CStructPatternFile()), CStructPatternsSelection::Create,
        "str", nullptr, PATTERNS_SET_HANDPRINTED)));
    // The mark fills rows 0 to 2, rows 3 to 5 are white across the full width, and the letter
    // fills rows 6 to 17. The gap gives a dividing path white pixels from the left edge to the
    // right. The rectangles below repeat the size of 20 by 18 and must change with the picture.
    const Support::DenseBitmap bitmap = Support::DenseBitmap::FromText({
        "..........####......",
        "........####........",
        "......####..........",
        "....................",
        "....................",
        "....................",
        "........####........",
        ".......######.......",
        "......###..###......",
        ".....###....###.....",
        "....###......###....",
        "....############....",
        "...##############...",
        "...###........###...",
        "..###..........###..",
        "..###..........###..",
        "..###..........###..",
        "..###..........###..",
    });
    character = std::make_unique<CImageWithMetrics>(bitmap.ToImage(), Corv::CRect{0, 0, 20, 18}, 17, 12, 0x7FFFFFFF,
                                                    -1);
    holder = std::make_unique<CImagesAndFeaturesHolder>(character.get(), Corv::CRect{0, 0, 20, 18});
  }
  // The destructor body runs before the members are destroyed, so the accessor is gone before the
  // manager and the patterns it may lead to.
  ~AccentOnImageTest() override { UninstallFirstLevelResultAccessor(); }
  // This static function hides the one of the base class, so the base version has to be called
  // explicitly or the accent tables would not be registered. Teardown undoes the steps in reverse
  // order.
  static void SetUpTestSuite() {
    AccentRecognizerTest::SetUpTestSuite();
    RegisterSubstitutionTables();
    BuildHandprintedGeometryMap();
  }
  static void TearDownTestSuite() {
    UnregisterSubstitutionTables();
    AccentRecognizerTest::TearDownTestSuite();
  }

  // Declaration order matters from here on: the scope is built first and destroyed last, around
  // the manager and all that is loaded from it, and the holder goes before the character whose raw
  // pointer it was given.
  Support::CAnalyzerDoublesScope scope;
  Support::CFixedPatternsManager manager;
  CStructDescription descriptions[2];
  std::unique_ptr<CStructPatternsSelection> selection;
  std::unique_ptr<CImageWithMetrics> character;
  std::unique_ptr<CImagesAndFeaturesHolder> holder;
};

TEST_F(AccentOnImageTest, ReadsMarkAndBodyFromTheCutImage) {
  const CGridSet allowed = Set({"A/"});
  const CGridSet marks = Set({"/_up"});
  const CGridSet bases = Set({"A"});
  CAccentRecognizer recognizer(*holder, allowed, marks, bases);
  CRecVariants result;
  // The weak B is a marker: it must vanish when an accented letter is read and survive when none
  // is.
  result.Add(CRecVariant(G("B"), 10));
  ASSERT_TRUE(recognizer.Recognize(result, 0, *selection));
  ASSERT_GE(result.GetSize(), 1);
  const CRecVariant& v = result[0];
  EXPECT_EQ(v.Code, G("A/"));
  EXPECT_TRUE(v.Has(CRecVariant::RVF_Accented));
  EXPECT_GE(v.AccentQuality, CAccentRecognizer::ConfidentQuality);
  EXPECT_EQ(v.Quality, (v.AccentQuality + 4 * v.BodyQuality) / 5);
  // Both nested runs checked their part: the mark by structure alone, the
  // letter after the pattern stage.
  EXPECT_TRUE(v.Has(CRecVariant::RVF_Struct));
  EXPECT_EQ(v.StructPattern, 0);
  // 80 is the letter's 0.8 and not the mark's 0.9, so the composed variant carries the structure
  // result of its body.
  EXPECT_EQ(v.StructWeight, 80);
  for (const CRecVariant& other : result) EXPECT_NE(other.Code, G("B"));

  // Without the accented letter allowed nothing composes and the list stays.
  const CGridSet otherAccented = Set({"I/"});
  CAccentRecognizer unallowed(*holder, otherAccented, marks, bases);
  CRecVariants kept;
  kept.Add(CRecVariant(G("B"), 10));
  EXPECT_FALSE(unallowed.Recognize(kept, 0, *selection));
  ASSERT_EQ(kept.GetSize(), 1);
  EXPECT_EQ(kept[0].Code, G("B"));
}

} // namespace
