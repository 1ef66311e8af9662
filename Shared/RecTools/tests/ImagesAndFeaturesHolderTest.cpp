/*
 * Checks the holder that derives contour, raster and reduced images from one CImageWithMetrics and
 * keeps them for later calls. MetricsOf turns a bitmap into the cleaned source image, and HolderOf
 * bundles that image with an empty vector image and a holder pointing at both. The tests compare
 * addresses to tell a kept or shared object from a new one, and boxes to check that results sit at
 * the position of the source image. Others cover errors, memory ownership and a build that fails
 * halfway.
 */
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include "support/InternalErrorCheck.h"
#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <random>

using Support::DenseBitmap;

namespace {

constexpr const char* kHolder = "Shared/RecTools/ImagesAndFeaturesHolder";

// The limits 0x7FFFFFFF and -1 leave the cutting of detached dots enabled, and empty edges are
// cropped, so the resulting rectangle can be smaller than the one passed in. Tests should read the
// position from GetRect().
CImageWithMetrics MetricsOf(const DenseBitmap& bitmap, Corv::i32 left = 0, Corv::i32 top = 0,
                            Corv::i32 letterHeight = 40) {
  const Corv::CRect rect{left, top, left + bitmap.Width(), top + bitmap.Height()};
  return CImageWithMetrics(bitmap.ToImage(), rect, bitmap.Height() - 2, letterHeight, 0x7FFFFFFF,
                           -1);
}

DenseBitmap Solid(int width, int height) {
  DenseBitmap b(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) b.Set(x, y);
  return b;
}

// Seeding a new generator on each call keeps the character independent of which tests ran before.
DenseBitmap Character(unsigned seed, int size) {
  std::mt19937 rng(seed);
  return Support::HandwrittenCharacter(rng, size);
}

// The holder keeps pointers to metrics and vector, so both are declared before it and outlive it.
struct HolderOf {
  explicit HolderOf(const DenseBitmap& bitmap, TDistance strokeWidth = 3 * 1024)
      : metrics(MetricsOf(bitmap)), vector(new CVectorImage()),
        holder(&metrics, vector.get(), strokeWidth, false) {}
  CImageWithMetrics metrics;
  Corv::CPtr<CVectorImage> vector;
  CImagesAndFeaturesHolder holder;
};

TEST(ImagesAndFeaturesHolder, VectorisingConstructorMovesToTheImage) {
  const DenseBitmap bitmap = Character(5, 48);
  CImageWithMetrics atOrigin = MetricsOf(bitmap);
  CImageWithMetrics moved = MetricsOf(bitmap, 120, 35);
  const Corv::CRect margins{-3, -4, 52, 51};
  // This constructor makes the vector image itself and stores the margins; the one used by
  // HolderOf is given a vector image and has no margins to return.
  CImagesAndFeaturesHolder a(&atOrigin, margins);
  CImagesAndFeaturesHolder b(&moved, margins);
  ASSERT_GT(a.GetVectorImage().GetChainCount(), 0);
  EXPECT_FALSE(a.GetVectorImage().IsEditable());
  const CImageRect ra = a.GetVectorImage().Rect();
  const CImageRect rb = b.GetVectorImage().Rect();
  // All four sides move by the same offset, so position must not affect the size of the vectorised
  // result.
  EXPECT_EQ(rb.left, ra.left + 120);
  EXPECT_EQ(rb.top, ra.top + 35);
  EXPECT_EQ(rb.right, ra.right + 120);
  EXPECT_EQ(rb.bottom, ra.bottom + 35);
  EXPECT_EQ(b.GetMargins(), margins);
  EXPECT_GT(b.GetStrokeWidthFromLine(), 0);
  EXPECT_EQ(b.GetLineThickness().Raw(), b.GetStrokeWidthFromLine());

  HolderOf plain(bitmap);
  Support::ExpectInternalError([&] { plain.holder.GetMargins(); }, kHolder, 129);
}

TEST(ImagesAndFeaturesHolder, StrokeWidthReaders) {
  // Widths are in 1024ths of a pixel: 2560 is 2.5 pixels.
  HolderOf known(Solid(5, 5), 2560);
  EXPECT_EQ(known.holder.GetStrokeWidthFromLine(), 2560);
  EXPECT_EQ(known.holder.GetLineThickness().Raw(), 2560);
  // With the unknown marker both readers raise instead of returning the marker as a width.
  HolderOf unknown(Solid(5, 5), CImagesAndFeaturesHolder::UNKNOWN_STROKE_WIDTH);
  Support::ExpectInternalError([&] { unknown.holder.GetStrokeWidthFromLine(); }, kHolder, 151);
  Support::ExpectInternalError([&] { unknown.holder.GetLineThickness(); }, kHolder, 151);
}

TEST(ImagesAndFeaturesHolder, NullVectorImageIsAnError) {
  CImageWithMetrics m = MetricsOf(Solid(3, 3));
  Support::ExpectInternalError([&] { CImagesAndFeaturesHolder(&m, nullptr, 0, false); },
                               "CorvelKit/inc/Object", 480);
}

TEST(ImagesAndFeaturesHolder, ContourImageIsBuiltOnceAtTheImagePosition) {
  const DenseBitmap bitmap = Character(9, 24);
  CImageWithMetrics m = MetricsOf(bitmap, 30, 7);
  Corv::CPtr<CVectorImage> vector(new CVectorImage());
  CImagesAndFeaturesHolder holder(&m, vector.get(), 1024, false);
  CContourImage& first = holder.GetContourImage();
  EXPECT_EQ(&holder.GetContourImage(), &first);
  // The same cleaned image traced without an offset serves as the reference for the shift.
  const CContourImage plain(m.GetImage(), true);
  // The cleaned image lies inside the given rectangle.
  ASSERT_GE(m.GetRect().left, 30);
  EXPECT_EQ(first.GetBox().left, plain.GetBox().left + m.GetRect().left);
  EXPECT_EQ(first.GetBox().top, plain.GetBox().top + m.GetRect().top);
  EXPECT_GT(first.GetFirstContour()->GetPixelCount(), 0);
  EXPECT_EQ(holder.GetRasterImage().GetOrigin(), CImagePoint(m.GetRect().left, m.GetRect().top));
}

TEST(ImagesAndFeaturesHolder, SmallCharacterIsNotHalved) {
  HolderOf h(Solid(20, 30));
  // Both sides, 20 and 30, are already below 31, so the reduced getters return the full-size
  // objects themselves.
  EXPECT_EQ(&h.holder.GetReducedContourImage(), &h.holder.GetContourImage());
  EXPECT_EQ(&h.holder.GetReducedMetrImage(), &h.metrics);
  EXPECT_TRUE(h.holder.HasNoReducedImage());
}

TEST(ImagesAndFeaturesHolder, LargeCharacterIsHalvedUntilBelow31) {
  HolderOf h(Solid(100, 40));
  CImageWithMetrics& reduced = h.holder.GetReducedMetrImage();
  EXPECT_FALSE(h.holder.HasNoReducedImage());
  // Halving goes on while a side is 31 or more: 100 x 40, 50 x 20, 25 x 10. The letter height
  // follows as 40, 20, 10 and the baseline as 38, 19, 9, rounded down at each step.
  EXPECT_EQ(reduced.ImageWidth(), 25);
  EXPECT_EQ(reduced.ImageHeight(), 10);
  EXPECT_EQ(reduced.GetLetterHeight(), 10);
  EXPECT_EQ(reduced.GetBaseLine(), 38 / 2 / 2);
  CContourImage& contour = h.holder.GetReducedContourImage();
  EXPECT_NE(&contour, &h.holder.GetContourImage());
  EXPECT_EQ(contour.GetBox(), CCrackRect(0, 0, 25, 10));
}

TEST(ImagesAndFeaturesHolder, HalvingThatEmptiesKeepsTheLastSize) {
  // 2 x 2 blocks every 4 pixels halve into single pixels every 2, which the
  // next halving drops.
  DenseBitmap grid(62, 62);
  // The last block covers pixels 60 and 61, so the grid fills all 62 columns and rows and nothing
  // is cropped. d runs over the four pixels of a block, d % 2 giving the column and d / 2 the row.
  for (int y = 0; y < 62; y += 4)
    for (int x = 0; x < 62; x += 4)
      for (int d = 0; d < 4; ++d) grid.Set(x + d % 2, y + d / 2);
  HolderOf h(grid);
  ASSERT_EQ(h.metrics.ImageWidth(), 62);
  // 31 is not yet below 31, so one more halving is tried; it comes out empty and the 31 x 31 image
  // stays.
  EXPECT_EQ(h.holder.GetReducedMetrImage().ImageWidth(), 31);
  EXPECT_EQ(h.holder.GetReducedMetrImage().ImageHeight(), 31);
}

TEST(ImagesAndFeaturesHolder, MembersBelongToTheHoldersManager) {
  Corv::CHeapManager heap;
  Corv::CStackManager stack(1 << 16);
  // The image and the vector are made before the switch, so their blocks are not counted in heap.
  // The character must be large enough to be halved, or the reduced image would be m itself, with
  // a body heap does not own.
  CImageWithMetrics m = MetricsOf(Character(3, 64));
  Corv::CPtr<CVectorImage> vector(new CVectorImage());
  {
    Corv::CMemoryManagerSwitcher useHeap(&heap);
    CImagesAndFeaturesHolder holder(&m, vector.get(), 1024, false);
    // The members are built on first use, while stack is current; they must still come from heap,
    // the manager in force when the holder was constructed.
    Corv::CMemoryManagerSwitcher useStack(&stack);
    EXPECT_EQ(Corv::OwnerOf(holder.GetContourImage().GetFirstContour()), &heap);
    EXPECT_EQ(Corv::OwnerOf(holder.GetRasterImage().GetArrayRow(0)), &heap);
    EXPECT_EQ(Corv::OwnerOf(holder.GetReducedMetrImage().GetImage().GetBody()), &heap);
    EXPECT_EQ(Corv::OwnerOf(holder.GetReducedContourImage().GetFirstContour()), &heap);
    EXPECT_EQ(stack.BytesInUse(), 0u);
  }
  EXPECT_EQ(heap.BlocksInUse(), 0u);
}

TEST(ImagesAndFeaturesHolder, FailedBuildKeepsThePreviousMember) {
  HolderOf h(Character(4, 32));
  CContourImage& first = h.holder.GetContourImage();
  // The holder reads the image through its pointer, so it sees this replacement.
  h.metrics = CImageWithMetrics(); // no image: the contour builder raises
  // Calling the builder directly forces a rebuild although a contour image exists; the old one may
  // be given up only once the new one is complete.
  Support::ExpectInternalError([&] { h.holder.CreateContourImage(); });
  EXPECT_EQ(&h.holder.GetContourImage(), &first);
}

} // namespace
