#include "Scriptor/Scriptor/VectorCutPointsFinder.h"
#include "Scriptor/Scriptor/VectorConnectedComponentsFinder.h"

#include "Shared/RecTools/VectorImage.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Corv::i32;
using Support::DenseBitmap;
using Polylines = std::vector<std::vector<CImagePoint>>;

constexpr i32 kPen = 2048; // 2 pixels

// The strokes drawn as ink of the pen's width on a 100 x 60 line, with the
// ink of the given extra pixels removed (a thin neck).
DenseBitmap InkOf(const Polylines& chains, const std::vector<std::pair<int, int>>& erased = {}) {
  DenseBitmap ink(100, 60);
  for (const auto& chain : chains)
    for (std::size_t k = 0; k + 1 < chain.size(); ++k)
      Support::DrawStroke(ink, chain[k].x, chain[k].y, chain[k + 1].x, chain[k + 1].y, 1.5);
  for (auto [x, y] : erased) ink.Set(x, y, false);
  return ink;
}

struct Cut {
  Corv::CPtr<CVectorImage> image;
  CVectorImageDivision components;
  CVectorImageDivision pieces;

  Cut(const Polylines& chains, i32 h, const DenseBitmap& ink) : image(Support::PolylineImage(chains)) {
    CVectorConnectedComponentsFinder(*image, components).Find();
    const CRLEImage transposed = ink.ToImage().Transpose();
    CVectorCutPointsFinder(*image, transposed, h, kPen, components, pieces).Find();
  }
  Cut(const Polylines& chains, i32 h) : Cut(chains, h, InkOf(chains)) {}
};

Polylines Square(i32 x, i32 y, i32 side) {
  return {{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}}};
}

TEST(VectorCutPointsFinder, LoopIsOnePieceAndEachTailSegmentAnother) {
  Cut o(Square(10, 10, 20), 40);
  EXPECT_EQ(o.pieces.GetPartCount(), 1);
  EXPECT_FALSE(o.image->IsEditable());

  // A tail from the loop's corner forks once: three bridge segments.
  Polylines tailed = Square(20, 20, 20);
  tailed.push_back({{20, 20}, {12, 12}});
  tailed.push_back({{12, 12}, {4, 12}});
  tailed.push_back({{12, 12}, {12, 4}});
  Cut t(tailed, 200);
  ASSERT_EQ(t.pieces.GetPartCount(), 4);
  for (i32 p = 0; p < 4; ++p) EXPECT_EQ(t.pieces.GetPart(p).Component, 0);
  i32 chains = 0;
  for (i32 p = 0; p < 4; ++p) chains += t.pieces.GetPart(p).ChainCount;
  EXPECT_EQ(chains, t.pieces.GetChainCount());
}

// A bridge of length 20 with a right-angle corner between two three-way
// junctions, each with two short spurs.
Polylines CorneredBridge() {
  return {{{20, 20}, {32, 20}, {32, 28}},
          {{20, 20}, {15, 15}},
          {{20, 20}, {15, 25}},
          {{32, 28}, {37, 23}},
          {{32, 28}, {37, 33}}};
}

TEST(VectorCutPointsFinder, BridgeOfHalfTheHeightMaySplit) {
  struct Case {
    i32 h;
    i32 pieces;
  };
  for (const Case& c : {Case{40, 6}, Case{41, 6}, Case{42, 5}}) {
    Cut cut(CorneredBridge(), c.h);
    EXPECT_EQ(cut.pieces.GetPartCount(), c.pieces) << "h " << c.h;
  }
}

// A free stroke from (10, 30) with its one turn of the given direction.
Polylines Bent(CImagePoint turnTo) {
  return {{{10, 30}, {30, 30}, {static_cast<i32>(30 + turnTo.x), static_cast<i32>(30 + turnTo.y)}}};
}

TEST(VectorCutPointsFinder, SplitsOnlyAtTurnsOfAtLeast35Degrees) {
  // Find the offsets whose direction reads 34 and 35 degrees.
  CImagePoint at34{0, 0}, at35{0, 0};
  for (i32 dx = 20; dx < 30; ++dx)
    for (i32 dy = 1; dy < 20; ++dy) {
      if (VectorDirection(dx, dy) == 34) at34 = {dx, dy};
      if (VectorDirection(dx, dy) == 35) at35 = {dx, dy};
    }
  ASSERT_NE(at34.y, 0);
  ASSERT_NE(at35.y, 0);
  // Length about 44: splittable for h 56 (3h/4 = 42), too short for a
  // fallback split in the middle (h > 44).
  EXPECT_EQ(Cut(Bent(at34), 56).pieces.GetPartCount(), 1);
  EXPECT_EQ(Cut(Bent(at35), 56).pieces.GetPartCount(), 2);
}

TEST(VectorCutPointsFinder, RunSplitAtTheThinnestColumn) {
  // A straight stroke between junctions whose ink narrows at columns 40 and
  // 41 (existing point at 40) or 35 and 36 (inside a segment).
  auto line = [](i32 neck) {
    Polylines chains = {{{20, 30}, {40, 30}, {60, 30}}, {{20, 30}, {15, 25}}, {{20, 30}, {15, 35}},
                        {{60, 30}, {65, 25}}, {{60, 30}, {65, 35}}};
    std::vector<std::pair<int, int>> erased;
    for (i32 x = neck; x <= neck + 1; ++x) {
      erased.push_back({x, 29});
      erased.push_back({x, 31});
    }
    return std::make_pair(chains, InkOf(chains, erased));
  };
  struct Case {
    i32 neck;
    std::vector<CImagePoint> left;
  };
  for (const Case& c : {Case{40, {{20, 30}, {40, 30}}}, Case{35, {{20, 30}, {35, 30}}}}) {
    auto [chains, ink] = line(c.neck);
    Cut cut(chains, 40, ink);
    ASSERT_EQ(cut.pieces.GetPartCount(), 6) << "neck " << c.neck;
    bool found = false;
    for (i32 k = 0; k < cut.image->GetChainCount(); ++k) {
      const CChain* chain = cut.image->GetChain(k);
      found |= std::vector<CImagePoint>(chain->Points, chain->Points + chain->Count) == c.left;
    }
    EXPECT_TRUE(found) << "neck " << c.neck;
  }
}

TEST(VectorCutPointsFinder, StrokeDoublingBackIsNotSplitByColumn) {
  // A gentle hook: every turn below 35 degrees, the ink narrowed in the
  // middle of its upper arm.
  std::vector<CImagePoint> arc = {{20, 14}};
  for (i32 k = 0; k <= 8; ++k) {
    const double a = (-90 + 22.5 * k) * 3.14159265358979 / 180;
    arc.push_back({static_cast<i32>(std::lround(50 + 16 * std::cos(a))), static_cast<i32>(std::lround(30 + 16 * std::sin(a)))});
  }
  arc.push_back({30, 46});
  Polylines hook = {arc, {{20, 14}, {15, 9}}, {{20, 14}, {15, 19}}, {{30, 46}, {25, 41}}, {{30, 46}, {25, 51}}};
  std::vector<std::pair<int, int>> erased = {{35, 13}, {35, 15}, {36, 13}, {36, 15}};
  EXPECT_EQ(Cut(hook, 40, InkOf(hook, erased)).pieces.GetPartCount(), 5);
}

TEST(VectorCutPointsFinder, PiecesMustBeEmpty) {
  auto image = Support::PolylineImage({{{0, 0}, {1, 1}}});
  CVectorImageDivision components, pieces;
  pieces.AppendPart();
  const CRLEImage none;
  EXPECT_EQ(Support::InternalErrorOf([&] { CVectorCutPointsFinder(*image, none, 20, kPen, components, pieces); }),
            std::make_pair(std::string("Scriptor/VectorCutPointsFinder"), 37));
  image->EndEdit();
}

TEST(VectorCutPointsFinder, LongZigzagNeedsNoDeepCallStack) {
  // 20,000 chains of one open stroke: a single visit walks them all.
  Polylines chains;
  for (i32 k = 0; k < 20000; ++k) chains.push_back({{k, k % 2 * 3}, {k + 1, (k + 1) % 2 * 3}});
  auto image = Support::PolylineImage(chains);
  CVectorImageDivision components, pieces;
  CVectorConnectedComponentsFinder(*image, components).Find();
  const CRLEImage none;
  CVectorCutPointsFinder(*image, none, 400, kPen, components, pieces).Find();
  EXPECT_EQ(pieces.GetPartCount(), 20000);
}

TEST(VectorCutPointsFinder, LongScribbleSplitsAtEveryCornerWithoutDeepCalls) {
  // One open stroke of 2,000 right-angle turns on a low line: every turn
  // splits the bridge once more.
  std::vector<CImagePoint> saw;
  for (i32 k = 0; k <= 2000; ++k) saw.push_back({4 + k * 8, 10 + (k % 2) * 8});
  Cut cut({saw}, 16, DenseBitmap(2000 * 8 + 10, 30));
  EXPECT_EQ(cut.pieces.GetPartCount(), 2000);
  i32 chains = 0;
  for (i32 p = 0; p < cut.pieces.GetPartCount(); ++p) chains += cut.pieces.GetPart(p).ChainCount;
  EXPECT_EQ(chains, cut.pieces.GetChainCount());
}

} // namespace
