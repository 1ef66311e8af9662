// Dense pixel forms of a run-length image for the classifiers that need them.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"

// One byte per pixel, rows of width bytes: 255 black, 0 white.
class CByteRaster {
public:
  explicit CByteRaster(const CRLEImage& image);
  ~CByteRaster();
  CByteRaster(const CByteRaster&) = delete;
  CByteRaster& operator=(const CByteRaster&) = delete;

  Corv::i32 GetWidth() const { return width_; }
  Corv::i32 GetHeight() const { return height_; }
  const Corv::u8* GetData() const { return data_; }
  const Corv::u8* GetRow(Corv::i32 y) const { return data_ + static_cast<std::size_t>(y) * width_; }

private:
  Corv::i32 width_;
  Corv::i32 height_;
  Corv::u8* data_;
};

// Pixel matrix (1 black, 0 white), black count per row and column sums
// (entry (y, x) = black pixels of column x in rows 0 .. y), all row-major.
class CPixelSumTable {
public:
  explicit CPixelSumTable(const CRLEImage& image);

  Corv::i32 Width;
  Corv::i32 Height;
  Corv::i32 BlackCount;
  Corv::CArray<Corv::i32> Pixels;
  Corv::CArray<Corv::i32> RowCounts;
  Corv::CArray<Corv::i32> ColumnSums;

  Corv::i32 Pixel(Corv::i32 x, Corv::i32 y) const { return Pixels[y * Width + x]; }
  Corv::i32 ColumnSum(Corv::i32 x, Corv::i32 y) const { return ColumnSums[y * Width + x]; }
};
