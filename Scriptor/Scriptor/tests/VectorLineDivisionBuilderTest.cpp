#include "Scriptor/Scriptor/VectorLineDivisionBuilder.h"

#include "Shared/RecTools/VectorImage.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

namespace {

using Corv::i32;
using Polylines = std::vector<std::vector<CImagePoint>>;

constexpr i32 kPen = 2048; // 2 pixels

CRLEImage TransposedInk(const Polylines& chains) {
  Support::DenseBitmap ink(120, 60);
  for (const auto& chain : chains)
    for (std::size_t k = 0; k + 1 < chain.size(); ++k)
      Support::DrawStroke(ink, chain[k].x, chain[k].y, chain[k + 1].x, chain[k + 1].y, 1.5);
  return ink.ToImage().Transpose();
}

struct Divided {
  Corv::CPtr<CVectorImage> image;
  CVectorImageDivision division;

  Divided(const Polylines& chains, i32 h, bool noPunctuation = false) : image(Support::PolylineImage(chains)) {
    const CRLEImage transposed = TransposedInk(chains);
    CVectorLineDivisionBuilder(*image, transposed, division, h, kPen, noPunctuation).Build();
  }
  std::vector<i32> Classes() const {
    std::vector<i32> classes;
    for (i32 k = 0; k <= division.GetPartCount(); ++k) classes.push_back(division.GetCut(k).Class);
    return classes;
  }
};

TEST(VectorLineDivisionBuilder, LineWithoutStrokesKeepsItsOneCut) {
  Corv::CPtr<CVectorImage> image(new CVectorImage);
  CVectorImageDivision division;
  const CRLEImage none;
  CVectorLineDivisionBuilder(*image, none, division, 40, kPen, false).Build();
  EXPECT_EQ(division.GetPartCount(), 0);
  EXPECT_EQ(division.GetCut(0).LeftLimit, -32768);
  EXPECT_EQ(division.GetCut(0).RightLimit, 32767);
  image->EndEdit();

  CVectorImageDivision used;
  used.AppendPart();
  EXPECT_EQ(Support::InternalErrorOf([&] { CVectorLineDivisionBuilder(*image, none, used, 40, kPen, false); }),
            std::make_pair(std::string("Scriptor/VectorLineDivisionBuilder"), 30));
}

TEST(VectorLineDivisionBuilder, TinyDotsMergeUnlessFirst) {
  // Two dots 3 pixels apart beside a tall stroke: merged after the stroke,
  // kept apart as the line's first components.
  const Polylines afterStroke = {{{10, 5}, {10, 35}}, {{30, 20}, {31, 20}}, {{33, 20}, {34, 20}}};
  const Polylines first = {{{2, 20}, {3, 20}}, {{5, 20}, {6, 20}}, {{20, 5}, {20, 35}}};
  EXPECT_EQ(Divided(afterStroke, 40).division.GetPartCount(), 2);
  EXPECT_EQ(Divided(first, 40).division.GetPartCount(), 3);
}

TEST(VectorLineDivisionBuilder, EnclosedComponentJoinsWithEverythingBetween) {
  // A wide stroke, one reaching past its right end, and a dot under it.
  const Polylines enclosed = {{{0, 10}, {40, 10}}, {{10, 30}, {44, 30}}, {{35, 50}, {37, 50}}};
  Divided d(enclosed, 100);
  ASSERT_GE(d.division.GetPartCount(), 1);
  for (i32 p = 0; p < d.division.GetPartCount(); ++p) EXPECT_EQ(d.division.GetPart(p).Component, 0);
  // With the dot beyond the wide stroke's end nothing joins.
  const Polylines outside = {{{0, 10}, {40, 10}}, {{10, 30}, {44, 30}}, {{60, 50}, {62, 50}}};
  Divided o(outside, 100);
  EXPECT_EQ(o.division.GetPartCount(), 3);
  EXPECT_EQ(o.Classes(), (std::vector<i32>{2, 2, 2, 2}));
}

TEST(VectorLineDivisionBuilder, LoopAcrossACutMerges) {
  // A box with two tails to the left from its two left corners. The box
  // touches the pieces on its left at both corners, so it merges with the
  // pieces from the nearest of them; the long tail's far end stays apart.
  const Polylines strokes = {{{40, 15}, {0, 15}},
                             {{40, 45}, {20, 45}},
                             {{40, 15}, {70, 15}, {70, 45}, {40, 45}},
                             {{40, 45}, {40, 15}}};
  Divided d(strokes, 40);
  ASSERT_EQ(d.division.GetPartCount(), 2);
  EXPECT_EQ(d.Classes(), (std::vector<i32>{2, 1, 2}));
  EXPECT_EQ(d.division.GetPart(1).Rect.right, 70);
  EXPECT_LT(d.division.GetPart(1).Rect.left, 40);
}

TEST(VectorLineDivisionBuilder, ShortPieceAfterWhiteMergesWithoutPunctuation) {
  // A short flat stroke running into a tall one at a pass vertex.
  const Polylines strokes = {{{60, 30}, {66, 32}}, {{66, 32}, {80, 10}}};
  Divided allowed(strokes, 40, false);
  EXPECT_EQ(allowed.division.GetPartCount(), 2);
  EXPECT_EQ(allowed.Classes(), (std::vector<i32>{2, 1, 2}));
  Divided none(strokes, 40, true);
  EXPECT_EQ(none.division.GetPartCount(), 1);
}

TEST(VectorLineDivisionBuilder, SteepBridgeBetweenJunctionsIsShared) {
  // Two boxes joined by the stroke between their corners: a vertical
  // bridge splits, one slanted beyond the pen's allowance does not.
  struct Case {
    i32 topX, bottomX;
    i32 parts;
  };
  for (const Case& c : {Case{40, 40, 2}, Case{36, 44, 1}}) {
    const CImagePoint top{c.topX, 15}, bottom{c.bottomX, 35};
    const Polylines strokes = {{top, {25, 15}, {25, 35}, bottom}, {top, {55, 15}, {55, 35}, bottom}, {top, bottom}};
    Divided d(strokes, 40);
    ASSERT_EQ(d.division.GetPartCount(), c.parts) << c.topX;
    if (c.parts != 2) continue;
    EXPECT_EQ(d.Classes(), (std::vector<i32>{2, 0, 2}));
    const CVectorImagePart& left = d.division.GetPart(0);
    const CVectorImagePart& right = d.division.GetPart(1);
    EXPECT_EQ(left.FirstChain + left.ChainCount - 1, right.FirstChain);
    const CChain* shared = d.division.GetChain(right.FirstChain);
    EXPECT_EQ(shared->Box.left, 40);
    EXPECT_EQ(shared->Box.right, 40);
    EXPECT_EQ(left.Rect, CImageRect(25, 15, 40, 35));
    EXPECT_EQ(right.Rect, CImageRect(40, 15, 55, 35));
    EXPECT_EQ(d.division.GetCut(1).LeftLimit, 40);
    EXPECT_EQ(d.division.GetCut(1).RightLimit, 40);
  }
}

} // namespace
