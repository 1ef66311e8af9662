#include "Shared/RecTools/ContourToRLEImageConvertor.h"
#include "Shared/RecTools/WhiteBubbleFilter.h"

#include "support/RleFixtures.h"

#include <gtest/gtest.h>

namespace {

using Support::DenseBitmap;

// A filled square of side n at (x, y).
void FillSquare(DenseBitmap& b, int x, int y, int n) {
  for (int j = y; j < y + n; ++j)
    for (int i = x; i < x + n; ++i) b.Set(i, j);
}

DenseBitmap Filtered(const DenseBitmap& bitmap, int lineHeight) {
  CContourImage contours(bitmap.ToImage(), false);
  CWhiteBubbleFilter filter(contours, lineHeight);
  filter.ProcessImage();
  CContourToRLEImageConvertor convertor(bitmap.Width(), bitmap.Height());
  CRLEImage result;
  convertor.Convert(result, contours);
  return DenseBitmap::FromImage(result, bitmap.Width(), bitmap.Height());
}

TEST(WhiteBubbleFilter, Parameters) {
  // A 40 x 40 square is 40 pixels thick; a line height of 18 caps w at 6 pixels.
  DenseBitmap square(50, 50);
  FillSquare(square, 5, 5, 40);
  CContourImage contours(square.ToImage(), false);
  CWhiteBubbleFilter filter(contours, 18);
  EXPECT_EQ(filter.GetStrokeWidth(), 6144);
  EXPECT_EQ(filter.GetBubbleReach(), 3);
  EXPECT_EQ(filter.GetGroupingDistance(), 1);
  EXPECT_EQ(filter.GetSpeckSize(), 2);
  EXPECT_EQ(filter.GetCutLengthLimit(), 1);

  // A 10 x 10 square is 10 pixels thick; a line height of 12 gives 4 pixels.
  DenseBitmap small(12, 12);
  FillSquare(small, 1, 1, 10);
  CContourImage smallContours(small.ToImage(), false);
  EXPECT_EQ(smallContours.LineThickness(), 10 * 1024);
  EXPECT_EQ(CWhiteBubbleFilter(smallContours, 12).GetStrokeWidth(), 4096);
  // Never below one pixel.
  EXPECT_EQ(CWhiteBubbleFilter(smallContours, 1).GetStrokeWidth(), 1024);
}

TEST(WhiteBubbleFilter, SpecksAndPinholes) {
  DenseBitmap b(60, 60);
  FillSquare(b, 5, 5, 40);
  b.Set(7, 7, false);   // a pinhole 1 pixel inside the outline: filled
  b.Set(25, 25, false); // a pinhole far from the outline: kept
  FillSquare(b, 50, 5, 2); // a 2 x 2 speck: deleted
  for (int x = 50; x < 53; ++x) b.Set(x, 20); // a 3 x 1 speck: kept
  DenseBitmap expected = b;
  expected.Set(7, 7);
  for (int y = 5; y < 7; ++y)
    for (int x = 50; x < 52; ++x) expected.Set(x, y, false);
  EXPECT_EQ(Filtered(b, 18).ToText(), expected.ToText());
}

TEST(WhiteBubbleFilter, MoreThan32HolesAreKept) {
  // Pinholes 2 pixels below the top edge of a long band, 20 columns apart so
  // that they never form a row of tiny holes.
  for (int holes : {32, 33}) {
    DenseBitmap b(20 * holes + 20, 50);
    for (int y = 5; y < 45; ++y)
      for (int x = 5; x < 20 * holes + 15; ++x) b.Set(x, y);
    for (int k = 0; k < holes; ++k) b.Set(15 + 20 * k, 7, false);
    DenseBitmap out = Filtered(b, 18);
    int kept = 0;
    for (int k = 0; k < holes; ++k) kept += out.Get(15 + 20 * k, 7) ? 0 : 1;
    EXPECT_EQ(kept, holes == 33 ? 33 : 0) << holes;
  }
}

TEST(WhiteBubbleFilter, RowsOfTinyHoles) {
  // Pinholes 3 columns apart, far from the outline: six stay, seven within
  // one line height form a row and are all filled.
  for (int holes : {6, 7}) {
    DenseBitmap b(70, 50);
    FillSquare(b, 5, 5, 40);
    for (int y = 5; y < 45; ++y)
      for (int x = 45; x < 65; ++x) b.Set(x, y);
    for (int k = 0; k < holes; ++k) b.Set(15 + 3 * k, 25, false);
    DenseBitmap out = Filtered(b, 18);
    int kept = 0;
    for (int k = 0; k < holes; ++k) kept += out.Get(15 + 3 * k, 25) ? 0 : 1;
    EXPECT_EQ(kept, holes == 7 ? 0 : 6) << holes;
  }
}

TEST(WhiteBubbleFilter, ChannelPaths) {
  Corv::CFastArray<CImagePoint, 32> path;
  auto text = [&path] {
    std::string s;
    for (const CImagePoint& p : path) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
  };
  CWhiteBubbleFilter::BuildChannel({0, 0}, {3, 1}, path);
  EXPECT_EQ(text(), "(0,0)(1,0)(1,1)(2,1)(3,1)");
  CWhiteBubbleFilter::BuildChannel({0, 0}, {1, 3}, path);
  EXPECT_EQ(text(), "(0,0)(0,1)(1,1)(1,2)(1,3)");
  CWhiteBubbleFilter::BuildChannel({5, 5}, {5, 5}, path);
  EXPECT_EQ(text(), "(5,5)");
  for (int dx = -6; dx <= 6; ++dx)
    for (int dy = -6; dy <= 6; ++dy) {
      CWhiteBubbleFilter::BuildChannel({0, 0}, {dx, dy}, path);
      ASSERT_EQ(path.GetSize(), std::abs(dx) + std::abs(dy) + 1) << dx << "," << dy;
      ASSERT_EQ(path[path.GetSize() - 1], CImagePoint(dx, dy));
    }
}

TEST(WhiteBubbleFilter, CutsJoinABubbleToAHole) {
  // A 3 x 3 bubble one pixel beside a large hole, far from the outline: the
  // filter opens a channel between them instead of filling the bubble.
  DenseBitmap b(60, 60);
  FillSquare(b, 5, 5, 50);
  for (int y = 20; y < 30; ++y)
    for (int x = 20; x < 30; ++x) b.Set(x, y, false);
  for (int y = 23; y < 26; ++y)
    for (int x = 31; x < 34; ++x) b.Set(x, y, false);
  CContourImage contours(b.ToImage(), false);
  CWhiteBubbleFilter filter(contours, 18);
  filter.ProcessImage();
  ASSERT_GT(filter.GetCutCount(), 0);
  for (int i = 0; i < filter.GetCutCount(); ++i) {
    CImagePoint p = filter.GetCut(i);
    EXPECT_TRUE(b.Get(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(p.x, 30);
  }
  CRLEImage painted = filter.PaintCuts(60, 60);
  EXPECT_EQ(painted.CalculateBlackCount(), filter.GetCutCount());
  EXPECT_EQ(contours.GetFirstContour()->GetChildCount(), 2);
}

TEST(WhiteBubbleFilter, NoCutThroughTheOutline) {
  // A 3 x 1 bubble one pixel right of a large hole; the channel pixel
  // between them is (30, 25). A slit from the bottom edge up to row 26
  // puts that pixel on the outline, so the cut is not made and the bubble
  // stays a hole.
  for (bool slit : {false, true}) {
    DenseBitmap b(60, 60);
    FillSquare(b, 5, 5, 50);
    for (int y = 16; y < 26; ++y)
      for (int x = 20; x < 30; ++x) b.Set(x, y, false);
    for (int x = 31; x < 34; ++x) b.Set(x, 25, false);
    if (slit)
      for (int y = 26; y < 55; ++y) b.Set(30, y, false);
    CContourImage contours(b.ToImage(), false);
    CWhiteBubbleFilter filter(contours, 18);
    filter.ProcessImage();
    ASSERT_EQ(filter.GetCutCount(), slit ? 0 : 1) << slit;
    if (!slit) {
      EXPECT_EQ(filter.GetCut(0), CImagePoint(30, 25));
    }
    EXPECT_EQ(contours.GetFirstContour()->GetChildCount(), 2) << slit;
  }
}

TEST(WhiteBubbleFilter, GroupMembersAreChainedByNearestCentre) {
  // Three 2 x 2 bubbles touching at corners: C (18, 32), A (20, 30), B (22, 32).
  // The chain starts at the leftmost (C), goes to the nearest centre (A),
  // then to B; C and B are never joined directly.
  DenseBitmap b(60, 60);
  FillSquare(b, 5, 5, 50);
  for (auto [x0, y0] : {std::pair{20, 30}, std::pair{22, 32}, std::pair{18, 32}})
    for (int y = y0; y < y0 + 2; ++y)
      for (int x = x0; x < x0 + 2; ++x) b.Set(x, y, false);
  CContourImage contours(b.ToImage(), false);
  CWhiteBubbleFilter filter(contours, 18);
  filter.ProcessImage();
  ASSERT_EQ(filter.GetCutCount(), 2);
  EXPECT_EQ(filter.GetCut(0), CImagePoint(19, 31));
  EXPECT_EQ(filter.GetCut(1), CImagePoint(22, 31));
  EXPECT_EQ(contours.GetFirstContour()->GetChildCount(), 3);
}

} // namespace
