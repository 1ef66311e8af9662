/*
 * Checks the gray image body and its shared handle: conversion from colour to quantised darkness,
 * duplication, copy on write, and the hand-over to the image library. Gray values here measure
 * darkness, so white is 0 and black is 255. The hand-over tests depend on whether the image
 * library is registered at the moment of the call, so the one that registers it also unregisters
 * it.
 */
#include "Shared/RecTools/GrayImage.h"

#include "support/InternalErrorCheck.h"

#include "imagelib/ImageServices.h"

#include <gtest/gtest.h>

namespace {

// Packs red into the lowest byte, then green, then blue, the order in which the luminance formula
// below takes them apart.
Corv::u32 Rgb(int r, int g, int b) {
  return static_cast<Corv::u32>(r) | static_cast<Corv::u32>(g) << 8 | static_cast<Corv::u32>(b) << 16;
}

TEST(GrayImage, QuantisationTable) {
  EXPECT_EQ(GRAY_QUANTISATION_TABLE[0], 0);
  // 1 maps to 1 but 2 maps to 0, so the table is not monotonic and no plain rounding step can
  // stand in for it.
  EXPECT_EQ(GRAY_QUANTISATION_TABLE[1], 1);
  EXPECT_EQ(GRAY_QUANTISATION_TABLE[2], 0);
  EXPECT_EQ(GRAY_QUANTISATION_TABLE[7], 4);
  EXPECT_EQ(GRAY_QUANTISATION_TABLE[127], 124);
  EXPECT_EQ(GRAY_QUANTISATION_TABLE[128], 131);
  EXPECT_EQ(GRAY_QUANTISATION_TABLE[254], 255);
  EXPECT_EQ(GRAY_QUANTISATION_TABLE[255], 255);
}

TEST(GrayImage, ColourToDarkness) {
  Corv::CPtr<CColorImageBody> color(CColorImageBody::Create(4, 2, 300));
  // The gray pixel has its top byte set to show that the conversion ignores it: luminance 128
  // gives darkness 127, which the table turns into 124.
  const Corv::u32 pixels[] = {Rgb(255, 255, 255), Rgb(0, 0, 0),   Rgb(0, 255, 0), Rgb(255, 0, 0),
                              Rgb(0, 0, 255),     Rgb(128, 128, 128) | 0xFF000000u, Rgb(1, 2, 3), Rgb(200, 100, 50)};
  std::copy(std::begin(pixels), std::end(pixels), color->GetPixels());
  Corv::CPtr<CGrayImageBody> gray(ConvertColorToGray(*color));
  EXPECT_EQ(gray->GetWidth(), 4);
  EXPECT_EQ(gray->GetHeight(), 2);
  EXPECT_EQ(gray->GetResolution(), 300);
  EXPECT_EQ(gray->GetDataSize(), 8);
  for (int i = 0; i < 8; ++i) {
    const Corv::u32 p = pixels[i];
    // The weights add up to 32768, so the shift by 15 keeps white at exactly 255. Pure green gives
    // 19235 x 255 >> 15 = 149, hence darkness 106.
    const int luminance = static_cast<int>((9798u * (p & 0xFF) + 19235u * ((p >> 8) & 0xFF) + 3735u * ((p >> 16) & 0xFF)) >> 15);
    EXPECT_EQ(gray->GetPixels()[i], GRAY_QUANTISATION_TABLE[255 - luminance]) << i;
  }
  EXPECT_EQ(gray->GetPixels()[0], 0);   // white
  EXPECT_EQ(gray->GetPixels()[1], 255); // black
  EXPECT_EQ(gray->GetPixels()[2], 104); // green: table[106]
}

TEST(GrayImage, DuplicateAndCopyOnWrite) {
  // A zero width is allowed: the body holds no pixels but keeps its height. A negative width, at
  // the end of this test, is an internal error.
  Corv::CPtr<CGrayImageBody> empty(CGrayImageBody::Create(0, 5, 200));
  Corv::CPtr<CGrayImageBody> copy(empty->Duplicate());
  EXPECT_EQ(copy->GetDataSize(), 0);
  EXPECT_EQ(copy->GetHeight(), 5);
  EXPECT_EQ(copy->RefCount(), 1);

  CGrayImage a(CGrayImageBody::Create(3, 1, 300));
  CGrayImageBody* body = a.CopyOnWrite();
  EXPECT_EQ(body, a.GetBody()); // unshared: no copy
  body->GetPixels()[1] = 77;
  // The copy shares the body, so the next CopyOnWrite has to split it off before the write, and
  // the 77 in the first image survives.
  CGrayImage b = a;
  CGrayImageBody* written = b.CopyOnWrite();
  EXPECT_NE(written, a.GetBody());
  written->GetPixels()[1] = 9;
  EXPECT_EQ(a->GetPixels()[1], 77);
  EXPECT_EQ(b->GetPixels()[1], 9);

  Support::ExpectInternalError([&] { CGrayImageBody::Create(-1, 2, 300); }, "Shared/RecTools/GrayImage", 21);
}

TEST(GrayImage, HandOverToTheImageLibrary) {
  CGrayImage image(CGrayImageBody::Create(5, 3, 240));
  // The largest value is 14 x 17 = 238, so nothing wraps in a byte and each pixel differs from the
  // rest.
  for (int i = 0; i < 15; ++i) image.CopyOnWrite()->GetPixels()[i] = static_cast<Corv::u8>(i * 17);
  Image::RegisterImageLibrary();
  Corv::CPtr<Corv::IObject> object = CreateImageLibraryGrayImage(image);
  // The library is unregistered before the object is read, so the object has to stay usable
  // without the registration.
  Image::UnregisterImageLibrary();
  auto writer = Corv::QueryInterface<Image::IGrayImageWriter>(object.get());
  auto library = Corv::QueryInterface<Image::IGrayImage>(object.get());
  ASSERT_TRUE(writer);
  ASSERT_TRUE(library);
  EXPECT_EQ(writer->GetCommittedRowCount(), 3);
  EXPECT_EQ(library->GetWidth(), 5);
  EXPECT_EQ(library->GetHeight(), 3);
  EXPECT_EQ(library->GetXResolution(), 240);
  EXPECT_EQ(library->GetYResolution(), 240);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(library->GetRow(y)[x], (y * 5 + x) * 17);
  // Only the caller's reference remains.
  EXPECT_EQ(object->RefCount(), 3); // object, writer and library handles here
}

// Needs the image library to be unregistered, the state in which the test above leaves it.
TEST(GrayImage, HandOverWithoutTheLibraryFails) {
  CGrayImage image(CGrayImageBody::Create(2, 2, 300));
  try {
    CreateImageLibraryGrayImage(image);
    ADD_FAILURE();
  } catch (Corv::CException* e) {
    auto* error = dynamic_cast<Corv::CErrorException*>(e);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->ErrorId(), "ERR_UNKNOWN_CLASS");
    // The exception is thrown as a pointer, so the handler has to release it.
    e->Delete();
  }
}

} // namespace
