/*
 * Checks the conversion between run-length images and a bitmap of 32-bit words, in both
 * directions. A raster is filled from an image or cleared and painted pixel by pixel, and
 * CreateRLEImage turns it back into runs. The bitmap has a white margin around the pixels, which
 * must not leak into the result.
 */
#include "Shared/RecTools/RasterImage.h"

#include "support/RleFixtures.h"

#include <gtest/gtest.h>

#include <random>

using Support::DenseBitmap;
using Support::MakeImage;

namespace {

TEST(RasterImage, OnePixelLayout) {
  const CRLEImage image = MakeImage(1, {{{0, 1}}});
  const CRasterImage raster(image);
  EXPECT_EQ(raster.GetWordsPerRow(), 2);
  EXPECT_EQ(raster.GetWordCount(), 6);
  EXPECT_EQ(raster.GetArrayRow(0)[0] | raster.GetArrayRow(0)[1], 0u);
  // Array row 0 is the top margin, so pixel row 0 is array row 1. Sixteen margin bits come first,
  // lowest bit first, which puts pixel x at bit x + 16.
  EXPECT_EQ(raster.GetArrayRow(1)[0], 1u << 16);
  EXPECT_EQ(raster.GetArrayRow(1)[1], 0u);
  EXPECT_EQ(raster.GetArrayRow(2)[0] | raster.GetArrayRow(2)[1], 0u);
  EXPECT_EQ(raster.GetOrigin(), CImagePoint(0, 0));
  EXPECT_EQ(raster.GetSourceWordCount(), 2);
  EXPECT_TRUE(raster.CreateRLEImage() == image);
}

TEST(RasterImage, EmptyRaster) {
  const CRasterImage raster;
  EXPECT_EQ(raster.GetWidth(), -1);
  EXPECT_EQ(raster.GetHeight(), -1);
  EXPECT_EQ(raster.GetWordsPerRow(), -1);
  EXPECT_FALSE(raster.GetOrigin().IsDefined());
}

TEST(RasterImage, RoundTripsAcrossWordBoundaries) {
  std::mt19937 rng(31);
  // Widths on both sides of multiples of 16 and 32 catch errors at word edges: width 32 takes 2
  // words per row, width 33 takes 3.
  for (int width : {1, 2, 7, 15, 16, 17, 31, 32, 33, 47, 48, 49, 64, 65, 100, 255})
    for (int meanRun : {1, 2, 5, 40}) {
      const DenseBitmap bitmap = Support::RandomBitmap(rng, width, 5, meanRun);
      const CRLEImage image = bitmap.ToImage();
      const CRasterImage raster(image);
      ASSERT_EQ(raster.GetWordsPerRow(), (width + 31) / 32 + 1);
      for (int y = -1; y <= 5; ++y)
        for (int x = -16; x < width + 16; ++x)
          ASSERT_EQ(raster.GetPixel(x, y), bitmap.Get(x, y)) << width << " " << x << "," << y;
      const CRLEImage back = raster.CreateRLEImage();
      ASSERT_TRUE(back.IsValid());
      EXPECT_TRUE(back == image) << bitmap.ToText();
    }
}

TEST(RasterImage, ClearedRasterGivesEmptyRows) {
  CRasterImage raster;
  raster.SetSizeAndClear(40, 3);
  EXPECT_EQ(raster.GetSourceWordCount(), 0);
  const CRLEImage image = raster.CreateRLEImage();
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(image.GetWidth(), 40);
  EXPECT_EQ(image.GetHeight(), 3);
  EXPECT_FALSE(image.HasBlack());
}

TEST(RasterImage, PaintedPixelsConvertWithGrowth) {
  // No source image: the conversion starts from one row's room and grows.
  CRasterImage raster;
  // Alternating pixels give the most runs a row can hold: 17 in even rows and 16 in odd ones, 495
  // in all.
  raster.SetSizeAndClear(33, 30);
  DenseBitmap expected(33, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = (y % 2); x < 33; x += 2) {
      raster.SetPixel(x, y, true);
      expected.Set(x, y);
    }
  const CRLEImage image = raster.CreateRLEImage();
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(DenseBitmap::FromImage(image), expected);
  EXPECT_GE(image.GetBody()->Capacity, image.GetDataLength());
}

TEST(RasterImage, BitsInTheMarginsAreNotPixels) {
  CRasterImage raster(MakeImage(10, {{{7, 10}}}));
  // Stray bits in the right and left margins of the row are ignored; a run
  // reaching the width ends there.
  raster.GetArrayRow(1)[0] |= 0x0000FFFFu | (1u << 28);
  raster.GetArrayRow(1)[1] |= 0xFFu;
  const CRLEImage image = raster.CreateRLEImage();
  ASSERT_TRUE(image.IsValid());
  EXPECT_EQ(Support::RunsOf(image), (std::vector<Support::RunList>{{{7, 10}}}));
}

} // namespace
