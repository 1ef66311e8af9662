#include "Shared/RecTools/RasterImage.h"

#include <algorithm>
#include <bit>
#include <cstring>

using Corv::i32;
using Corv::i64;
using Corv::u32;

namespace {
constexpr const char* kSource = "Shared/RecTools/RasterImage";

// Sets bits [from, to) of a row.
void SetBits(u32* row, i32 from, i32 to) {
  i32 w = from >> 5;
  const i32 last = (to - 1) >> 5;
  const u32 head = ~0u << (from & 31);
  const u32 tail = ~0u >> (31 - ((to - 1) & 31));
  if (w == last) {
    row[w] |= head & tail;
    return;
  }
  row[w++] |= head;
  for (; w < last; ++w) row[w] = ~0u;
  row[last] |= tail;
}

// Converts one array row into runs at dst; returns the word past the row.
CRLERun* RowToRuns(const u32* row, i32 width, CRLERun* dst) {
  const i32 bitEnd = width + 16;
  const i32 words = (bitEnd + 31) >> 5;
  bool black = false;
  i32 start = 0;
  u32 carry = 0; // the previous bit, as bit 0
  for (i32 k = 0; k < words; ++k) {
    u32 w = row[k];
    if (k == 0) w &= ~0xFFFFu; // the left margin is always white
    u32 edges = w ^ ((w << 1) | carry);
    carry = w >> 31;
    while (edges) {
      const i32 x = (k << 5) + std::countr_zero(edges) - 16;
      edges &= edges - 1;
      if (x >= width) goto done;
      if (!black) {
        start = x;
      } else {
        *dst++ = CRLERun{static_cast<Corv::i16>(start), static_cast<Corv::i16>(x)};
      }
      black = !black;
    }
  }
done:
  if (black) *dst++ = CRLERun{static_cast<Corv::i16>(start), static_cast<Corv::i16>(width)};
  *dst++ = RLE_END_OF_ROW;
  return dst;
}
} // namespace

CRasterImage::CRasterImage()
    : width_(-1), height_(-1), sourceWords_(0), wordsPerRow_(-1), origin_(UNDEFINED_POINT) {}

CRasterImage::CRasterImage(const CRLEImage& image) : CRasterImage() { Build(image); }

void CRasterImage::SetSize(i32 width, i32 height) {
  width_ = width;
  height_ = height;
  wordsPerRow_ = width < 1 ? 1 : (width + 31) / 32 + 1;
  const i64 words = (static_cast<i64>(std::max(height, 0)) + 2) * wordsPerRow_;
  bits_.SetSize(static_cast<int>(words));
  sourceWords_ = 0;
}

void CRasterImage::SetSizeAndClear(i32 width, i32 height) {
  SetSize(width, height);
  Clear();
}

void CRasterImage::Clear() {
  if (bits_.GetSize() > 0)
    std::memset(bits_.Data(), 0, static_cast<std::size_t>(bits_.GetSize()) * sizeof(u32));
}

void CRasterImage::Build(const CRLEImage& image) {
  SetSize(image.GetWidth(), image.GetHeight());
  const std::size_t rowBytes = static_cast<std::size_t>(wordsPerRow_) * sizeof(u32);
  std::memset(GetArrayRow(0), 0, rowBytes);
  std::memset(GetArrayRow(height_ + 1), 0, rowBytes);
  const CRLERun* p = image.GetRows();
  for (i32 y = 0; y < height_; ++y, ++p) {
    u32* row = GetArrayRow(y + 1);
    std::memset(row, 0, rowBytes);
    for (; !IsEndOfRow(*p); ++p) SetBits(row, p->Start + 16, p->End + 16);
  }
  sourceWords_ = image.GetDataLength();
  origin_ = CImagePoint(0, 0);
}

CRLEImage CRasterImage::CreateRLEImage() const {
  const i32 rowBound = (width_ + 3) / 2; // the most one row can take
  const i64 maxCapacity = static_cast<i64>(std::max(height_, 0)) * rowBound;
  i32 capacity = rowBound < 0 ? 0 : sourceWords_ + rowBound;
  CRLEImageData* body = CRLEImageData::Allocate(capacity);
  body->Width = width_;
  body->Height = height_;
  CRLEImage result(body);
  CRLERun* dst = body->Rows();
  for (i32 y = 0; y < height_; ++y) {
    const i64 used = dst - body->Rows();
    if (capacity - used < rowBound) {
      if (capacity >= maxCapacity) CORV_INTERNAL_ERROR(kSource, 434);
      i64 grown = std::max<i64>(static_cast<i64>(capacity) + rowBound, 3 * static_cast<i64>(capacity) / 2);
      if (3 * grown / 2 > maxCapacity) grown = maxCapacity;
      CRLEImageData* bigger = CRLEImageData::Allocate(static_cast<i32>(grown));
      bigger->Width = width_;
      bigger->Height = height_;
      std::memcpy(bigger->Rows(), body->Rows(), static_cast<std::size_t>(used) * sizeof(CRLERun));
      result = CRLEImage(bigger);
      body = bigger;
      capacity = body->Capacity;
      dst = body->Rows() + used;
    }
    dst = RowToRuns(GetArrayRow(y + 1), width_, dst);
  }
  return result;
}
