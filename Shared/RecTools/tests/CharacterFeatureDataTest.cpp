/*
 * Checks the raster and vector feature data that a holder builds from one character image. The
 * first request builds a bundle and later requests get the same object, even when they ask for
 * another geometry or kind, so a test that needs another kind makes a new holder. The data are
 * compared with known shapes and with data built directly from the same image, and a holder
 * without an image must refuse both requests.
 */
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Shared/RecTools/RasterPatterns.h"

#include "support/InternalErrorCheck.h"
#include "support/RasterFixtures.h"
#include "support/RleFixtures.h"
#include "support/VectorFixtures.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using Support::DenseBitmap;

// The rectangle starts at the origin and has the bitmap's size, so the base line is simply a
// bitmap row.
CImageWithMetrics MetricsOf(const DenseBitmap& bitmap, Corv::i32 baseLine, Corv::i32 letterHeight) {
  const Corv::CRect rect{0, 0, bitmap.Width(), bitmap.Height()};
  return CImageWithMetrics(bitmap.ToImage(), rect, baseLine, letterHeight, 0x7FFFFFFF, -1);
}

// An L: a stroke down the left side and one along the bottom.
DenseBitmap LShape() {
  DenseBitmap b(20, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 20; ++x)
      if (x < 4 || y >= 26) b.Set(x, y);
  return b;
}

TEST(RasterCompareData, StandardImageIsUprightOnTheGrid) {
  CImageWithMetrics m = MetricsOf(LShape(), 25, 40);
  Corv::CPtr<CVectorImage> vector(new CVectorImage());
  CImagesAndFeaturesHolder holder(&m, vector.get(), 3 * 1024, false);
  const CRasterGeometry tall{16, 8, 0, 0};
  const CRasterCompareData& data = holder.GetRasterCompareData(tall);
  const CRLEImage& grid = data.GetStandardImage();
  ASSERT_EQ(grid.GetHeight(), 16);
  ASSERT_EQ(grid.GetWidth(), 8);
  DenseBitmap cells = DenseBitmap::FromImage(grid);
  EXPECT_TRUE(cells.Get(0, 0));  // the upright stroke, top left
  EXPECT_FALSE(cells.Get(7, 0)); // nothing top right
  EXPECT_TRUE(cells.Get(7, 15)); // the foot, bottom right
  // The byte grid counts cells row by row.
  EXPECT_TRUE(data.IsCellBlack(0));
  EXPECT_FALSE(data.IsCellBlack(7));
  // Cells are numbered by row x width + column, so the foot at row 15, column 7 is cell 127.
  EXPECT_TRUE(data.IsCellBlack(15 * 8 + 7));
  // Metrics of H = 40, h = 30, b = 25.
  EXPECT_EQ(data.GetMetrics().Values[0], 75);
  EXPECT_EQ(data.GetMetrics().Values[2], 63);
  EXPECT_EQ(data.GetMetrics().Values[3], 13);
  // Later sets read the first set's data.
  EXPECT_EQ(&holder.GetRasterCompareData(CRasterGeometry{32, 32, 0, 0}), &data);
}

TEST(RasterCompareData, EstimatesThroughTheHolderUseItsData) {
  std::mt19937 rng(12);
  CRasterGeometry g{12, 10, 1, 0x555};
  // The pattern file draws from rng before the character does, so swapping the two statements
  // changes both inputs.
  auto set = Support::LoadRasterPatterns(PatternTools::WriteRasterPatternFile(Support::SyntheticRasterFile(rng, 4, 3, g)));
  CImageWithMetrics m = MetricsOf(Support::HandwrittenCharacter(rng, 40), 36, 40);
  Corv::CPtr<CVectorImage> vector(new CVectorImage());
  CImagesAndFeaturesHolder holder(&m, vector.get(), 3 * 1024, false);
  CRasterCompareData direct(m, set->GetGeometry());
  for (TGraphemeCode code : Support::ValidGraphemeCodes(4)) {
    // Both start at 0, so the comparison of the values still holds if Estimate returns without
    // writing one.
    Corv::u16 viaHolder = 0, viaData = 0;
    EXPECT_EQ(set->Estimate(holder, code, viaHolder), set->Estimate(direct, code, viaData));
    EXPECT_EQ(viaHolder, viaData);
  }
}

TEST(VectorFeaturesData, KindsGiveCheckmarkOrSymbolFeatures) {
  std::mt19937 rng(21);
  DenseBitmap bitmap = Support::HandwrittenCharacter(rng, 48);
  // A new holder is made in each turn because the first request fixes the kind: kind 1 gives 128
  // features and kind 0 gives 224.
  for (int kind : {1, 0}) {
    CImageWithMetrics m = MetricsOf(bitmap, 44, 40);
    CImagesAndFeaturesHolder holder(&m, Corv::CRect{0, 0, 0, 0});
    const CVectorFeaturesData& data = holder.GetVectorFeaturesData(false, kind);
    const int size = kind == 1 ? 128 : 224;
    EXPECT_EQ(data.GetFeaturesHolder().GetSize(), size);
    EXPECT_LE(data.GetActiveFeatures().GetCount(), size);
    // Without this check a vector of zeros would pass, as the count of active features would equal
    // the count of non-zero ones at 0.
    EXPECT_GT(data.GetActiveFeatures().GetCount(), 0);
    int set = 0;
    for (int i = 0; i < size; ++i) set += data.GetFeaturesHolder().GetFeatures()[i] != 0;
    EXPECT_EQ(data.GetActiveFeatures().GetCount(), set);
    // A private copy: the holder's own vector image is not the corrected one.
    EXPECT_NE(&data.GetCorrectedImage(), &holder.GetVectorImage());
    // Later requests of another kind read the same bundle.
    EXPECT_EQ(&holder.GetVectorFeaturesData(true, 1 - kind), &data);
  }
}

TEST(CharacterFeatureData, HolderWithoutAnImageRefusesToBuildThem) {
  Corv::CPtr<CVectorImage> vector(new CVectorImage());
  CImagesAndFeaturesHolder holder(nullptr, vector.get(), 1024, false);
  const char* source = "Shared/RecTools/ImagesAndFeaturesHolder";
  // Null metrics are accepted by the constructor. The error comes with the first request that
  // needs the image.
  Support::ExpectInternalError([&] { holder.GetRasterCompareData(CRasterGeometry{16, 16, 0, 0}); }, source, 135);
  Support::ExpectInternalError([&] { holder.GetVectorFeaturesData(false, 1); }, source, 148);
}

} // namespace
