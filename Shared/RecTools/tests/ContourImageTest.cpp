/*
 * Checks the outlines traced from run-length images: the contour tree, the conversion back to an
 * image, the measurements on a contour and the lookup from a pixel edge to its contour entry. An
 * image goes through CContourImage, which builds the tree, and the tests compare it with a
 * written-out form, with the source image or with a dense bitmap. Two coordinate systems meet
 * here: outlines and boxes use the corners between pixels, while pixel lists and pixel rectangles
 * name the pixels themselves. Misuse is expected to raise an internal error, identified by its
 * number.
 */
#include "Shared/RecTools/ContourImage.h"
#include "Shared/RecTools/ContourToRLEImageConvertor.h"
#include "Shared/RecTools/Contourizer.h"
#include "Shared/RecTools/RasterToContourMap.h"

#include "support/ContourFixtures.h"
#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Support::MakeImageFromText;
using Support::TreeString;

// Only the size is taken from the second argument; the black pixels come from the contours alone,
// so equality with the source shows that the tree lost nothing.
CRLEImage ConvertBack(const CContourImage& contours, const CRLEImage& like) {
  CContourToRLEImageConvertor convertor(like.GetWidth(), like.GetHeight());
  CRLEImage result;
  convertor.Convert(result, contours);
  return result;
}

TEST(Contourizer, FixtureTrees) {
  struct Case {
    const char* what;
    std::vector<std::string> picture;
    const char* tree;
  };
  // A tree string gives the start corner, then one letter per unit step, with children in braces
  // and siblings separated by a space. The pixel at column 1, row 1 starts at its bottom-right
  // corner (2,2), goes left to (1,2), up to (1,1), right to (2,1) and down again. Holes run the
  // other way round, and pixels touching at a corner share one outline.
  const Case cases[] = {
      {"single pixel", {"...", ".#.", "..."}, "(2,2)LURD"},
      {"corner touch", {"#.", ".#"}, "(2,2)LULURDRD"},
      {"mirrored corner touch", {".#", "#."}, "(1,2)LURURDLD"},
      {"ring with a dot",
       {"#####",
        "#...#",
        "#.#.#",
        "#...#",
        "#####"},
       "(5,5)LLLLLUUUUURRRRRDDDDD{(1,4)RRRUUULLLDDD{(3,3)LURD}}"},
      {"U",
       {"#.#",
        "#.#",
        "###"},
       "(3,3)LLLUUURDDRUURDDD"},
      {"inverted U with a dot between the legs",
       {"#####",
        "#...#",
        "#.#.#",
        "#...#"},
       "(3,3)LURD (5,4)LUUULLLDDDLUUUURRRRRDDDD"},
      {"empty image", {"...", "..."}, ""},
  };
  for (const Case& c : cases) {
    CRLEImage image = MakeImageFromText(c.picture);
    CContourImage contours(image, true);
    EXPECT_EQ(TreeString(contours), c.tree) << c.what;
    EXPECT_EQ(ConvertBack(contours, image), image) << c.what;
  }
}

TEST(Contourizer, RandomImagesConvertBackExactly) {
  std::mt19937 rng(2024);
  for (int seed = 0; seed < 300; ++seed) {
    const int w = 1 + static_cast<int>(rng() % 40), h = 1 + static_cast<int>(rng() % 30);
    Support::DenseBitmap bitmap = Support::RandomBitmap(rng, w, h, 1 + seed % 4);
    CRLEImage image = bitmap.ToImage();
    CContourImage contours(image, true);
    ASSERT_EQ(ConvertBack(contours, image), image) << "seed " << seed << "\n" << bitmap.ToText();
    // Hole areas are negative, so they cancel the white pixels that the outer contour encloses.
    ASSERT_EQ(contours.GetTotalArea(), bitmap.BlackCount()) << "seed " << seed;
    // Outer contours have ink inside, holes do not; levels alternate.
    std::function<void(const CContourList&, bool)> check = [&](const CContourList& list, bool outer) {
      for (const CContour* c = list.First(); c; c = c->GetNext()) {
        ASSERT_EQ(c->GetArea() > 0, outer) << "seed " << seed;
        check(c->Children(), !outer);
      }
    };
    check(contours.OuterContours(), true);
  }
}

// The tree must not depend on how the rows are divided among calls to ProcessRows.
TEST(Contourizer, BatchesGiveTheSameTree) {
  std::mt19937 rng(5);
  for (int seed = 0; seed < 40; ++seed) {
    CRLEImage image = Support::RandomBitmap(rng, 30, 20, 2).ToImage();
    CContourImage whole(image, false);
    // The constructor already builds a complete tree, which has to be emptied before the rows are
    // fed in again, or every contour would be there twice.
    CContourImage batched(CRLEImage(image), false);
    // Rebuild the second tree from batches of rows.
    batched.OuterContours().DeleteAll();
    {
      CContourizer contourizer(&batched, image.GetWidth());
      const CRLERun* rows = image.GetRows();
      for (int y = 0; y < image.GetHeight();) {
        // Batches hold 1 to 7 rows and the last one is cut to what remains: seed 6 delivers the 20
        // rows as 7, 7 and 6.
        int n = std::min(1 + seed % 7, image.GetHeight() - y);
        contourizer.ProcessRows(rows, n);
        rows = SkipRLERows(rows, n);
        y += n;
      }
      // Comes after the last row; the tree is compared only when this call and the contourizer's
      // scope have ended.
      contourizer.Finish();
    }
    ASSERT_EQ(TreeString(batched), TreeString(whole)) << "seed " << seed;
  }
}

TEST(ContourImage, SinglePixelAndRun) {
  CContourImage dot(MakeImageFromText({"....", "....", "...#"}), true);
  const CContour* c = dot.GetFirstContour();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->GetStartPoint(), CImagePoint(4, 3));
  // The box ends one past the last pixel, at corner (4,3), while the pixel rectangle below
  // includes its last column and row and so stays at (3,2,3,2).
  EXPECT_EQ(c->GetBox(), CCrackRect(3, 2, 4, 3));
  EXPECT_EQ(c->GetArea(), 1);
  ASSERT_EQ(c->GetPixelCount(), 1);
  EXPECT_EQ(c->GetPixel(0), CImagePoint(3, 2));
  EXPECT_EQ(c->GetPixelRect(), CImageRect(3, 2, 3, 2));
  EXPECT_EQ(dot.GetTotalPerimeter(), 0);
  EXPECT_EQ(dot.LineThickness(), 1024);

  CContourImage run(MakeImageFromText({"###"}), true);
  CContour* r = run.GetFirstContour();
  // The walk goes left along the bottom edge and returns along the top. The middle pixel is
  // entered on both sides and each end pixel once, so three pixels give four entries.
  ASSERT_EQ(r->GetPixelCount(), 4);
  const CImagePoint expected[] = {{2, 0}, {1, 0}, {0, 0}, {1, 0}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r->GetPixel(i), expected[i]) << i;
  r->CalculateDiameter();
  EXPECT_EQ(r->GetDiameter(), CImageSegment({0, 0}, {2, 0}));
  EXPECT_EQ(run.GetTotalPerimeter(), 4);
  EXPECT_EQ(run.GetTotalArea(), 3);
  EXPECT_EQ(run.LineThickness(), 1024);
  EXPECT_EQ(r->CalculateLengthBetween(2, 2), 0);
  // Lengths follow the list forward and wrap at its end: 3 to 0 is one step, while 1 to 0 passes 2
  // and 3 and takes three.
  EXPECT_EQ(r->CalculateLengthBetween(3, 0), 1);
  EXPECT_EQ(r->CalculateLengthBetween(1, 0), 3);
  // The diameter was calculated above, and a second calculation on the same contour is an internal
  // error. The next line fails because the four entries have indices 0 to 3.
  EXPECT_EQ(Support::InternalErrorOf([&] { r->CalculateDiameter(); }).second, 225);
  EXPECT_EQ(Support::InternalErrorOf([&] { r->CalculateLengthBetween(0, 4); }).second, 277);
}

TEST(ContourImage, EmptyImage) {
  CContourImage empty(MakeImageFromText({"....", "...."}), true);
  EXPECT_EQ(empty.GetFirstContour(), nullptr);
  EXPECT_EQ(empty.GetBox(), CCrackRect());
  EXPECT_EQ(empty.GetTotalArea(), 0);
  EXPECT_EQ(empty.GetTotalPerimeter(), 0);
  EXPECT_EQ(empty.LineThickness(), 0);
  // Moving an image without contours keeps its empty box at zeros.
  CContourImage movedEmpty(MakeImageFromText({"....", "...."}), true, 7, 9);
  EXPECT_EQ(movedEmpty.GetBox(), CCrackRect());
  movedEmpty.Shift(-3, 2);
  EXPECT_EQ(movedEmpty.GetBox(), CCrackRect());
  EXPECT_EQ(Support::InternalErrorOf([] { CContourImage none(CRLEImage(), false); }),
            std::make_pair(std::string("CorvelKit/inc/Object"), 624));
}

TEST(ContourImage, RingQueries) {
  CContourImage ring(MakeImageFromText({"#####", "#...#", "#...#", "#...#", "#####"}), true);
  CContour* outer = ring.GetFirstContour();
  ASSERT_EQ(outer->GetChildCount(), 1);
  CContour* hole = outer->GetFirstChild();
  EXPECT_EQ(outer->GetArea(), 25);
  // The 3 x 3 hole counts as -9, which leaves 25 - 9 = 16 black pixels for the ring.
  EXPECT_EQ(hole->GetArea(), -9);
  EXPECT_EQ(ring.GetTotalArea(), 16);
  EXPECT_EQ(outer->CalculateTotalArea(), 16);
  EXPECT_EQ(hole->GetParent(), outer);
  EXPECT_TRUE(outer->IsAncestorOf(hole));
  EXPECT_FALSE(hole->IsAncestorOf(outer));
  EXPECT_FALSE(outer->IsAncestorOf(outer));
  EXPECT_TRUE(outer->HasLargeInside(0));
  EXPECT_FALSE(outer->HasLargeInside(3 * 1024));
  EXPECT_EQ(outer->NumberOfLargeInside(0), 1);
  // A hole's pixel list holds the black pixels around it, not the white ones inside, so its
  // rectangle equals that of the outer contour.
  EXPECT_EQ(hole->GetPixelRect(), CImageRect(0, 0, 4, 4));
  EXPECT_EQ(outer->GetPixelRect(), CImageRect(0, 0, 4, 4));
  EXPECT_TRUE(outer->IsPointInside({2, 2}));
  EXPECT_TRUE(hole->IsPointInside({2, 2}));
  EXPECT_FALSE(hole->IsPointInside({0, 2}));
  EXPECT_FALSE(outer->IsPointInside({5, 2}));
  EXPECT_TRUE(outer->IntersectsRect({0, 0, 1, 1}));
  // The rectangle lies wholly within the hole's outline but covers none of its pixels, so
  // overlapping boxes alone must not count as an intersection.
  EXPECT_FALSE(hole->IntersectsRect({2, 2, 3, 3}));
  // The outline turns 3 times in the top-left 2 x 2 corner, the hole once.
  EXPECT_GT(ring.CountTurnsInRect({0, 0, 1, 1}), 0);
  EXPECT_EQ(ring.CountTurnsInRect({10, 10, 12, 12}), 0);
}

TEST(ContourImage, HillArea) {
  // The L's outline runs (3,3) LLL UUU R DD RR D. Pixel 0 is (2,2), whose
  // step starts at corner (3,3); pixel 4 is (0,0), whose last step starts at
  // corner (1,0).
  CContourImage l(MakeImageFromText({"#..", "#..", "###"}), true);
  CContour* c = l.GetFirstContour();
  // Five black pixels give seven entries, because the walk passes (0,1) and (1,2) once on each
  // side of the stroke.
  const int n = c->GetPixelCount();
  ASSERT_EQ(n, 7);
  // Forward: the polygon (3,3) (0,3) (0,0) (1,0) closed by the chord, area 6.
  EXPECT_EQ(c->CalculateHillArea(0, 4), 6 * 1024);
  // Backward: (1,0) (1,2) (3,2) (3,3) closed by the chord, area 1.
  EXPECT_EQ(c->CalculateHillArea(4, 0), 1 * 1024);
  // Equal ends, an index equal to the count and a negative index are each refused with a number of
  // their own.
  EXPECT_EQ(Support::InternalErrorOf([&] { c->CalculateHillArea(1, 1); }).second, 427);
  EXPECT_EQ(Support::InternalErrorOf([&] { c->CalculateHillArea(0, n); }).second, 425);
  EXPECT_EQ(Support::InternalErrorOf([&] { c->CalculateHillArea(-1, 0); }).second, 426);
}

TEST(ContourImage, ShiftMovesTheTree) {
  CRLEImage image = MakeImageFromText({".#", "##"});
  CContourImage moved(image, true, 10, 20);
  CContourImage still(image, true);
  const CContour* m = moved.GetFirstContour();
  const CContour* s = still.GetFirstContour();
  EXPECT_EQ(m->GetStartPoint(), s->GetStartPoint() + CImageVector(10, 20));
  EXPECT_EQ(moved.GetBox(), CCrackRect(10, 20, 12, 22));
  EXPECT_EQ(m->GetPixel(0), s->GetPixel(0) + CImageVector(10, 20));

  // Shifting moves the outlines but drops the pixel lists, so they have to be rebuilt before a
  // pixel can be looked up.
  still.Shift(1, 1);
  EXPECT_EQ(still.GetFirstContour()->GetPixelCount(), 0);
  still.BuildPixelLists();
  EXPECT_NE(still.FindContourPixel({2, 1}, 0), nullptr);
  // Once the lookup above has been made, the image can neither be shifted nor be asked to create
  // its map again.
  EXPECT_EQ(Support::InternalErrorOf([&] { still.Shift(1, 0); }).second, 760);
  EXPECT_EQ(Support::InternalErrorOf([&] { still.CreateRasterToContourMap(); }).second, 825);
}

TEST(RasterToContourMap, FindsEdges) {
  CContourImage dot(MakeImageFromText({"...", ".#.", "..."}), true);
  // Directions 0 to 3 are right, down, left and up. A lone pixel has an edge on all four sides,
  // and all of them lead to its single entry.
  for (int d = 0; d < 4; ++d) {
    const CRasterToContourMapElement* e = dot.FindContourPixel({1, 1}, d);
    ASSERT_NE(e, nullptr) << d;
    EXPECT_EQ(e->contour, dot.GetFirstContour());
    EXPECT_EQ(e->index, 0);
    EXPECT_EQ(dot.FindContourPixel({0, 0}, d), nullptr);
  }
  EXPECT_EQ(Support::InternalErrorOf([&] { dot.FindContourPixel({1, 1}, 4); }).second, 137);

  CContourImage run(MakeImageFromText({"###"}), true);
  // The middle pixel has black neighbours left and right, so only its bottom and top are edges.
  EXPECT_EQ(run.FindContourPixel({1, 0}, 0), nullptr);
  EXPECT_EQ(run.FindContourPixel({1, 0}, 2), nullptr);
  const CRasterToContourMapElement* bottom = run.FindContourPixel({1, 0}, 1);
  const CRasterToContourMapElement* top = run.FindContourPixel({1, 0}, 3);
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(bottom->Pixel(), CImagePoint(1, 0));
  EXPECT_EQ(top->Pixel(), CImagePoint(1, 0));
  // One pixel can have several entries: here the bottom edge belongs to index 1 and the top edge
  // to index 3, so the direction decides which is found.
  EXPECT_NE(bottom->index, top->index);
  EXPECT_NE(run.FindContourPixel({2, 0}, 0), nullptr);
  EXPECT_NE(run.FindContourPixel({0, 0}, 2), nullptr);
}

TEST(RasterToContourMap, EveryEdgeOfRandomImagesIsFound) {
  std::mt19937 rng(11);
  for (int seed = 0; seed < 60; ++seed) {
    Support::DenseBitmap bitmap = Support::RandomBitmap(rng, 25, 15, 2);
    CContourImage contours(bitmap.ToImage(), true);
    const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    for (int y = 0; y < bitmap.Height(); ++y)
      for (int x = 0; x < bitmap.Width(); ++x)
        for (int d = 0; d < 4; ++d) {
          // An edge is a black pixel's side facing a white one. For border pixels the neighbour
          // lies outside the bitmap, at column -1 for example, and Get has to report it as white.
          bool edge = bitmap.Get(x, y) && !bitmap.Get(x + dx[d], y + dy[d]);
          const CRasterToContourMapElement* e = contours.FindContourPixel({x, y}, d);
          ASSERT_EQ(e != nullptr, edge) << "seed " << seed << " at " << x << "," << y << " d " << d;
          if (e) {
            ASSERT_EQ(e->Pixel(), CImagePoint(x, y));
          }
        }
  }
}

} // namespace
