/*
 * Creates gray images through the services object, writes rows through the writer and reads them
 * back through the image, then checks that bad sizes, resolutions and rows are refused. Both tests
 * need the library registered before they create the services by name.
 */
#include "imagelib/ImageServices.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Library {
  Library() { Image::RegisterImageLibrary(); }
  ~Library() { Image::UnregisterImageLibrary(); }
};

TEST(ImageServices, WritesAndReadsGrayRows) {
  Library library;
  auto services = Corv::CreateObject<Image::IImageServices>(Image::IMAGE_SERVICES_CLASS);
  Corv::CPtr<Image::IGrayImage> image = services->CreateGrayImage(4, 2, 300, 200, 0, 0);
  EXPECT_EQ(image->GetWidth(), 4);
  EXPECT_EQ(image->GetYResolution(), 200);
  EXPECT_EQ(image->GetRow(1)[3], 0); // a new image is white
  auto access = services->GetImageAccess(image.get(), Image::IMAGE_ACCESS_GRAY_WRITER);
  auto writer = Corv::QueryInterface<Image::IGrayImageWriter>(access.get());
  ASSERT_TRUE(writer);
  std::memcpy(writer->GetRowBuffer(1), "\x01\x02\x03\x04", 4);
  writer->CommitRow(1);
  // The repeated commit must leave the count at 1.
  writer->CommitRow(1);
  EXPECT_EQ(writer->GetCommittedRowCount(), 1);
  EXPECT_EQ(image->GetRow(1)[2], 3);
  // First an unsupported kind for a good image, then a good kind for an object that is not an
  // image.
  EXPECT_FALSE(services->GetImageAccess(image.get(), 3));
  EXPECT_FALSE(services->GetImageAccess(services.get(), Image::IMAGE_ACCESS_GRAY_WRITER));
}

TEST(ImageServices, RefusesBadArguments) {
  Library library;
  auto services = Corv::CreateObject<Image::IImageServices>(Image::IMAGE_SERVICES_CLASS);
  // The framework throws exceptions by pointer, so the handler catches a pointer and disposes of
  // it with Delete.
  auto expectBad = [](auto f) {
    try {
      f();
      // Reached only if f returns without throwing.
      ADD_FAILURE();
    } catch (Corv::CException* e) {
      auto* error = dynamic_cast<Corv::CErrorException*>(e);
      ASSERT_NE(error, nullptr);
      EXPECT_EQ(error->ErrorId(), "ERR_BAD_ARGUMENT");
      e->Delete();
    }
  };
  expectBad([&] { services->CreateGrayImage(0, 2, 300, 300, 0, 0); });
  // 40000 is above the limit of 32766.
  expectBad([&] { services->CreateGrayImage(2, 40000, 300, 300, 0, 0); });
  expectBad([&] { services->CreateGrayImage(2, 2, 0, 300, 0, 0); });
  auto image = services->CreateGrayImage(2, 2, 300, 300, 0, 0);
  // The image has rows 0 and 1, so 2 is the first row past the end.
  expectBad([&] { image->GetRow(2); });
  auto writer = Corv::QueryInterface<Image::IGrayImageWriter>(
      services->GetImageAccess(image.get(), Image::IMAGE_ACCESS_GRAY_WRITER).get());
  expectBad([&] { writer->GetRowBuffer(-1); });
}

} // namespace
