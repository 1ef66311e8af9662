#include "Shared/RecTools/APPROXIM.h"
#include "Shared/RecTools/VectorImage.h"

#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Corv::i32;
using Points = std::vector<CImagePoint>;

void Clean(CVectorImage& image) {
  image.Normalize();
  image.MergeChainsAtPassVertices();
  image.PurgeDeleted();
  image.CalculateBoundingBox();
  image.Sort();
}

TEST(VectorImageNormalization, StrokeGraphs) {
  struct Case {
    const char* name;
    std::vector<Points> chains;
    int liveChains, loops, ends;
    std::map<int, int> degrees;
  };
  const std::vector<Case> cases = {
      {"two equal points", {{{3, 3}, {3, 3}}}, 0, 0, 0, {}},
      {"spike", {{{0, 0}, {6, 0}, {0, 0}}}, 1, 0, 2, {{1, 2}}},
      {"crossing", {{{0, 5}, {10, 5}}, {{5, 0}, {5, 10}}}, 4, 0, 4, {{1, 4}, {4, 1}}},
      {"T junction", {{{0, 0}, {10, 0}}, {{5, 8}, {5, 0}}}, 3, 0, 3, {{1, 3}, {3, 1}}},
      {"figure eight", {{{5, 5}, {0, 0}, {10, 0}, {5, 5}, {0, 10}, {10, 10}, {5, 5}}}, 2, 2, 0, {{4, 1}}},
      {"loop with tails", {{{0, 5}, {5, 5}, {8, 2}, {11, 5}, {8, 8}, {5, 5}, {5, 12}}}, 3, 1, 2, {{1, 2}, {4, 1}}},
      {"duplicate segments", {{{0, 0}, {5, 5}}, {{5, 5}, {0, 0}}, {{5, 5}, {9, 5}}}, 1, 0, 2, {{1, 2}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto image = Support::PolylineImage(k.chains);
    Clean(*image);
    const Support::StrokeGraph g = Support::SummarizeStrokes(*image);
    EXPECT_EQ(g.chains, k.liveChains) << g.ToString();
    EXPECT_EQ(g.loops, k.loops) << g.ToString();
    EXPECT_EQ(g.ends, k.ends) << g.ToString();
    EXPECT_EQ(g.degrees, k.degrees) << g.ToString();
  }
}

TEST(VectorImageNormalization, CrossingPointIsInsertedIntoBothChains) {
  auto image = Support::PolylineImage({{{0, 5}, {10, 5}}, {{5, 0}, {5, 10}}});
  image->Normalize();
  image->PurgeDeleted();
  CChainVertex* center = nullptr;
  for (i32 i = 0; i < image->GetVertexCount(); ++i)
    if (image->GetVertex(i)->Point == CImagePoint(5, 5)) center = image->GetVertex(i);
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(center->Degree(), 4);
  // A vertex of degree 4 is not a pass vertex.
  image->MergeChainsAtPassVertices();
  EXPECT_EQ(center->Degree(), 4);
}

TEST(ApproximateChain, KeepsSignificantCorners) {
  auto approximate = [](const Points& points, i32 lineHeight, i32 penWidth) {
    Corv::CPtr<CVectorImage> image(new CVectorImage);
    CChain* c = image->AddChain(static_cast<i32>(points.size()));
    for (const CImagePoint& p : points) c->AppendPoint(p.x, p.y);
    ApproximateChain(*c, lineHeight, penWidth);
    return Points(c->Points, c->Points + c->Count);
  };
  Points straight;
  for (i32 x = 0; x <= 20; ++x) straight.push_back({x, 3});
  EXPECT_EQ(approximate(straight, 40, 3072), (Points{{0, 3}, {20, 3}}));

  Points corner;
  for (i32 x = 0; x <= 10; ++x) corner.push_back({x, 0});
  for (i32 y = 1; y <= 10; ++y) corner.push_back({10, y});
  EXPECT_EQ(approximate(corner, 40, 3072), (Points{{0, 0}, {10, 0}, {10, 10}}));

  // A closed square keeps its start, its middle point and its end.
  const Points square = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}};
  const Points kept = approximate(square, 40, 3072);
  ASSERT_GE(kept.size(), 3u);
  EXPECT_EQ(kept.front(), CImagePoint(0, 0));
  EXPECT_EQ(kept.back(), CImagePoint(0, 0));
  EXPECT_NE(std::find(kept.begin(), kept.end(), CImagePoint(8, 8)), kept.end());
}

TEST(ApproximateChain, AngleThresholdFollowsArmLength) {
  // H = 40 and arms of total length 20: the threshold is 175 - 16 = 159.
  const CImagePoint p0(0, 0), p2(20, 0);
  // 158 degrees at p1 with a deviation below half the pen width: significant by angle.
  EXPECT_TRUE(IsSignificantVertex(p0, {10, 2}, p2, 158, 40, 1 << 20));
  EXPECT_FALSE(IsSignificantVertex(p0, {10, 2}, p2, 159, 40, 1 << 20));
  // Arms of total length 2: the threshold is 175 - 160 = 15.
  EXPECT_TRUE(IsSignificantVertex({0, 0}, {1, 0}, {2, 0}, 14, 40, 1 << 20));
  EXPECT_FALSE(IsSignificantVertex({0, 0}, {1, 0}, {2, 0}, 15, 40, 1 << 20));
  // Past the angle test, a deviation of more than half the pen width counts.
  EXPECT_TRUE(IsSignificantVertex(p0, {10, 2}, p2, 170, 40, 3000));
  EXPECT_FALSE(IsSignificantVertex(p0, {10, 2}, p2, 170, 40, 5000));
}

TEST(RelativeSizeFactor, PiecewiseLinear) {
  const std::vector<std::pair<i32, i32>> cases = {
      {-5, 256}, {0, 256}, {100, 256}, {300, 616}, {499, 974}, {500, 976}, {900, 976}};
  for (auto [x, y] : cases) EXPECT_EQ(GetRelativeSizeFactor(x), y) << x;
}

} // namespace
