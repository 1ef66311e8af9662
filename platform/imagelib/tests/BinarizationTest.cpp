/*
 * Draws small gray images as text, binarises them and compares the runs, turned back into text,
 * with the expected picture. Most tests go the long way a host would: parameters, services,
 * algorithm, then the transformer named by the algorithm. The objects are created by name, so each
 * test first needs the library registered.
 */
#include "imagelib/Binarization.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Corv::i32;

// Declared first in each test and therefore destroyed last, after the test's other locals have let
// go of their objects.
struct Library {
  Library() { Image::RegisterImageLibrary(); }
  ~Library() { Image::UnregisterImageLibrary(); }
};

// A gray image of the library from rows of '.' (paper, 20), 'o' (tint, 70)
// and '#' (ink, 230).
Corv::CPtr<Image::IGrayImage> MakeGray(const std::vector<std::string>& rows, i32 resolution = 300) {
  auto services = Corv::CreateObject<Image::IImageServices>(Image::IMAGE_SERVICES_CLASS);
  // The first row sets the width, so the other rows must be at least as long.
  const i32 width = static_cast<i32>(rows[0].size()), height = static_cast<i32>(rows.size());
  auto image = services->CreateGrayImage(width, height, resolution, resolution, 0, 0);
  auto writer = Corv::QueryInterface<Image::IGrayImageWriter>(
      services->GetImageAccess(image.get(), Image::IMAGE_ACCESS_GRAY_WRITER).get());
  for (i32 y = 0; y < height; ++y) {
    Corv::u8* row = writer->GetRowBuffer(y);
    for (i32 x = 0; x < width; ++x) {
      const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      // As intensities these are 25 for ink, 185 for tint and 235 for paper, so tint lies much
      // nearer to paper.
      row[x] = c == '#' ? 230 : c == 'o' ? 70 : 20;
    }
    writer->CommitRow(y);
  }
  return image;
}

// The binary image read back through its run reader as '#' and '.'.
std::vector<std::string> Read(Image::IImage& image) {
  EXPECT_EQ(image.GetKind(), Image::IMAGE_KIND_BINARY);
  auto size = image.GetDescription();
  auto reader = image.GetReader(0);
  std::vector<std::string> rows;
  for (i32 y = 0; y < size->GetHeight(); ++y) {
    std::string row(static_cast<std::size_t>(size->GetWidth()), '.');
    // The row end is compared before the word is split. The word 0x00080004 paints columns 4 to 7,
    // as the end is exclusive.
    for (const Corv::u32* w = reader->GetRow(y); *w != 0xFFFF7FFFu; ++w)
      for (i32 x = static_cast<Corv::i16>(*w & 0xFFFF); x < static_cast<Corv::i16>(*w >> 16); ++x)
        row[static_cast<std::size_t>(x)] = '#';
    reader->ReleaseRow(y);
    rows.push_back(row);
  }
  return rows;
}

Corv::CPtr<Image::IImage> RunMainBinarizer(Image::IGrayImage* gray, const Corv::CRect& region,
                                           const Corv::CArray<Corv::CRect>& excluded, i32 method = 0) {
  auto params = Corv::CreateObject<Image::IBinarizationParams>(Image::BINARIZATION_PARAMS_CLASS);
  params->SetRegion(region);
  params->SetExcludedAreas(excluded);
  for (i32 slot : {13, 11, 7}) params->SetReserved(slot, 0);
  params->SetMethod(method);
  auto services =
      Corv::CreateObject<Image::IImageTransformationServices>(Image::IMAGE_TRANSFORMATION_SERVICES_CLASS);
  // A null answer is what sends a caller on to the algorithm object.
  EXPECT_FALSE(services->Transform(gray, params.get(), ""));
  auto algorithm = Corv::CreateObject<Image::IAlgorithm>(Image::ALGORITHM_CLASS);
  algorithm->SetAlgorithm(Image::MAIN_BINARIZER);
  algorithm->SetParams(params.get());
  auto transformer = Corv::CreateObject<Image::IImageTransformer>(algorithm->GetTransformerClass());
  Corv::CPtr<Image::IImage> result;
  transformer->Transform(result, gray, algorithm->GetParams().get(), 0);
  return result;
}

const std::vector<std::string> kStripe = {
    "..........##..........", //
    "..o...o...##...o...#..", //
    "....####..##..####.#..", //
    "...#...#..##.#...#.#..", //
    "...#...#..##.#...#.#..", //
    "....####..##..####.#..", //
    "..o.......##...o......", //
};

TEST(MainBinarizer, ThresholdsTheRegionColumnsOverTheWholeHeight) {
  Library library;
  auto gray = MakeGray(kStripe);
  // Measured on rows 2..5 of columns 2..18; the column of column 19 is outside.
  Corv::CArray<Corv::CRect> excluded;
  // The black stripe in columns 10 and 11 is left out of the measurement and must be white in the
  // result.
  excluded.Add({10, 0, 12, 7});
  // Right is exclusive, so the ink in column 19 is dropped. Rows 0, 1 and 6 lie outside the
  // measured rows but still get the threshold, which must leave their tint white.
  auto image = RunMainBinarizer(gray.get(), {2, 2, 19, 6}, excluded);
  const std::vector<std::string> expected = {
      "......................", //
      "......................", //
      "....####......####....", //
      "...#...#.....#...#....", //
      "...#...#.....#...#....", //
      "....####......####....", //
      "......................", //
  };
  EXPECT_EQ(Read(*image), expected);
}

TEST(MainBinarizer, AreaWithoutContrastAndEmptyRegionGiveWhite) {
  Library library;
  auto flat = MakeGray({"oooooo", "oooooo", "oooooo"});
  // The empty region stands for the whole image here, and a single gray value offers no contrast
  // to split.
  EXPECT_EQ(Read(*RunMainBinarizer(flat.get(), {}, {})), std::vector<std::string>(3, "......"));
  auto gray = MakeGray(kStripe);
  // This region is not empty but lies to the right of all 22 columns; it must not be taken for the
  // whole image.
  auto image = RunMainBinarizer(gray.get(), {30, 0, 40, 7}, {});
  EXPECT_EQ(Read(*image), std::vector<std::string>(7, std::string(22, '.')));
}

TEST(MainBinarizer, AdaptiveMethodFindsInkUnderUnevenLight) {
  Library library;
  // A gradient background from 0 to 150 with ink strokes 80 darker than it.
  auto services = Corv::CreateObject<Image::IImageServices>(Image::IMAGE_SERVICES_CLASS);
  const i32 w = 120, h = 40;
  // At 100 dpi the half window is 5, which needs 13 pixels each way, so the adaptive method really
  // runs on 120 by 40.
  auto gray = services->CreateGrayImage(w, h, 100, 100, 0, 0);
  auto writer = Corv::QueryInterface<Image::IGrayImageWriter>(
      services->GetImageAccess(gray.get(), Image::IMAGE_ACCESS_GRAY_WRITER).get());
  for (i32 y = 0; y < h; ++y) {
    Corv::u8* row = writer->GetRowBuffer(y);
    // A stroke at column 0 has darkness 100 while bare background at column 119 has 148, so no
    // single threshold can separate them. The darkest stroke, at column 101, is 126 + 100 = 226
    // and still fits a byte.
    for (i32 x = 0; x < w; ++x) row[x] = static_cast<Corv::u8>(x * 150 / w + ((x % 20) < 2 ? 100 : 0));
    writer->CommitRow(y);
  }
  auto rows = Read(*Image::BinarizeGrayImage(gray.get(), Image::BINARIZE_ADAPTIVE));
  // All rows are alike; row 20 is far enough from the top and bottom edges for a full window.
  for (i32 x = 0; x < w; ++x) EXPECT_EQ(rows[20][static_cast<std::size_t>(x)] == '#', (x % 20) < 2) << x;
}

TEST(MainBinarizer, RefusesWhatItCannotRun) {
  Library library;
  auto params = Corv::CreateObject<Image::IBinarizationParams>(Image::BINARIZATION_PARAMS_CLASS);
  EXPECT_EQ(Support::ErrorIdOf([&] { params->SetMethod(2); }), "ERR_BAD_ARGUMENT");
  EXPECT_EQ(Support::ErrorIdOf([&] { params->SetReserved(7, 1); }), "ERR_BAD_ARGUMENT");
  auto algorithm = Corv::CreateObject<Image::IAlgorithm>(Image::ALGORITHM_CLASS);
  EXPECT_EQ(Support::ErrorIdOf([&] { algorithm->SetAlgorithm("Image.Other"); }), "ERR_BAD_ARGUMENT");
  auto transformer = Corv::CreateObject<Image::IImageTransformer>(algorithm->GetTransformerClass());
  Corv::CPtr<Image::IImage> result;
  // The parameters object stands in the place of the gray image, so the cast to IGrayImage fails.
  EXPECT_EQ(Support::ErrorIdOf([&] { transformer->Transform(result, params.get(), params.get(), 0); }), "ERR_BAD_ARGUMENT");
}

} // namespace
