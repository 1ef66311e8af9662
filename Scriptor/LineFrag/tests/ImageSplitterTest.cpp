/*
 * Checks how the vertices of the character graph, each standing at a cut, create, reject, merge
 * and compose the arcs that leave them. A vertex obtains new arcs through its maker callback,
 * which lets a case dictate the readings and the merge request. Work runs from right to left: a
 * vertex uses the path confidence, best arc or alternatives of the vertices after it, so those
 * have to be updated first. All graphs of one case share the fixture's fragment and with it the
 * set of allowed graphemes.
 */
#include "Scriptor/LineFrag/ImageSplitter.h"

#include "support/CharacterGraphFixtures.h"
#include "support/FieldContextFixtures.h"

#include "corvel/Setup.h"

#include <gtest/gtest.h>

namespace {

using Support::CTestFragment;
using Support::CTestGraph;
using Support::CTestRecognizer;
using Support::CTestSplitter;
using Support::SetReadings;

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

class ImageSplitter : public ::testing::Test {
protected:
  // The ProhibitRecognizeByCuts case changes a process-wide setting; dropping the cache here keeps
  // its value from leaking into later cases.
  void TearDown() override { Corv::ResetSettingsCache(); }

  Support::CGraphemeTablesScope tables;
  // Gaps 40 columns wide: wider than two thirds of the line height.
  Corv::CPtr<CLine> line = Support::GraphStrokeLine({20, 60, 100, 140}, 170);
  CTestFragment fragment{*line};
};

TEST_F(ImageSplitter, ClassZeroCutRejectsArcsTwentyOneBelowThePath) {
  CTestGraph g(fragment, {{0, false}, {1, true}, {2, false}, {4, false}});
  g[3].MakeFinal();
  CTestRecognizer& whole = g[0].Link(g[3], {{"a", 50}});
  // Rejection is measured against the path confidence, so it has to be set before the checks. The
  // end vertex is final, which makes the path as good as this arc: 50.
  g[0].UpdatePathConfidence(whole);
  EXPECT_EQ(g[0].GetPathConfidence(), 50);

  // At the joined cut 29 is 21 below the path and rejected, while 30 is 20 below and kept. The
  // clean cut of vertex 2 keeps 29 as well.
  EXPECT_TRUE(g[0].IsArcRejected(g[0].Link(g[1], {{"a", 29}})));
  EXPECT_FALSE(g[0].IsArcRejected(g[0].Link(g[1], {{"a", 30}})));
  EXPECT_FALSE(g[0].IsArcRejected(g[0].Link(g[2], {{"a", 29}})));
  // A confidence equal to the path's does not help an arc that was already marked as rejected.
  CTestRecognizer& rejected = g[0].Link(g[2], {{"a", 50}});
  rejected.Reject();
  EXPECT_TRUE(g[0].IsArcRejected(rejected));

  // The path confidence takes the end vertex's best arc when it is not final.
  CTestRecognizer& next = g[2].Link(g[3], {{"a", 35}});
  g[2].UpdateBestArcConfidence(next);
  // The 54 of this arc does not count, because the way on from vertex 2 is worth just 35.
  CTestRecognizer& into = g[1].Link(g[2], {{"a", 54}});
  g[1].UpdatePathConfidence(into);
  EXPECT_EQ(g[1].GetPathConfidence(), 35);
}

TEST_F(ImageSplitter, WeakArcWithMergeRequestIsAbsorbed) {
  CTestGraph g(fragment, {{0, false}, {1, false}, {2, false}});
  g[1].Link(g[2], {{"a", 45}});
  g[0].maker = [&](CTestSplitter& from, CTestSplitter& to, bool, bool& merge) {
    // Asks for a merge with the next piece. With a reading of only 5, the arc is carried on past
    // vertex 1 to vertex 2.
    merge = true;
    auto* arc = new CTestRecognizer(CImageWithMetrics(), *line, from, to);
    SetReadings(arc->reading, {{"a", 5}});
    return arc;
  };
  g[0].TryArc(g[1]);
  bool reachesTwo = false;
  for (Corv::i32 i = 0; i < g[0].GetArcCount(); ++i)
    if (g[0].GetArc(i)->To() == &g[2] && !g[0].GetArc(i)->IsRejected()) reachesTwo = true;
  EXPECT_TRUE(reachesTwo);

  // A strong arc with the same request keeps the end vertex apart.
  CTestGraph h(fragment, {{0, false}, {1, false}, {2, false}});
  h[1].Link(h[2], {{"a", 45}});
  h[0].maker = [&](CTestSplitter& from, CTestSplitter& to, bool, bool& merge) {
    // Here no merge is requested and the reading is 40, so a single arc remains and it ends at
    // vertex 1.
    merge = false;
    auto* arc = new CTestRecognizer(CImageWithMetrics(), *line, from, to);
    SetReadings(arc->reading, {{"a", 40}});
    return arc;
  };
  h[0].TryArc(h[1]);
  ASSERT_EQ(h[0].GetArcCount(), 1);
  EXPECT_EQ(h[0].GetArc(0)->To(), &h[1]);
  EXPECT_EQ(static_cast<CTestRecognizer*>(h[0].GetArc(0))->recognized, 1);
}

TEST_F(ImageSplitter, ProhibitRecognizeByCutsMakesWholeArcsOnly) {
  for (const char* setting : {"0", "1"}) {
    // Set before the graph is built and raised, because generating the arcs is what consults the
    // setting. A value of "1" must leave byCuts at 0.
    Corv::SetSetting("Scribal\\Control", "ProhibitRecognizeByCuts", setting);
    CTestGraph g(fragment, {{0, false}, {4, false}});
    CGLDVertex::RaiseLevel(g[0], CGLDVertex::LEVEL_GENERATED);
    EXPECT_EQ(g[0].byCuts, setting[0] == '0' ? 1 : 0) << setting;
  }
}

TEST_F(ImageSplitter, SoftSignAndBarAcrossAWideGapComposeAYery) {
  CTestGraph g(fragment, {{1, false}, {2, false}, {3, false}});
  // The new arc carries neither image nor readings, so the joined reading found later can only
  // come from the composition.
  g[0].maker = [&](CTestSplitter& from, CTestSplitter& to, bool, bool&) {
    return new CTestRecognizer(CImageWithMetrics(), *line, from, to);
  };
  g[1].InitializePosition();
  // The limit is 2 * 20 / 3 = 13 in integer arithmetic. The position has to be initialized first,
  // since the width is taken from it.
  ASSERT_GT(g[1].GetOwnWidth(), 2 * 20 / 3);
  g[0].Link(g[1], {{"\xFC", 50}});
  g[1].Link(g[2], {{"|", 45}, {"l", 44}});
  // Right to left: vertex 1 needs the alternatives of vertex 2, and the second level of vertex 0
  // needs those of vertex 1.
  g[2].CollectAlternatives();
  g[1].CollectAlternatives();
  // Of the readings "|" and "l" a single alternative is kept.
  ASSERT_EQ(g[1].GetAlternativesOfInterest().GetSize(), 1);
  g[0].CollectSecondLevel();

  const CImageRecognizer* yery = nullptr;
  for (Corv::i32 i = 0; i < g[0].GetArcCount(); ++i)
    if (g[0].GetArc(i)->To() == &g[2]) yery = g[0].GetRecognizer(i);
  ASSERT_NE(yery, nullptr);
  const CRecVariant* v = yery->Result().FindVariant(G("\xFB"));
  ASSERT_NE(v, nullptr);
  // Both parts' confidences plus the row's bonus of 6, less 55, give 46.
  EXPECT_EQ(v->Quality, 50 + 45 + 6 - 55);
  EXPECT_TRUE(v->Has(CRecVariant::RVF_Composed));

  // A field that does not allow the joined grapheme gets no composition.
  CTestGraph h(fragment, {{1, false}, {2, false}, {3, false}});
  h[0].maker = g[0].maker;
  // Changes the fragment that graph g uses too, so this half has to follow the one that expects a
  // composition.
  fragment.Allowed().Exclude(G("\xFB"));
  h[1].InitializePosition();
  h[0].Link(h[1], {{"\xFC", 50}});
  h[1].Link(h[2], {{"|", 45}});
  h[1].CollectAlternatives();
  h[0].CollectSecondLevel();
  // What remains is the arc linked by hand.
  EXPECT_EQ(h[0].GetArcCount(), 1);
}

// A marked arc with a rival to the same end vertex has each reading shifted by the rival's 50 less
// 58: 40 becomes 32 and 30 becomes 22. Without a rival 55 loses 3, and the weak 19 is left alone.
TEST_F(ImageSplitter, AdjustCompetingLowersMarkedArcs) {
  CTestGraph g(fragment, {{0, false}, {1, false}, {2, false}});
  CTestRecognizer& marked = g[0].Link(g[1], {{"a", 40}, {"o", 30}});
  marked.SetSecondLevelMark();
  g[0].Link(g[1], {{"b", 50}});
  CTestRecognizer& alone = g[0].Link(g[2], {{"a", 55}});
  alone.SetSecondLevelMark();
  CTestRecognizer& weak = g[1].Link(g[2], {{"a", 19}});
  weak.SetSecondLevelMark();
  g[0].AdjustCompeting();
  // Each call handles the arcs leaving its own vertex, so the weak arc needs this second one.
  g[1].AdjustCompeting();
  EXPECT_EQ(marked.Result()[0].Quality, 40 + 50 - 58);
  EXPECT_EQ(marked.Result()[1].Quality, 30 + 50 - 58);
  EXPECT_EQ(alone.GetConfidence(), 52);
  EXPECT_EQ(weak.GetConfidence(), 19);
}

TEST_F(ImageSplitter, InsertVertexKeepsOneVertexPerCut) {
  CTestGraph g(fragment, {{0, false}, {2, false}});
  auto* middle = new CTestSplitter(fragment, 1);
  EXPECT_EQ(g[0].InsertVertex(middle), middle);
  EXPECT_EQ(g[0].GetNext(), middle);
  EXPECT_EQ(middle->GetNext(), &g[1]);
  auto* again = new CTestSplitter(fragment, 1);
  // Gap 1 is already taken, so the existing vertex comes back. Callers have to go on with the
  // returned pointer, not with the one they passed in.
  EXPECT_EQ(g[0].InsertVertex(again), middle);
  auto* last = new CTestSplitter(fragment, 4);
  EXPECT_EQ(g[0].InsertVertex(last), last);
  EXPECT_EQ(g.Graph().GetLast(), last);
}

} // namespace
