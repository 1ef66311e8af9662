/*
 * Checks how the reading of a letter is raised when a piece inside it is read well as a part of
 * that letter, and the small tests that tell detached marks from letters. CorrectPartAlternatives
 * is called on the vertex where the letter arcs start; it looks up each reading in the grapheme
 * part table, compares the vertical extents of the arcs, and changes qualities in place. The
 * fixture therefore sets top and bottom by hand, since the linked arcs get their readings
 * directly.
 */
#include "Scriptor/LineFrag/PartCorrection.h"

#include "Scriptor/LineFrag/GraphemeMarkTests.h"

#include "support/CharacterGraphFixtures.h"
#include "support/FieldContextFixtures.h"

#include <gtest/gtest.h>

namespace {

using Support::CTestFragment;
using Support::CTestGraph;
using Support::CTestRecognizer;

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

// The table scope has to be alive while the correction runs, because the part relations come from
// the grapheme tables. The line is declared before the fragment that refers to it.
class PartCorrection : public ::testing::Test {
protected:
  Support::CGraphemeTablesScope tables;
  Corv::CPtr<CLine> line = Support::GraphStrokeLine({20, 60, 100, 140}, 170);
  CTestFragment fragment{*line};

  // A letter over vertices 0..2 whose top is above that of a part over 1..2.
  CTestRecognizer& Letter(CTestGraph& g, std::initializer_list<Support::CTestReading> readings) {
    CTestRecognizer& a = g[0].Link(g[2], readings);
    a.top = 2;
    a.bottom = 40;
    return a;
  }
  // Shares the end vertex of the letter but starts one vertex later; its top of 10 lies below the
  // letter's 2.
  CTestRecognizer& Part(CTestGraph& g, std::initializer_list<Support::CTestReading> readings) {
    CTestRecognizer& b = g[1].Link(g[2], readings);
    b.top = 10;
    return b;
  }
};

// Both letters rise to the part's 44, although the part itself loses 3. The loss is taken once and
// not per letter, and it applies to each of the part's readings: 44 to 41 and 40 to 37.
TEST_F(PartCorrection, PartLiftsTheLetterAndLosesThreeOnce) {
  CTestGraph g(fragment, {{0, false}, {1, false}, {2, false}});
  CTestRecognizer& letter = Letter(g, {{"j", 30}});
  CTestRecognizer& second = Letter(g, {{"j", 31}});
  CTestRecognizer& part = Part(g, {{"i", 44}, {"l", 40}});
  CorrectPartAlternatives(g[0]);
  EXPECT_EQ(letter.GetConfidence(), 44);
  EXPECT_EQ(second.GetConfidence(), 44);
  EXPECT_EQ(part.Result()[0].Quality, 41);
  EXPECT_EQ(part.Result()[1].Quality, 37);
}

// Quality 20 is raised and 19 is not. A reading flagged as contour alone stays put at 25 and at
// 29, but with the raster flag added, 25 is raised to 44.
TEST_F(PartCorrection, WeakOrContourOnlyLettersAreLeftAlone) {
  struct Case {
    Corv::i16 Quality;
    Corv::u16 Flags;
    Corv::i16 Expected;
  } cases[] = {{19, 0, 19}, {25, CRecVariant::RVF_Contour, 25}, {29, CRecVariant::RVF_Contour, 29},
               {25, CRecVariant::RVF_Contour | CRecVariant::RVF_Raster, 44}, {20, 0, 44}};
  for (const Case& c : cases) {
    CTestGraph g(fragment, {{0, false}, {1, false}, {2, false}});
    CTestRecognizer& letter = Letter(g, {{"j", c.Quality, c.Flags}});
    Part(g, {{"i", 44}});
    CorrectPartAlternatives(g[0]);
    EXPECT_EQ(letter.GetConfidence(), c.Expected) << c.Quality << " " << c.Flags;
  }
}

TEST_F(PartCorrection, OnlyTheBestRaisedMeansNoSort) {
  CTestGraph g(fragment, {{0, false}, {1, false}, {2, false}});
  // An unsorted reading shows whether the alternatives were sorted again.
  CTestRecognizer& letter = Letter(g, {{"j", 30}, {"z", 40}});
  Part(g, {{"i", 35}});
  CorrectPartAlternatives(g[0]);
  EXPECT_EQ(letter.Result()[0].Code, G("j"));
  // Raised from 30 to the part's 35, still below the 40 of "z". A new sort would have put "z"
  // first.
  EXPECT_EQ(letter.Result()[0].Quality, 35);
  EXPECT_EQ(letter.Result()[1].Code, G("z"));
}

TEST_F(PartCorrection, StrokeReadingsStandForEachOtherAsParts) {
  // "T" has the part "|": a part read "l" or "1" counts too.
  for (const char* stroke : {"|", "l", "1"}) {
    CTestGraph g(fragment, {{0, false}, {1, false}, {2, false}});
    CTestRecognizer& letter = Letter(g, {{"T", 30}});
    // This part spans the same vertices as the letter; what sets it apart is its extent, rows 10
    // to 30 inside the letter's 2 to 40.
    CTestRecognizer& part = g[0].Link(g[2], {{stroke, 40}});
    part.top = 10;
    part.bottom = 30;
    CorrectPartAlternatives(g[0]);
    EXPECT_EQ(letter.GetConfidence(), 40) << stroke;
  }
}

// With a height of 20, an area 21 wide is one column too wide, and 14 rows exceed 2 * 20 / 3 = 13.
// Rows 25 to 28 against row 30 fail with flag 1 but pass with flag 2, whether or not the check is
// on. With flag 2 and the check on, an area starting at row 31 still passes and one at row 36 is
// too low.
TEST_F(PartCorrection, MarkTests) {
  const Corv::rational pen(2);
  struct Case {
    Corv::CRect Area;
    Corv::i32 Y;
    Corv::u32 Flags;
    bool Check;
    bool Expected;
  } cases[] = {
      {{0, 0, 21, 5}, 30, 0xFF, false, false}, // wider than h
      {{0, 0, 5, 14}, 30, 0xFF, false, false}, // higher than 2h/3
      {{0, 0, 0, 0}, 30, 0xFF, false, false},  // a speck
      {{0, 5, 5, 10}, 30, 1, true, true},      // well above row y
      {{0, 25, 5, 28}, 30, 1, true, false},
      {{0, 25, 5, 28}, 30, 2, false, true},
      {{0, 25, 5, 28}, 30, 2, true, true},
      {{0, 15, 5, 20}, 30, 2, true, false},      // half a line above: not below
      {{0, 31, 5, 34}, 30, 2, true, true},
      {{0, 31, 5, 34}, 30, 0x82, true, true},
      {{0, 36, 5, 39}, 30, 2, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MarkTests::IsSmallMarkAt(c.Area, c.Y, 20, c.Flags, c.Check, pen), c.Expected)
        << c.Area.left << "," << c.Area.top << " " << c.Flags;

  CTestGraph g(fragment, {{0, false}, {1, false}, {2, false}});
  // Vertex 1 qualifies when it is both arguments, while vertex 2, one cut further on, does not.
  EXPECT_TRUE(MarkTests::IsMarkOfArc(g[1], g[1], 1));
  EXPECT_FALSE(MarkTests::IsMarkOfArc(g[2], g[1], 1));
  // The strokes stand 40 columns apart, twice the height of 20 used above, which leaves a wide gap
  // at this cut.
  EXPECT_TRUE(MarkTests::IsCutWide(g[1]));

  // A "||" gives way to an "n" read behind it, here 5 weaker. Alone, or followed by "m", it stands
  // for itself.
  CTestRecognizer& bars = g[0].Link(g[1], {{"||", 50}, {"n", 45}});
  EXPECT_EQ(MarkTests::EffectiveGrapheme(bars), G("n"));
  CTestRecognizer& single = g[0].Link(g[1], {{"||", 50}});
  EXPECT_EQ(MarkTests::EffectiveGrapheme(single), G("||"));
  CTestRecognizer& other = g[0].Link(g[1], {{"||", 50}, {"m", 45}});
  EXPECT_EQ(MarkTests::EffectiveGrapheme(other), G("||"));
}

} // namespace
