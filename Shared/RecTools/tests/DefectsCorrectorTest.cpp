/*
 * Checks the repair of vectorised strokes: first single steps of CDefectsCorrector, then whole
 * runs of CFeaturesDefectsCorrector, then the removal of slant. Point lists become chains with
 * shared vertices, are corrected, and are read back as counts of chains, loops and vertex degrees
 * together with vertex positions. The single steps act on an image still being edited, while
 * Correct receives an editable copy and leaves it frozen. Slant is removed from a frozen image,
 * after which vertices, boxes and order must fit the moved points again.
 */
#include "Shared/RecTools/DefectsCorrector.h"
#include "Shared/RecTools/FeaturesDefectsCorrector.h"

#include "Shared/RecTools/Vectorizer.h"

#include "support/InternalErrorCheck.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using Points = std::vector<CImagePoint>;
using PointSet = std::set<std::pair<int, int>>;

// The editable copy of a frozen image, as the features holder corrects it.
Corv::CPtr<CVectorImage> EditableCopy(const std::vector<Points>& chains) {
  Corv::CPtr<CVectorImage> frozen = Support::PolylineImage(chains);
  // Box, sorting and freezing come in this order before the copy, so the corrector starts from an
  // image in its finished state.
  frozen->CalculateBoundingBox();
  frozen->Sort();
  frozen->EndEdit();
  return Corv::CPtr<CVectorImage>(new CVectorImage(*frozen));
}

// Collects positions, not counts: two vertices of one degree at the same point give a single
// entry. The number of vertices is checked separately through the degree map.
PointSet VertexPoints(const CVectorImage& image, int degree) {
  PointSet points;
  for (int i = 0; i < image.GetVertexCount(); ++i)
    if (image.GetVertex(i)->Degree() == degree) points.insert({image.GetVertex(i)->Point.x, image.GetVertex(i)->Point.y});
  return points;
}

TEST(DefectsCorrector, DotsBecomeShortStrokesOrGo) {
  {
    Corv::CPtr<CVectorImage> image = Support::PolylineImage({{{3, 4}}, {{6, 9}}});
    CDefectsCorrector corrector(*image, CImageRect(0, 0, 9, 9));
    // A dot grows by one point downwards, from (3, 4) to (3, 5). The second dot lies at y = 9, the
    // last row of the rectangle, has no room below and is deleted.
    corrector.ExtendDots();
    const CChain* inside = image->GetChain(0);
    ASSERT_FALSE(inside->Deleted);
    ASSERT_EQ(inside->Count, 2);
    EXPECT_EQ(inside->Points[1], CImagePoint(3, 5));
    EXPECT_EQ(inside->StartVertex->Degree(), 1);
    EXPECT_EQ(inside->EndVertex->Point, CImagePoint(3, 5));
    EXPECT_EQ(inside->Box, CImageRect(3, 4, 3, 5));
    EXPECT_TRUE(image->GetChain(1)->Deleted); // on the bottom row
  }
  // A dot outside the image rectangle is a broken image.
  Corv::CPtr<CVectorImage> outside = Support::PolylineImage({{{12, 4}}});
  Support::ExpectInternalError([&] { CDefectsCorrector(*outside, CImageRect(0, 0, 9, 9)).ExtendDots(); },
                               "Shared/RecTools/DefectsCorrector", 93);
}

TEST(DefectsCorrector, DuplicatesAndClosedSpikes) {
  struct Case {
    const char* name;
    std::vector<Points> chains;
    bool changed;
    std::vector<bool> deleted;
  };
  // Chains are duplicates when their points agree one by one in either direction; the first stays
  // and the later one is marked deleted. Sharing both ends is not enough, as the last two cases
  // show.
  const std::vector<Case> cases = {
      {"same points, same direction", {{{0, 0}, {5, 3}, {10, 0}}, {{0, 0}, {5, 3}, {10, 0}}}, true, {false, true}},
      {"same points, reversed", {{{0, 0}, {5, 3}, {10, 0}}, {{10, 0}, {5, 3}, {0, 0}}}, true, {false, true}},
      {"other inner points", {{{0, 0}, {5, 3}, {10, 0}}, {{0, 0}, {5, 4}, {10, 0}}}, false, {false, false}},
      {"other point counts", {{{0, 0}, {5, 3}, {10, 0}}, {{0, 0}, {10, 0}}}, false, {false, false}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Corv::CPtr<CVectorImage> image = Support::PolylineImage(k.chains);
    EXPECT_EQ(CDefectsCorrector(*image, CImageRect(0, 0, 20, 20)).RemoveDuplicateChains(), k.changed);
    for (int i = 0; i < image->GetChainCount(); ++i) EXPECT_EQ(image->GetChain(i)->Deleted, k.deleted[i]) << i;
  }
  // The first chain runs out to (5, 0) and back over itself. It is cut to its outward half, so (5,
  // 0) becomes a free end, while (0, 0) keeps degree 2 through the second stroke.
  Corv::CPtr<CVectorImage> spike = Support::PolylineImage({{{0, 0}, {5, 0}, {0, 0}}, {{0, 0}, {0, 9}}});
  CDefectsCorrector corrector(*spike, CImageRect(0, 0, 20, 20));
  EXPECT_TRUE(corrector.SplitClosedSpikes());
  const CChain* c = spike->GetChain(0);
  ASSERT_EQ(c->Count, 2);
  EXPECT_EQ(c->StartVertex->Degree(), 2);
  EXPECT_EQ(c->EndVertex->Degree(), 1);
  EXPECT_EQ(c->EndVertex->Point, CImagePoint(5, 0));
  // A repeated call finds nothing to split, so a caller may repeat the step until it reports no
  // change.
  EXPECT_FALSE(corrector.SplitClosedSpikes());
}

TEST(FeaturesDefectsCorrector, ThresholdsFollowTheSize) {
  Corv::CPtr<CVectorImage> image(new CVectorImage);
  // The limits for size 64 are the ones that decide the cases of the next test. At size 4 they
  // shrink but stay at 1 or more.
  const CFeaturesDefectsCorrector large(*image, 64), small(*image, 4);
  EXPECT_EQ(large.GetJoinDistance(), 12);
  EXPECT_EQ(large.GetSpurLength(), 8);
  EXPECT_EQ(large.GetBridgeLength(), 8);
  EXPECT_EQ(large.GetTailLength(), 7);
  EXPECT_EQ(small.GetJoinDistance(), 1);
  EXPECT_EQ(small.GetSpurLength(), 1);
  EXPECT_EQ(small.GetBridgeLength(), 2);
  EXPECT_EQ(small.GetTailLength(), 2);
}

TEST(FeaturesDefectsCorrector, Corrections) {
  // Describes the expected graph in several ways at once, because the same number of chains can be
  // joined quite differently. The degree map goes from a degree to the number of vertices that
  // have it.
  struct Case {
    const char* name;
    std::vector<Points> chains;
    int liveChains, loops;
    std::map<int, int> degrees;
    PointSet ends;       // free end points
    PointSet junctions;  // points of the vertices of degree 2 or more
  };
  // With join distance 12 a gap of 4 is bridged and one of 14 is not. The ends of the open ring
  // are 8 apart across and 6 down, a distance of 10, so it closes. The short bridge runs from y =
  // 20 to 23 and contracts to its midpoint, rounded down to (20, 21). In the case after it the
  // midpoint (20, 22) is already the next point of another chain at that junction, so the bridge
  // stays.
  const std::vector<Case> cases = {
      {"a small gap is bridged and the strokes merge",
       {{{10, 10}, {10, 30}}, {{10, 34}, {10, 60}}}, 1, 0, {{1, 2}}, {{10, 10}, {10, 60}}, {}},
      {"a gap wider than the join distance stays",
       {{{10, 10}, {10, 30}}, {{10, 44}, {10, 70}}}, 2, 0, {{1, 4}}, {{10, 10}, {10, 30}, {10, 44}, {10, 70}}, {}},
      {"two short strokes are not bridged",
       {{{10, 10}, {10, 18}}, {{10, 22}, {10, 30}}}, 2, 0, {{1, 4}}, {{10, 10}, {10, 18}, {10, 22}, {10, 30}}, {}},
      {"an open ring closes into a loop",
       {{{24, 11}, {16, 10}, {11, 14}, {10, 25}, {12, 33}, {18, 38}, {26, 38}, {32, 33}, {34, 25}, {32, 17}}},
       1, 1, {{2, 1}}, {}, {{32, 17}}},
      {"the tail under the apex of a V becomes the apex",
       {{{10, 10}, {20, 40}}, {{30, 10}, {20, 40}}, {{20, 40}, {20, 44}}}, 2, 0, {{1, 2}, {2, 1}},
       {{10, 10}, {30, 10}}, {{20, 44}}},
      {"the tail above the apex of an A becomes the apex",
       {{{20, 10}, {10, 40}}, {{20, 10}, {30, 40}}, {{20, 10}, {20, 6}}}, 2, 0, {{1, 2}, {2, 1}},
       {{10, 40}, {30, 40}}, {{20, 6}}},
      {"a short spur at a junction goes and the stroke merges again",
       {{{10, 10}, {10, 30}}, {{10, 30}, {10, 50}}, {{10, 30}, {14, 30}}}, 1, 0, {{1, 2}}, {{10, 10}, {10, 50}}, {}},
      {"a short bridge between two junctions contracts to one crossing",
       {{{5, 5}, {20, 20}}, {{35, 5}, {20, 20}}, {{20, 20}, {20, 23}}, {{20, 23}, {5, 38}}, {{20, 23}, {35, 38}}}, 4, 0,
       {{1, 4}, {4, 1}}, {{5, 5}, {35, 5}, {5, 38}, {35, 38}}, {{20, 21}}},
      {"a bridge whose midpoint is a neighbour point stays",
       {{{5, 5}, {20, 20}}, {{20, 20}, {20, 22}, {2, 26}}, {{20, 20}, {21, 22}, {20, 24}}, {{20, 24}, {10, 45}},
        {{20, 24}, {35, 38}}},
       5, 0, {{1, 4}, {3, 2}}, {{5, 5}, {2, 26}, {10, 45}, {35, 38}}, {{20, 20}, {20, 24}}},
      {"a U-turn is cut at the turn", {{{10, 10}, {10, 40}, {30, 12}}}, 2, 0, {{1, 2}, {2, 1}},
       {{10, 10}, {30, 12}}, {{10, 40}}},
      {"a dot beside a stroke goes", {{{5, 5}}, {{20, 5}, {20, 40}}}, 1, 0, {{1, 2}}, {{20, 5}, {20, 40}}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Corv::CPtr<CVectorImage> image = EditableCopy(k.chains);
    // The size 64 selects the limits, and false leaves out the slant removal, so end points can be
    // compared with the input.
    CFeaturesDefectsCorrector(*image, 64).Correct(false);
    ASSERT_FALSE(image->IsEditable());
    const Support::StrokeGraph graph = Support::SummarizeStrokes(*image);
    EXPECT_EQ(graph.chains, k.liveChains) << graph.ToString();
    EXPECT_EQ(graph.loops, k.loops) << graph.ToString();
    EXPECT_EQ(graph.degrees, k.degrees) << graph.ToString();
    EXPECT_EQ(VertexPoints(*image, 1), k.ends);
    PointSet junctions;
    // Vertices of degree 0 are left out of both sets; the degree map above would still show them.
    for (int d = 2; d <= 6; ++d)
      for (const auto& p : VertexPoints(*image, d)) junctions.insert(p);
    EXPECT_EQ(junctions, k.junctions);
    // Whatever was merged, moved or contracted, each chain end must still have a vertex, and that
    // vertex must lie exactly on the end point.
    for (int i = 0; i < image->GetChainCount(); ++i)
      for (int end : {0, 1}) {
        const CChain* c = image->GetChain(i);
        ASSERT_NE(c->GetVertex(end), nullptr);
        EXPECT_EQ(c->GetVertex(end)->Point, *c->GetEndPoint(end));
      }
  }
}

TEST(FeaturesDefectsCorrector, ImageWithoutDefectsIsOnlyFrozen) {
  // The bend in the first stroke is too gentle for a U-turn and the strokes lie further apart than
  // the join distance, so no correction applies.
  const std::vector<Points> chains = {{{10, 10}, {18, 30}, {10, 50}}, {{30, 10}, {30, 50}}};
  Corv::CPtr<CVectorImage> reference = Support::PolylineImage(chains);
  reference->CalculateBoundingBox();
  reference->Sort();
  reference->EndEdit();
  Corv::CPtr<CVectorImage> image(new CVectorImage(*reference));
  CFeaturesDefectsCorrector(*image, 64).Correct(false);
  ASSERT_FALSE(image->IsEditable());
  EXPECT_EQ(image->Compare(*reference), 0);
  EXPECT_EQ(image->GetVertexCount(), reference->GetVertexCount());
}

// Thinning leaves two close junctions at the crossing of a thick X; the
// features corrector contracts them into one crossing of degree 4.
TEST(FeaturesDefectsCorrector, VectorisedThickXGetsOneCrossing) {
  Support::DenseBitmap bitmap(48, 64);
  Support::DrawStroke(bitmap, 8, 8, 40, 56, 2.5);
  Support::DrawStroke(bitmap, 40, 8, 8, 56, 2.5);
  Corv::CPtr<CVectorImage> vectorised(new CVectorImage);
  CVectorizer(bitmap.ToImage(), 64, vectorised.get(), true).Vectorize();
  // Makes sure that the defect is there before it is corrected. Four free ends and two junctions
  // of degree 3 make (4 + 6) / 2 = 5 chains; contracting the bridge between the junctions leaves
  // 4.
  ASSERT_EQ(Support::SummarizeStrokes(*vectorised).degrees, (std::map<int, int>{{1, 4}, {3, 2}}));
  Corv::CPtr<CVectorImage> image(new CVectorImage(*vectorised));
  CFeaturesDefectsCorrector(*image, 64).Correct(false);
  const Support::StrokeGraph graph = Support::SummarizeStrokes(*image);
  EXPECT_EQ(graph.chains, 4) << graph.ToString();
  EXPECT_EQ(graph.degrees, (std::map<int, int>{{1, 4}, {4, 1}})) << graph.ToString();
}

TEST(FeaturesDefectsCorrector, SlantRemoval) {
  struct Case {
    const char* name;
    Points stroke;
    int num, den; // the slant applied
    Points result;
  };
  // The shear leaves the top row in place and moves lower rows by slant times their distance from
  // it. The first stroke shifts 20 to the left over 40 rows, a slant of 1/2, so its lower end
  // moves from 10 to 30. The steep stroke would need 30/20 but gets 2/3: over 20 rows that is 13
  // after rounding, and 10 becomes 23.
  const std::vector<Case> cases = {
      {"leaning right", {{30, 10}, {10, 50}}, 1, 2, {{30, 10}, {30, 50}}},
      {"leaning left", {{10, 10}, {30, 50}}, -1, 2, {{10, 10}, {10, 50}}},
      {"too steep: limited to 2/3", {{40, 10}, {10, 30}}, 2, 3, {{40, 10}, {23, 30}}},
      {"too steep the other way", {{10, 10}, {40, 30}}, -2, 3, {{10, 10}, {27, 30}}},
      {"all strokes on one side of the middle row", {{10, 20}, {40, 20}}, 0, 1, {{10, 20}, {40, 20}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Corv::CPtr<CVectorImage> image = Support::PolylineImage({k.stroke});
    image->CalculateBoundingBox();
    image->Sort();
    image->EndEdit();
    // Takes an image that is already frozen and returns the slant it removed, as a reduced
    // fraction.
    const Corv::rational slant = CorrectVectorImageSlant(*image);
    EXPECT_EQ(slant.num(), k.num);
    EXPECT_EQ(slant.den(), k.den);
    const CChain* c = image->GetChain(0);
    ASSERT_EQ(c->Count, static_cast<int>(k.result.size()));
    for (int i = 0; i < c->Count; ++i) EXPECT_EQ(c->Points[i], k.result[i]) << i;
    // Vertices follow their chain ends; boxes are recomputed.
    EXPECT_EQ(c->StartVertex->Point, c->Points[0]);
    EXPECT_EQ(c->EndVertex->Point, c->LastPoint());
    // The strokes have two points, so their ends give the full horizontal extent.
    EXPECT_EQ(image->Rect().left, std::min(k.result.front().x, k.result.back().x));
    EXPECT_EQ(image->Rect().right, std::max(k.result.front().x, k.result.back().x));
  }
}

TEST(FeaturesDefectsCorrector, CorrectDeslantsTheFrozenImageAndResorts) {
  // Two parallel strokes leaning right; after the shear the lower ends of
  // both lie under their upper ends, and the chain order follows the box.
  Corv::CPtr<CVectorImage> image = EditableCopy({{{50, 10}, {30, 50}}, {{30, 10}, {10, 50}}});
  // Passing true adds the slant removal, which has to sort again because the shear changes the
  // boxes.
  CFeaturesDefectsCorrector(*image, 64).Correct(true);
  ASSERT_FALSE(image->IsEditable());
  ASSERT_EQ(image->GetChainCount(), 2);
  EXPECT_EQ(image->GetChain(0)->Points[0], CImagePoint(30, 10));
  EXPECT_EQ(image->GetChain(0)->Points[1], CImagePoint(30, 50));
  EXPECT_EQ(image->GetChain(1)->Points[0], CImagePoint(50, 10));
  EXPECT_EQ(image->GetChain(1)->Points[1], CImagePoint(50, 50));
  // Each vertex stores its own position in the list, which a new sort must bring up to date.
  for (int i = 0; i < image->GetVertexCount(); ++i) EXPECT_EQ(image->GetVertex(i)->Index, i);
  EXPECT_LE(image->GetVertex(0)->Point.x, image->GetVertex(image->GetVertexCount() - 1)->Point.x);
}

} // namespace
