/*
 * Runs small polylines with hand-picked shapes through the clean-up of a vector image and checks
 * the stroke graph that comes out. The raw chains are cut where they cross or share points, joined
 * again where just two ends meet, purged, and sorted. One group of tests counts chains, loops,
 * ends and vertex degrees, a second pins the exact array order and storage order, and others stop
 * after a single stage. The remaining tests check chain approximation with its angle and deviation
 * limits, sets of letters built from a case mask, and a piecewise linear size factor.
 */
#include "Shared/RecTools/APPROXIM.h"
#include "Shared/RecTools/VectorImage.h"

#include "glyphbase/Glyphbase.h"

#include "support/InternalErrorCheck.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Corv::i32;
using Points = std::vector<CImagePoint>;

// The order matters: merging needs the vertices that Normalize leaves behind, and the purge comes
// after the merge because a merge marks the absorbed chain as deleted. Sorting comes last, so that
// it arranges just the chains and vertices that survive.
void Clean(CVectorImage& image) {
  image.Normalize();
  image.MergeChainsAtPassVertices();
  image.PurgeDeleted();
  image.CalculateBoundingBox();
  image.Sort();
}

// A chain or vertex that should have vanished shows up as a wrong count. In the spike the way back
// covers the way out, so one chain with two ends remains. In the duplicate case the reversed copy
// goes, which leaves (5,5) with two chain ends, and these are merged into a single chain.
TEST(VectorImageNormalization, StrokeGraphs) {
  struct Case {
    const char* name;
    std::vector<Points> chains;
    int liveChains, loops, ends;
    std::map<int, int> degrees;
  };
  // The map goes from vertex degree to the number of vertices with that degree. The crossing has
  // four free ends of degree 1 and one centre of degree 4. A loop attaches both of its ends to the
  // same vertex, so the two loops of the figure eight give a single vertex of degree 4.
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
    // Printing the whole summary on failure shows which other counts moved along with the wrong
    // one.
    EXPECT_EQ(g.chains, k.liveChains) << g.ToString();
    EXPECT_EQ(g.loops, k.loops) << g.ToString();
    EXPECT_EQ(g.ends, k.ends) << g.ToString();
    EXPECT_EQ(g.degrees, k.degrees) << g.ToString();
  }
}

// Chains in array order as "@first-point-index: points", then the vertex
// points in array order.
std::string Layout(const CVectorImage& image) {
  std::ostringstream s;
  for (i32 i = 0; i < image.GetChainCount(); ++i) {
    const CChain* c = image.GetChain(i);
    s << "@" << image.PointIndex(c->Points) << ":";
    for (i32 k = 0; k < c->Count; ++k) s << " " << c->Points[k].x << "," << c->Points[k].y;
    s << "\n";
  }
  s << "vertices";
  for (i32 i = 0; i < image.GetVertexCount(); ++i)
    s << " " << image.GetVertex(i)->Point.x << "," << image.GetVertex(i)->Point.y;
  return s.str();
}

// These cases fix the order of the results, which the counts above cannot see. In the T junction
// the chain sorted first starts at point 2 and the second at point 0, so array order and storage
// order are independent: sorting moves chains but leaves their points in place.
TEST(VectorImageNormalization, StrokeGraphLayouts) {
  struct Case {
    const char* name;
    std::vector<Points> chains;
    const char* layout;
  };
  const std::vector<Case> cases = {
      {"two equal points", {{{3, 3}, {3, 3}}}, "vertices"},
      {"spike", {{{0, 0}, {6, 0}, {0, 0}}}, "@0: 0,0 6,0\nvertices 0,0 6,0"},
      {"crossing", {{{0, 5}, {10, 5}}, {{5, 0}, {5, 10}}},
       "@0: 0,5 5,5\n@2: 5,0 5,5\n@4: 5,5 10,5\n@6: 5,5 5,10\nvertices 0,5 5,5 5,0 5,10 10,5"},
      {"T junction", {{{0, 0}, {10, 0}}, {{5, 8}, {5, 0}}},
       "@2: 0,0 5,0\n@0: 5,8 5,0\n@4: 5,0 10,0\nvertices 0,0 5,0 5,8 10,0"},
      {"figure eight", {{{5, 5}, {0, 0}, {10, 0}, {5, 5}, {0, 10}, {10, 10}, {5, 5}}},
       "@0: 5,5 0,0 10,0 5,5\n@4: 5,5 0,10 10,10 5,5\nvertices 5,5"},
      {"loop with tails", {{{0, 5}, {5, 5}, {8, 2}, {11, 5}, {8, 8}, {5, 5}, {5, 12}}},
       "@0: 0,5 5,5\n@2: 5,5 5,12\n@4: 5,5 8,2 11,5 8,8 5,5\nvertices 0,5 5,12 5,5"},
      {"duplicate segments", {{{0, 0}, {5, 5}}, {{5, 5}, {0, 0}}, {{5, 5}, {9, 5}}},
       "@0: 0,0 5,5 9,5\nvertices 0,0 9,5"},
      {"shared points", {{{0, 5}, {10, 5}, {20, 5}}, {{0, 0}, {0, 5}, {0, 10}, {10, 10}, {10, 5}}},
       "@0: 0,5 10,5\n@2: 0,0 0,5\n@4: 0,5 0,10 10,10 10,5\n@8: 10,5 20,5\nvertices 0,5 0,0 10,5 20,5"},
  };
  for (const Case& k : cases) {
    auto image = Support::PolylineImage(k.chains);
    Clean(*image);
    // The layout is read from the frozen image, where the points lie packed without gaps and a
    // first-point index has a fixed value.
    image->EndEdit();
    EXPECT_EQ(Layout(*image), k.layout) << k.name;
  }
}

TEST(VectorImageNormalization, SharedPointsCutInScanOrder) {
  // The first equal pair in the scan is i's end (0, 5) with j's inner point:
  // j is cut first, then i at (10, 5), which meets j's tail at its end.
  auto image = Support::PolylineImage(
      {{{0, 5}, {10, 5}, {20, 5}}, {{0, 0}, {0, 5}, {0, 10}, {10, 10}, {10, 5}}});
  // Just the cutting step runs here, so the chains are seen before vertices, merging or sorting
  // change them.
  image->SplitAtCommonPoints();
  std::vector<Points> chains;
  for (i32 i = 0; i < image->GetChainCount(); ++i) {
    const CChain* c = image->GetChain(i);
    chains.emplace_back(c->Points, c->Points + c->Count);
  }
  // The two original chains keep their places and their leading parts, and the cut-off tails are
  // appended in the order of the cuts: j's tail becomes chain 2, i's tail chain 3. A cut point
  // belongs to both parts, so (0,5) ends chain 1 and starts chain 2.
  EXPECT_EQ(chains, (std::vector<Points>{{{0, 5}, {10, 5}},
                                         {{0, 0}, {0, 5}},
                                         {{0, 5}, {0, 10}, {10, 10}, {10, 5}},
                                         {{10, 5}, {20, 5}}}));
}

// Neither input chain has a point at (5,5); Normalize has to calculate it from the two segments.
// Both chains are then cut there, and the four resulting ends meet in one vertex.
TEST(VectorImageNormalization, CrossingPointIsInsertedIntoBothChains) {
  auto image = Support::PolylineImage({{{0, 5}, {10, 5}}, {{5, 0}, {5, 10}}});
  image->Normalize();
  image->PurgeDeleted();
  CChainVertex* center = nullptr;
  for (i32 i = 0; i < image->GetVertexCount(); ++i)
    if (image->GetVertex(i)->Point == CImagePoint(5, 5)) center = image->GetVertex(i);
  // This must stop the test, since the pointer is dereferenced on the next line.
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(center->Degree(), 4);
  // A vertex of degree 4 is not a pass vertex.
  image->MergeChainsAtPassVertices();
  EXPECT_EQ(center->Degree(), 4);
}

TEST(ApproximateChain, KeepsSignificantCorners) {
  // The chain is shortened in place, so the surviving points are copied out before the image is
  // released at the end of the call. Releasing it there also frees the shared point block for the
  // next call.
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

  // The second loop starts at y = 1, so the corner (10,0) is stored once and the chain has 21
  // distinct points.
  Points corner;
  for (i32 x = 0; x <= 10; ++x) corner.push_back({x, 0});
  for (i32 y = 1; y <= 10; ++y) corner.push_back({10, y});
  EXPECT_EQ(approximate(corner, 40, 3072), (Points{{0, 0}, {10, 0}, {10, 10}}));

  // A closed square keeps its start, its middle point and its end.
  const Points square = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}};
  const Points kept = approximate(square, 40, 3072);
  // The size is a lower bound because the test does not fix whether the other two corners of the
  // square survive. It also protects front() and back() from an empty vector.
  ASSERT_GE(kept.size(), 3u);
  EXPECT_EQ(kept.front(), CImagePoint(0, 0));
  EXPECT_EQ(kept.back(), CImagePoint(0, 0));
  EXPECT_NE(std::find(kept.begin(), kept.end(), CImagePoint(8, 8)), kept.end());
}

TEST(ApproximateChain, EveryCandidateMustDifferFromTheEnds) {
  // Point 2 repeats point 0; point 1 is the sharpest, yet the repeat is a
  // candidate too.
  Corv::CPtr<CVectorImage> image(new CVectorImage);
  CChain* c = image->AddChain(5);
  for (const CImagePoint& p : Points{{12, 0}, {6, 6}, {12, 0}, {3, 3}, {0, 0}}) c->AppendPoint(p.x, p.y);
  EXPECT_EQ(Support::InternalErrorOf([&] { ApproximateChain(*c, 40, 3072); }),
            std::make_pair(std::string("Shared/RecTools/Chain"), 221));
}

TEST(ApproximateChain, AngleThresholdFollowsArmLength) {
  // H = 40 and arms of total length 20: the threshold is 175 - 16 = 159.
  const CImagePoint p0(0, 0), p2(20, 0);
  // 158 degrees at p1 with a deviation below half the pen width: significant by angle.
  EXPECT_TRUE(IsSignificantVertex(p0, {10, 2}, p2, 158, 40, 1 << 20));
  // The comparison is strict: 158 is below the threshold and counts, 159 equals it and does not. A
  // pen width of 1 << 20 puts half the pen width far above the deviation, so the angle alone
  // decides.
  EXPECT_FALSE(IsSignificantVertex(p0, {10, 2}, p2, 159, 40, 1 << 20));
  // Arms of total length 2: the threshold is 175 - 160 = 15.
  EXPECT_TRUE(IsSignificantVertex({0, 0}, {1, 0}, {2, 0}, 14, 40, 1 << 20));
  // Both thresholds fit 175 less 320 divided by the arm length: 320 / 20 = 16 and 320 / 2 = 160.
  // Short arms therefore need a much sharper corner to count.
  EXPECT_FALSE(IsSignificantVertex({0, 0}, {1, 0}, {2, 0}, 15, 40, 1 << 20));
  // Past the angle test, a deviation of more than half the pen width counts.
  EXPECT_TRUE(IsSignificantVertex(p0, {10, 2}, p2, 170, 40, 3000));
  // The point lies 2 units off the line between its neighbours, which counts for a pen width of
  // 3000 but not for 5000. The pen width is thus given on a much finer scale than the point
  // coordinates.
  EXPECT_FALSE(IsSignificantVertex(p0, {10, 2}, p2, 170, 40, 5000));
}

TEST(LetterCaseSet, EntriesAreUnionsOfTheClassesInTheMask) {
  // The position in this array is the bit number in the mask: bit 0 undefined case, bit 1
  // lowercase, bit 2 uppercase, bit 3 titlecase. Mask 10 is 8 + 2, so it takes titlecase and
  // lowercase letters.
  const Corv::CUnicodeSet* classes[4] = {&LettersSets::UndefinedCaseCharacters(), &LettersSets::LowercaseLetters(),
                                         &LettersSets::UppercaseLetters(), &LettersSets::TitlecaseLetters()};
  struct Case {
    i32 mask;
    std::u16string in, out;
  };
  const std::vector<Case> cases = {
      {0, u"", u"aA\u01C5"},        {1, u"", u"aA\u01C5"},       {2, u"az", u"A\u01C5"},
      {4, u"AZ", u"a\u01C5"},       {6, u"aA", u"\u01C5"},       {8, u"\u01C5", u"aA"},
      {10, u"a\u01C5", u"A"},       {12, u"A\u01C5", u"a"},      {14, u"aA\u01C5", u""},
  };
  for (const Case& c : cases) {
    const Corv::CUnicodeSet set = GetLetterCaseSet(c.mask);
    for (char16_t ch : c.in) EXPECT_TRUE(set.Has(ch)) << "mask " << c.mask << " char " << int(ch);
    for (char16_t ch : c.out) EXPECT_FALSE(set.Has(ch)) << "mask " << c.mask << " char " << int(ch);
  }
  // The expected set is built bit by bit from the classes, so masks 0 to 14 are compared as whole
  // sets and not just by sample letters.
  for (i32 mask = 0; mask < 15; ++mask) {
    Corv::CUnicodeSet expected;
    for (int b = 0; b < 4; ++b)
      if (mask & (1 << b)) expected.Add(*classes[b]);
    EXPECT_EQ(GetLetterCaseSet(mask), expected) << "mask " << mask;
  }
  EXPECT_TRUE(GetLetterCaseSet(0).IsEmpty());
  // The table names no member for mask 1, so this check is what tells its set from an empty one.
  EXPECT_FALSE(GetLetterCaseSet(1).IsEmpty());
}

TEST(RelativeSizeFactor, PiecewiseLinear) {
  // The factor is flat at 256 up to 100 and flat at 976 from 500 on. In between it rises by 720
  // over 400 steps, or 1.8 per step: 300 gives 256 + 200 x 1.8 = 616, and 499 gives 256 + 718.2,
  // cut to 974.
  const std::vector<std::pair<i32, i32>> cases = {
      {-5, 256}, {0, 256}, {100, 256}, {300, 616}, {499, 974}, {500, 976}, {900, 976}};
  for (auto [x, y] : cases) EXPECT_EQ(GetRelativeSizeFactor(x), y) << x;
}

} // namespace
