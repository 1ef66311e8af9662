/*
 * Expands the run-length rows into dense arrays, wholly in the constructors. Each walks the rows
 * once with a single pointer, and CPixelSumTable derives its counts and column sums in that same
 * pass.
 */
#include "Image/Libraries/Rle/RLEDenseForms.h"

#include <cstring>

using Corv::i32;

CByteRaster::CByteRaster(const CRLEImage& image)
    : width_(image.GetWidth()), height_(image.GetHeight()) {
  const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
  data_ = static_cast<Corv::u8*>(Corv::doAlloc(size > 0 ? size : 1));
  std::memset(data_, 0, size);
  const CRLERun* p = image.GetRows();
  // The inner loop stops on the end-of-row word, and the outer ++p steps over it.
  for (i32 y = 0; y < height_; ++y, ++p) {
    Corv::u8* row = data_ + static_cast<std::size_t>(y) * width_;
    for (; !IsEndOfRow(*p); ++p) std::memset(row + p->Start, 255, static_cast<std::size_t>(p->End - p->Start));
  }
}

CByteRaster::~CByteRaster() { Corv::doFree(data_); }

CPixelSumTable::CPixelSumTable(const CRLEImage& image)
    : Width(image.GetWidth()), Height(image.GetHeight()), BlackCount(0) {
  const i32 cells = Width * Height;
  Pixels.SetSize(cells);
  RowCounts.SetSize(Height);
  ColumnSums.SetSize(cells);
  const CRLERun* p = image.GetRows();
  for (i32 y = 0; y < Height; ++y, ++p) {
    i32* pixels = Pixels.GetData() + y * Width;
    i32 black = 0;
    for (; !IsEndOfRow(*p); ++p) {
      for (i32 x = p->Start; x < p->End; ++x) pixels[x] = 1;
      black += p->End - p->Start;
    }
    RowCounts[y] = black;
    BlackCount += black;
    i32* sums = ColumnSums.GetData() + y * Width;
    const i32* above = y > 0 ? sums - Width : nullptr;
    // Builds on the row above, so rows must be filled top down: a column 1, 0, 1 gives sums 1, 1,
    // 2.
    for (i32 x = 0; x < Width; ++x) sums[x] = (above ? above[x] : 0) + pixels[x];
  }
}
