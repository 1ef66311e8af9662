/*
 * Allocates gray and colour pixel bodies as single blocks, turns colour pixels into quantised
 * darkness, and copies gray pixels into an image of the image library. Both Create methods set the
 * header fields and leave the pixels for the caller to fill, as Duplicate and ConvertColorToGray
 * do. CGrayImage shares a gray body by reference count, and writers go through CopyOnWrite so that
 * other handles keep their pixels. A null handle raises an internal error when it is dereferenced,
 * made writable or exported.
 */
#include "Shared/RecTools/GrayImage.h"

#include "imagelib/ImageServices.h"

#include <cstring>
#include <limits>
#include <new>

using Corv::i32;
using Corv::i64;
using Corv::u32;
using Corv::u8;

namespace {
constexpr const char* kSource = "Shared/RecTools/GrayImage";

// Pixel count of a body; negative sizes and counts beyond 32 bits are refused.
i32 PixelCount(i32 width, i32 height) {
  if (width < 0 || height < 0) CORV_INTERNAL_ERROR(kSource, 21);
  const i64 count = static_cast<i64>(width) * height;
  // The product is formed in 64 bits, so 50000 x 50000 gives 2500000000 instead of wrapping. The
  // limit of 536870911 pixels keeps the four bytes per pixel of a colour body within a signed
  // 32-bit size. A zero width or height passes and gives a body without pixels.
  if (count > std::numeric_limits<i32>::max() / 4) CORV_INTERNAL_ERROR(kSource, 21);
  return static_cast<i32>(count);
}

constexpr u8 Quantised(int i) {
  if (i == 1) return 1;
  // The lower half clears the two low bits and the upper half sets them, so both ends stay exact:
  // 0 stays 0, 126 becomes 124, 128 becomes 131 and 255 stays 255.
  return static_cast<u8>(i < 128 ? (i & ~3) : (i | 3));
}
} // namespace

const u8 GRAY_QUANTISATION_TABLE[256] = {
#define Q4(i) Quantised(i), Quantised(i + 1), Quantised(i + 2), Quantised(i + 3)
#define Q16(i) Q4(i), Q4(i + 4), Q4(i + 8), Q4(i + 12)
#define Q64(i) Q16(i), Q16(i + 16), Q16(i + 32), Q16(i + 48)
    Q64(0), Q64(64), Q64(128), Q64(192)
#undef Q64
#undef Q16
#undef Q4
};

CGrayImageBody* CGrayImageBody::Create(i32 width, i32 height, i32 resolution) {
  const i32 size = PixelCount(width, height);
  // Header and pixels share this block, and GetPixels finds the pixels right behind the object.
  // The memory comes from doAlloc, which is why the class has its own operator delete calling
  // doFree.
  void* block = Corv::doAlloc(sizeof(CGrayImageBody) + static_cast<std::size_t>(size));
  CGrayImageBody* body = new (block) CGrayImageBody();
  body->width_ = width;
  body->height_ = height;
  body->resolution_ = resolution;
  body->dataSize_ = size;
  return body;
}

CGrayImageBody* CGrayImageBody::Duplicate() const {
  CGrayImageBody* copy = Create(width_, height_, resolution_);
  if (dataSize_ > 0) std::memcpy(copy->GetPixels(), GetPixels(), static_cast<std::size_t>(dataSize_));
  return copy;
}

CColorImageBody* CColorImageBody::Create(i32 width, i32 height, i32 resolution) {
  const i32 count = PixelCount(width, height);
  void* block =
      Corv::doAlloc(sizeof(CColorImageBody) + static_cast<std::size_t>(count) * sizeof(u32));
  CColorImageBody* body = new (block) CColorImageBody();
  body->width_ = width;
  body->height_ = height;
  body->resolution_ = resolution;
  body->pixelCount_ = count;
  return body;
}

const CGrayImageBody* CGrayImage::operator->() const {
  if (!body_) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 617);
  return body_.get();
}

CGrayImageBody* CGrayImage::CopyOnWrite() {
  if (!body_) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 617);
  // A sole owner writes in place. Otherwise this handle moves to a copy and drops its reference to
  // the shared body, whose pixels stay as the other holders know them.
  if (body_->RefCount() == 1) return body_.get();
  body_ = Corv::CPtr<CGrayImageBody>(body_->Duplicate());
  return body_.get();
}

CGrayImageBody* ConvertColorToGray(const CColorImageBody& color) {
  CGrayImageBody* gray = CGrayImageBody::Create(color.GetWidth(), color.GetHeight(),
                                                color.GetResolution());
  const u32* src = color.GetPixels();
  u8* dst = gray->GetPixels();
  const i32 n = color.GetPixelCount();
  for (i32 i = 0; i < n; ++i) {
    const u32 p = src[i];
    // The weights add up to 32768, so the shift by 15 brings white back to exactly 255 and its
    // darkness to 0. Pure green gives 19235 * 255 >> 15 = 149, darkness 106, stored as 104.
    const u32 luminance = (9798u * (p & 0xFF) + 19235u * ((p >> 8) & 0xFF) +
                           3735u * ((p >> 16) & 0xFF)) >> 15;
    dst[i] = GRAY_QUANTISATION_TABLE[255 - luminance];
  }
  return gray;
}

Corv::CPtr<Corv::IObject> CreateImageLibraryGrayImage(const CGrayImage& image) {
  const CGrayImageBody* body = image.operator->();
  Corv::CPtr<Image::IImageServices> services =
      Corv::CreateObject<Image::IImageServices>(Image::IMAGE_SERVICES_CLASS);
  Corv::CPtr<Image::IGrayImage> libraryImage = services->CreateGrayImage(
      body->GetWidth(), body->GetHeight(), body->GetResolution(), body->GetResolution(), 0, 0);
  if (!libraryImage) CORV_INTERNAL_ERROR("CorvelKit/src/objects", 112);
  // This access object is what the caller receives; the writer below is another interface queried
  // from it.
  Corv::CPtr<Corv::IObject> result =
      services->GetImageAccess(libraryImage.get(), Image::IMAGE_ACCESS_GRAY_WRITER);
  Corv::CPtr<Image::IGrayImageWriter> writer =
      Corv::QueryInterface<Image::IGrayImageWriter>(result.get());
  if (!writer) CORV_INTERNAL_ERROR("CorvelKit/src/objects", 112);
  const std::size_t width = static_cast<std::size_t>(body->GetWidth());
  for (i32 y = 0; y < body->GetHeight(); ++y) {
    u8* row = writer->GetRowBuffer(y);
    if (!row) CORV_INTERNAL_ERROR("CorvelKit/src/objects", 112);
    // Rows are copied one at a time because the library supplies its own buffer for each; body
    // rows have no padding, so width bytes are a whole row.
    std::memcpy(row, body->GetRow(y), width);
    writer->CommitRow(y);
  }
  return result;
}
