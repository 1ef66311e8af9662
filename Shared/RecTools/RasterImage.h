// Bit-packed copy of a run-length image with a blank margin on every side,
// so that the eight neighbours of any image pixel read without bounds checks.
//
// Layout: (height + 2) rows of words-per-row 32-bit words; array rows 0 and
// height + 1 are blank, image row y is array row y + 1. Within a row, bit k
// is bit k % 32 of word k / 32 and image pixel x is bit 16 + x.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"
#include "Shared/RecTools/VectorGeometry.h"

class CRasterImage {
public:
  CRasterImage();
  explicit CRasterImage(const CRLEImage& image);

  // Words per row = ceil(width / 32) + 1 (1 for a width below 1); the bits
  // are not cleared.
  void SetSize(Corv::i32 width, Corv::i32 height);
  void SetSizeAndClear(Corv::i32 width, Corv::i32 height);
  void Clear();
  void Build(const CRLEImage& image);
  CRLEImage CreateRLEImage() const;

  Corv::i32 GetWidth() const { return width_; }
  Corv::i32 GetHeight() const { return height_; }
  Corv::i32 GetWordsPerRow() const { return wordsPerRow_; }
  Corv::i32 GetSourceWordCount() const { return sourceWords_; }
  Corv::i32 GetWordCount() const { return bits_.GetSize(); }
  CImagePoint GetOrigin() const { return origin_; }
  void SetOrigin(CImagePoint origin) { origin_ = origin; }

  // Array row r (0 .. height + 1): image row r - 1, margins at both ends.
  Corv::u32* GetArrayRow(Corv::i32 r) { return bits_.Data() + static_cast<std::size_t>(r) * wordsPerRow_; }
  const Corv::u32* GetArrayRow(Corv::i32 r) const {
    return bits_.Data() + static_cast<std::size_t>(r) * wordsPerRow_;
  }
  // Pixel access for x in -16 .. width + 15 and y in -1 .. height.
  bool GetPixel(Corv::i32 x, Corv::i32 y) const {
    const Corv::i32 bit = x + 16;
    return (GetArrayRow(y + 1)[bit >> 5] >> (bit & 31)) & 1u;
  }
  void SetPixel(Corv::i32 x, Corv::i32 y, bool black) {
    const Corv::i32 bit = x + 16;
    Corv::u32& word = GetArrayRow(y + 1)[bit >> 5];
    const Corv::u32 mask = 1u << (bit & 31);
    word = black ? (word | mask) : (word & ~mask);
  }

private:
  Corv::i32 width_;
  Corv::i32 height_;
  Corv::i32 sourceWords_;
  Corv::i32 wordsPerRow_;
  CImagePoint origin_;
  Corv::CFastArray<Corv::u32, 1> bits_;
};
