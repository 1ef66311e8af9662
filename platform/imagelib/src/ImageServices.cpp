/*
 * Keeps a gray image as one block of bytes and offers it through two interfaces of the same
 * object, one for reading rows and one for filling them in place. The services object checks the
 * sizes, creates the image and hands out the writing side on request. Bytes put into a row buffer
 * are visible to readers at once; committing only counts rows. Registration must come before the
 * services are created by name, and it also covers the binarisation classes.
 */
#include "imagelib/ImageServices.h"

#include "corvel/Exception.h"

#include <vector>

using Corv::i32;
using Corv::u8;

namespace Image {
namespace {

// Keeps exclusive run ends within the signed 16-bit halves that Binarization.cpp packs them into.
constexpr i32 kMaxSize = 32766;

class CGrayImageObject final : public IGrayImage, public IGrayImageWriter {
public:
  CGrayImageObject(i32 width, i32 height, i32 xResolution, i32 yResolution)
      : width_(width), height_(height), xResolution_(xResolution), yResolution_(yResolution),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0),
        committed_(static_cast<std::size_t>(height), false) {}

  i32 GetWidth() const override { return width_; }
  i32 GetHeight() const override { return height_; }
  i32 GetXResolution() const override { return xResolution_; }
  i32 GetYResolution() const override { return yResolution_; }
  const u8* GetRow(i32 y) const override { return pixels_.data() + Offset(y); }

  u8* GetRowBuffer(i32 y) override { return pixels_.data() + Offset(y); }
  void CommitRow(i32 y) override {
    // Called for its range check alone; the offset is not needed.
    Offset(y);
    // A row committed twice counts once.
    if (!committed_[static_cast<std::size_t>(y)]) {
      committed_[static_cast<std::size_t>(y)] = true;
      ++committedCount_;
    }
  }
  i32 GetCommittedRowCount() const override { return committedCount_; }

private:
  // Reading, writing and committing all pass through here, so this is the one bounds check for
  // rows.
  std::size_t Offset(i32 y) const {
    if (y < 0 || y >= height_) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"row");
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
  }

  i32 width_, height_, xResolution_, yResolution_;
  std::vector<u8> pixels_;
  std::vector<bool> committed_;
  i32 committedCount_ = 0;
};

class CImageServices final : public IImageServices {
public:
  Corv::CPtr<IGrayImage> CreateGrayImage(i32 width, i32 height, i32 xResolution, i32 yResolution,
                                         i32 reserved1, i32 reserved2) override {
    if (width < 1 || width > kMaxSize || height < 1 || height > kMaxSize || xResolution < 1 ||
        yResolution < 1 || reserved1 != 0 || reserved2 != 0)
      Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"gray image");
    return Corv::CPtr<IGrayImage>(new CGrayImageObject(width, height, xResolution, yResolution));
  }

  Corv::CPtr<Corv::IObject> GetImageAccess(Corv::IObject* image, i32 kind) override {
    // Casts to the concrete class, so another implementation of IGrayImage gets null.
    auto* gray = dynamic_cast<CGrayImageObject*>(image);
    if (!gray || kind != IMAGE_ACCESS_GRAY_WRITER) return nullptr;
    return Corv::CPtr<Corv::IObject>(static_cast<IGrayImageWriter*>(gray));
  }
};

Corv::IObject* CreateImageServices() { return static_cast<IImageServices*>(new CImageServices()); }

} // namespace

void RegisterBinarization();
void UnregisterBinarization();

void RegisterImageLibrary() {
  RegisterBinarization();
  Corv::RegisterCreateObjectFunction(&CreateImageServices, typeid(CImageServices),
                                     IMAGE_SERVICES_CLASS);
}

void UnregisterImageLibrary() {
  Corv::UnregisterCreateObjectFunction(IMAGE_SERVICES_CLASS);
  UnregisterBinarization();
}

} // namespace Image
