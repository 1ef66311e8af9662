// The host's image source: a page bitmap that streams a region back through
// the module's callback as run lengths (format 0), gray bytes (format 1,
// darkness: 0 paper, 255 full ink) or colour pixels (format 2, brightness
// bytes blue, green, red, so that the reader keeps red in bits 0-7), in chunks.
#pragma once

#include "inc/RecognizerImage.h"

#include <vector>

namespace ScriptorHost {

class CHostImageSource : public IRecognizerImageSource {
public:
  // Gray pixels, 0 black .. 255 white, row by row; pixels darker than the
  // threshold are black in run lengths. Colour pixels (red in bits 0-7,
  // green 8-15, blue 16-23), when given, are what format 2 streams; without
  // them format 2 streams the gray pixels.
  CHostImageSource(Corv::i32 width, Corv::i32 height, std::vector<Corv::u8> gray, Corv::i32 resolution,
                   std::vector<Corv::u32> colour = {});

  Corv::u32 GetCapabilities() const override { return capabilities_; }
  Corv::i32 GetWidth() const override { return width_; }
  Corv::i32 GetHeight() const override { return height_; }
  Corv::i32 GetResolution() const override { return resolution_; }
  Corv::i32 GetResolutionX() const override { return resolution_; }
  Corv::i32 GetResolutionY() const override { return resolution_; }
  // Streams the region's bounding rectangle; pixels outside the image or
  // the region are paper. False for an unknown format or a
  // format the source does not offer.
  bool ReadImage(const IRecognizerBlockImage* region, IRecognizerImageCallback* callback, Corv::i32 format,
                 Corv::i32 blockValue, Corv::i32 limit) override;

  void SetCapabilities(Corv::u32 capabilities) { capabilities_ = capabilities; }
  // Bytes per chunk handed to the callback (at least 1).
  void SetChunkSize(Corv::i32 bytes) { chunkSize_ = bytes < 1 ? 1 : bytes; }
  void SetThreshold(Corv::u8 threshold) { threshold_ = threshold; }
  Corv::u8 Pixel(Corv::i32 x, Corv::i32 y) const { return gray_[static_cast<std::size_t>(y) * width_ + x]; }
  bool IsBlack(Corv::i32 x, Corv::i32 y) const { return Pixel(x, y) < threshold_; }
  Corv::i32 ReadCount() const { return readCount_; }
  // The format of every read, in order.
  const std::vector<Corv::i32>& Formats() const { return formats_; }

private:
  Corv::i32 width_, height_;
  std::vector<Corv::u8> gray_;
  Corv::i32 resolution_;
  std::vector<Corv::u32> colour_;
  std::vector<Corv::i32> formats_;
  Corv::u32 capabilities_ = IMAGE_SOURCE_CAN_STREAM_GRAY | IMAGE_SOURCE_CAN_STREAM_COLOR;
  Corv::i32 chunkSize_ = 4096;
  Corv::u8 threshold_ = 128;
  Corv::i32 readCount_ = 0;
};

} // namespace ScriptorHost
