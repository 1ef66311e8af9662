// Gray and colour pixel bodies collected from the host's gray and colour
// rows before binarisation. Gray pixels measure darkness: 0 paper, 255 ink.
#pragma once

#include "corvel/Corvel.h"

// One block: the header fields, then width x height bytes, rows top to
// bottom without padding. The reference count is interlocked.
class CGrayImageBody : public Corv::IObject {
public:
  // Width or height below 0 (or a size beyond 32 bits) is an internal error.
  static CGrayImageBody* Create(Corv::i32 width, Corv::i32 height, Corv::i32 resolution);
  CGrayImageBody* Duplicate() const;
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

  Corv::i32 GetWidth() const { return width_; }
  Corv::i32 GetHeight() const { return height_; }
  Corv::i32 GetResolution() const { return resolution_; }
  Corv::i32 GetDataSize() const { return dataSize_; }
  Corv::u8* GetPixels() { return reinterpret_cast<Corv::u8*>(this + 1); }
  const Corv::u8* GetPixels() const { return reinterpret_cast<const Corv::u8*>(this + 1); }
  Corv::u8* GetRow(Corv::i32 y) { return GetPixels() + static_cast<std::size_t>(y) * width_; }
  const Corv::u8* GetRow(Corv::i32 y) const {
    return GetPixels() + static_cast<std::size_t>(y) * width_;
  }

private:
  CGrayImageBody() = default;
  Corv::i32 width_ = 0;
  Corv::i32 height_ = 0;
  Corv::i32 resolution_ = 0;
  Corv::i32 dataSize_ = 0;
};

// One block: the header fields, then one word per pixel with red in bits
// 0-7, green in 8-15 and blue in 16-23 (bits 24-31 ignored).
class CColorImageBody : public Corv::IObject {
public:
  static CColorImageBody* Create(Corv::i32 width, Corv::i32 height, Corv::i32 resolution);
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

  Corv::i32 GetWidth() const { return width_; }
  Corv::i32 GetHeight() const { return height_; }
  Corv::i32 GetResolution() const { return resolution_; }
  Corv::i32 GetPixelCount() const { return pixelCount_; }
  Corv::u32* GetPixels() { return reinterpret_cast<Corv::u32*>(this + 1); }
  const Corv::u32* GetPixels() const { return reinterpret_cast<const Corv::u32*>(this + 1); }
  Corv::u32* GetRow(Corv::i32 y) { return GetPixels() + static_cast<std::size_t>(y) * width_; }

private:
  CColorImageBody() = default;
  Corv::i32 width_ = 0;
  Corv::i32 height_ = 0;
  Corv::i32 resolution_ = 0;
  Corv::i32 pixelCount_ = 0;
};

// Copy-on-write handle to a gray body.
class CGrayImage {
public:
  CGrayImage() = default;
  explicit CGrayImage(CGrayImageBody* body) : body_(body) {}
  bool IsNull() const { return !body_; }
  explicit operator bool() const { return static_cast<bool>(body_); }
  CGrayImageBody* GetBody() const { return body_.get(); }
  const CGrayImageBody* operator->() const;
  // The body for writing: a shared body is duplicated first.
  CGrayImageBody* CopyOnWrite();

private:
  Corv::CPtr<CGrayImageBody> body_;
};

// Darkness quantisation: 0..127 to multiples of 4 (entry 1 stays 1),
// 128..255 to 4k + 3.
extern const Corv::u8 GRAY_QUANTISATION_TABLE[256];

// A gray body of the same size: darkness of the BT.601 luminance, quantised.
CGrayImageBody* ConvertColorToGray(const CColorImageBody& color);

// Copies the gray pixels into a gray image of the image library reached
// through "Image.ImageServices"; the result holds one reference.
Corv::CPtr<Corv::IObject> CreateImageLibraryGrayImage(const CGrayImage& image);
