/*
 * Checks how an arc of the character graph, which holds the readings of one piece between two
 * cuts, is compared with other arcs and turned into an output record. Readings are planted with
 * SetReadings or Link, so no real recognition decides the outcome. FillResult then cleans up the
 * readings in place and derives the output from them, from the two end vertices and from the piece
 * image if there is one. Readings and innerCuts therefore have to be set before it is called.
 */
#include "Scriptor/LineFrag/ImageRecognizer.h"

#include "support/CharacterGraphFixtures.h"
#include "support/FieldContextFixtures.h"

#include <gtest/gtest.h>

namespace {

using Support::CTestFragment;
using Support::CTestGraph;
using Support::CTestRecognizer;
using Support::SetReadings;

TGraphemeCode G(const char* name) { return GraphemeCodeByName(name); }

// A 4 x 16 piece at (10, 5) of a line of x-height 20.
CImageWithMetrics SmallPiece() {
  // The bitmap has the size of the rectangle passed below: 14 - 10 = 4 columns and 21 - 5 = 16
  // rows.
  Support::DenseBitmap ink(4, 16);
  Support::DrawStroke(ink, 2, 1, 2, 14, 1.5);
  return CImageWithMetrics(ink.ToImage(), Corv::CRect{10, 5, 14, 21}, 14, 10, 0x7FFFFFFF, -1);
}

// Members are built in declaration order: the fragment refers to the line, so the line has to stay
// above it.
class ImageRecognizer : public ::testing::Test {
protected:
  Support::CGraphemeTablesScope tables;
  Corv::CPtr<CLine> line = Support::GraphStrokeLine({20, 60, 100, 140}, 170);
  CTestFragment fragment{*line};
};

// With 20 as the second argument the factor is 256 up to width 20, then grows by 9 per column:
// width 40 gives 256 + 9 * 20 = 436. At width 100 it reaches 976 and stays there, as width 300
// shows.
TEST_F(ImageRecognizer, RelativeWidthFactor) {
  struct Case {
    Corv::i32 Width, Expected;
  } cases[] = {{0, 256}, {10, 256}, {20, 256}, {40, 436}, {60, 616}, {100, 976}, {300, 976}};
  for (const Case& c : cases) EXPECT_EQ(CImageRecognizer::RelativeWidthFactor(c.Width, 20), c.Expected) << c.Width;
}

TEST_F(ImageRecognizer, ClassOneEndBeatsClassZeroByTwentyAndTiesGoLeft) {
  // Vertex 1 is a joined cut (class 0), vertex 2 a clean one (class 1).
  CTestGraph g(fragment, {{0, false}, {1, true}, {2, false}, {3, false}});
  // 49 loses here, because the clean end adds 20 to the other arc: 30 + 20 = 50.
  CTestRecognizer& toJoined = g[0].Link(g[1], {{"a", 49}});
  CTestRecognizer& toClean = g[0].Link(g[2], {{"a", 30}});
  EXPECT_TRUE(toJoined.IsWorseThan(toClean));
  EXPECT_FALSE(toClean.IsWorseThan(toJoined));
  // 51 now exceeds the same 50, so the order turns round.
  SetReadings(toJoined.Result(), {{"a", 51}});
  EXPECT_TRUE(toClean.IsWorseThan(toJoined));
  // Equal weights: the arc reaching less far is better.
  CTestRecognizer& farther = g[0].Link(g[3], {{"a", 30}});
  // Checked in both directions: of two arcs with equal weight exactly one is worse, so the choice
  // between them does not depend on the order of comparison.
  EXPECT_TRUE(farther.IsWorseThan(toClean));
  EXPECT_FALSE(toClean.IsWorseThan(farther));
}

// When "||" and "n" tie at 55 with "||" first, the inner cuts decide: none keeps "n", one keeps
// "||". A "||" leading 50 to 45 displaces "n" even without inner cuts. With "n" listed first both
// stay, while "|||" and "U" go; "n" gets bar mark 1 when tied at 48 and 0 when it leads 52 to 48.
TEST_F(ImageRecognizer, BarCleanUp) {
  struct Case {
    std::initializer_list<Support::CTestReading> In;
    Corv::i32 InnerCuts;
    std::vector<const char*> Out;
    std::vector<unsigned> BarMarks;
  } cases[] = {
      {{{"||", 55}, {"n", 55}}, 0, {"n"}, {0}},
      {{{"||", 55}, {"n", 55}}, 1, {"||"}, {0}},
      {{{"||", 50}, {"n", 45}, {"a", 40}}, 0, {"||", "a"}, {0, 0}},
      {{{"n", 48}, {"||", 48}, {"|||", 40}, {"U", 30}}, 1, {"n", "||"}, {1, 0}},
      {{{"n", 52}, {"||", 48}}, 1, {"n", "||"}, {0, 0}},
  };
  CTestGraph g(fragment, {{0, false}, {1, false}});
  for (const Case& c : cases) {
    CTestRecognizer arc(SmallPiece(), *line, g[0], g[1]);
    SetReadings(arc.Result(), c.In);
    arc.innerCuts = c.InnerCuts;
    arc.FillResult();
    // Has to be an assertion that stops the test, since the loop below indexes the readings by the
    // expected count.
    ASSERT_EQ(arc.Result().GetCount(), static_cast<int>(c.Out.size())) << c.Out[0];
    for (std::size_t i = 0; i < c.Out.size(); ++i) {
      EXPECT_EQ(arc.Result()[static_cast<int>(i)].Code, G(c.Out[i])) << i;
      EXPECT_EQ(arc.Result()[static_cast<int>(i)].GetBarMark(), c.BarMarks[i]) << i;
    }
  }
}

TEST_F(ImageRecognizer, FillResultWithoutImageClearsThePieceFields) {
  CTestGraph g(fragment, {{0, true}, {1, true}});
  CTestRecognizer& arc = g[0].Link(g[1], {{"a", 40}, {"UNKNOWN", 10}});
  // A nonzero count shows that the inner-cut marks depend on the image as well: Flags0 below still
  // holds nothing but 0x04.
  arc.innerCuts = 3;
  arc.FillResult();
  const CImageRecognizerOutput& o = arc.Output();
  EXPECT_EQ(o.BestGrapheme, G("a"));
  EXPECT_EQ(o.BestConfidence, 40);
  EXPECT_EQ(o.StartOrdinal, 0);
  EXPECT_EQ(o.EndOrdinal, 1);
  EXPECT_EQ(o.Flags0, 0x04); // structural bits only: no image, no joined-cut marks
  EXPECT_EQ(o.Flags1 & 0x03, 0);
  EXPECT_EQ(o.Flags2 & 0x33, 0);
  EXPECT_EQ(o.HeightBelowBaseline, 0);
  EXPECT_EQ(o.LineRect[2], 0);
  EXPECT_EQ(o.PositionCodes, 9u | (9u << 5));
  // The best reading gets level 4 in both highlights, the "UNKNOWN" one after it gets 0.
  EXPECT_EQ(arc.Result()[0].GetFirstHighlightLevel(), 4u);
  EXPECT_EQ(arc.Result()[0].GetSecondHighlightLevel(), 4u);
  EXPECT_EQ(arc.Result()[1].GetFirstHighlightLevel(), 0u);
  EXPECT_EQ(arc.Result()[1].GetSecondHighlightLevel(), 0u);

  // With an image the joined-cut and inner-cut marks are set.
  auto* linked = new CTestRecognizer(SmallPiece(), *line, g[0], g[1]);
  g[0].LinkArc(linked, &g[1]);
  CTestRecognizer& piece = *linked;
  SetReadings(piece.Result(), {{"a", 40}});
  piece.innerCuts = 2;
  piece.FillResult();
  EXPECT_EQ(piece.Output().Flags0, 0x01 | 0x04 | 0x10 | 0x40);
  EXPECT_EQ(piece.Output().Flags1 & 0x03, 0x01);
  EXPECT_EQ(piece.Output().Flags2 & 0x03, 0x01);
  // Compared with the image's own rectangle, so the check holds whatever rectangle the image keeps
  // for the piece.
  EXPECT_EQ(piece.Output().LineRect[0], piece.Image().GetRect().left);
  EXPECT_EQ(piece.Output().LineRect[3], piece.Image().GetRect().bottom);
  EXPECT_EQ(piece.Output().HeightBelowBaseline, piece.Image().GetHeightBelowBaseline());
}

// A dash alone is enough at 20. Behind "a" it may trail by 10 (40 to 30) but not by 11, behind
// "blt" even by 20. Behind "." it does not count, although it trails by just 5.
TEST_F(ImageRecognizer, DashSplit) {
  struct Case {
    std::initializer_list<Support::CTestReading> In;
    bool Expected;
  } cases[] = {
      {{{"-", 20}}, true},
      {{{"a", 40}}, false},
      {{{".", 50}, {"-", 45}}, false},
      {{{"a", 40}, {"-", 30}}, true},
      {{{"a", 40}, {"-", 29}}, false},
      {{{"blt", 50}, {"-", 30}}, true},
      {{{"a", 50}, {"-", 30}}, false},
  };
  CTestGraph g(fragment, {{0, false}, {1, false}});
  for (const Case& c : cases) {
    CTestRecognizer& arc = g[0].Link(g[1], c.In);
    EXPECT_EQ(arc.HasDashSplit(), c.Expected) << c.In.begin()->Name << " " << c.In.size();
  }
}

} // namespace
