/*
 * Encodes a black-and-white bitmap as run-length words once, in the constructor, and afterwards
 * only hands out pointers into that encoding. The words of all rows lie one after another in a
 * single vector, and a second vector holds the offset at which each row starts.
 */
#include "host/HostCharacterImage.h"

#include "corvel/Exception.h"

namespace ScriptorHost {

namespace {

class CSize final : public Image::IImageDescription {
public:
  CSize(Corv::i32 width, Corv::i32 height) : width_(width), height_(height) {}
  Corv::i32 GetWidth() const override { return width_; }
  Corv::i32 GetHeight() const override { return height_; }

private:
  Corv::i32 width_, height_;
};

} // namespace

CHostCharacterImage::CHostCharacterImage(Corv::i32 width, Corv::i32 height, const std::vector<Corv::u8>& black,
                                         Corv::i32 kind)
    : width_(width), height_(height), kind_(kind) {
  // Negative sizes are refused before the casts, and the product is formed in size_t so that it
  // cannot overflow an i32.
  if (width < 0 || height < 0 || black.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"character bitmap");
  for (Corv::i32 y = 0; y < height; ++y) {
    // An offset is kept, not a pointer, because words_ may move while it grows.
    rowStarts_.push_back(words_.size());
    const Corv::u8* row = black.data() + static_cast<std::size_t>(y) * width;
    for (Corv::i32 x = 0; x < width;) {
      if (!row[x]) {
        ++x;
        continue;
      }
      const Corv::i32 start = x;
      while (x < width && row[x]) ++x;
      // The low half holds the first black column and the high half the column after the last:
      // black pixels 3 to 5 give 0x00060003.
      words_.push_back(static_cast<Corv::u32>(start) | (static_cast<Corv::u32>(x) << 16));
    }
    // Every row is closed by this word, so a row without black still has one word for GetRow to
    // point at.
    words_.push_back(0xFFFF7FFFu);
  }
}

Corv::CPtr<Image::IImageDescription> CHostCharacterImage::GetDescription() const {
  return Corv::CPtr<Image::IImageDescription>(new CSize(width_, height_));
}

Corv::CPtr<Image::IRLEImageReader> CHostCharacterImage::GetReader(Corv::i32 kind) {
  if (kind != 0) return nullptr;
  // The image is its own reader, so the result refers to this same object.
  return Corv::CPtr<Image::IRLEImageReader>(this);
}

const Corv::u32* CHostCharacterImage::GetRow(Corv::i32 y) {
  if (y < 0 || y >= height_) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"row of a character image");
  return words_.data() + rowStarts_[static_cast<std::size_t>(y)];
}

} // namespace ScriptorHost
