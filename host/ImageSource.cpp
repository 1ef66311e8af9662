/*
 * Streams a rectangle of an in-memory page to a recognizer callback as black runs, darkness bytes
 * or colour triples. ReadImage checks the request, encodes the region's bounding box row by row
 * into a pending buffer, and Flush passes full chunks on after each row and the remainder at the
 * end. Chunk boundaries therefore do not follow row boundaries. The capability bits, chunk size
 * and threshold are read during the call, so set them beforehand.
 */
#include "host/ImageSource.h"

#include "host/HostRegion.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <cstring>

namespace ScriptorHost {

namespace {

// As a run this reads start 32767, end -1, which no real run can match because a run ends after
// its start.
constexpr Corv::u32 kEndOfRow = 0xFFFF7FFFu;

// Start goes in the low 16 bits and the exclusive end in the high 16. The casts to u16 keep a sign
// extension from spilling into the other half.
Corv::u32 RunWord(Corv::i32 start, Corv::i32 end) {
  return static_cast<Corv::u16>(start) | (static_cast<Corv::u32>(static_cast<Corv::u16>(end)) << 16);
}

void PutWord(std::vector<Corv::u8>& out, Corv::u32 w) {
  Corv::u8 b[4];
  std::memcpy(b, &w, 4);
  out.insert(out.end(), b, b + 4);
}

// Hands the pending bytes over in chunks; a tail shorter than a unit stays.
void Flush(std::vector<Corv::u8>& pending, IRecognizerImageCallback* callback, Corv::i32 chunkSize, Corv::i32 unit,
           bool last) {
  // Rounded down to whole units so that no run word or colour pixel is split: 4096 with unit 3
  // gives 4095, and 2 with unit 4 is raised to 4.
  Corv::i32 chunk = std::max(chunkSize - chunkSize % unit, unit);
  std::size_t at = 0;
  while (pending.size() - at >= static_cast<std::size_t>(chunk) || (last && at < pending.size())) {
    const std::size_t n = std::min(pending.size() - at, static_cast<std::size_t>(chunk));
    callback->OnImageData(pending.data() + at, static_cast<Corv::i32>(n));
    at += n;
  }
  pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(at));
}

} // namespace

CHostImageSource::CHostImageSource(Corv::i32 width, Corv::i32 height, std::vector<Corv::u8> gray,
                                   Corv::i32 resolution, std::vector<Corv::u32> colour)
    : width_(width), height_(height), gray_(std::move(gray)), resolution_(resolution), colour_(std::move(colour)) {
  // Pixel and the colour lookup index without bounds checks, so both buffers must match width
  // times height here. An empty colour buffer is allowed.
  if (width_ < 0 || height_ < 0 || gray_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) ||
      (!colour_.empty() && colour_.size() != gray_.size()))
    Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"image size");
}

bool CHostImageSource::ReadImage(const IRecognizerBlockImage* region, IRecognizerImageCallback* callback,
                                 Corv::i32 format, Corv::i32, Corv::i32) {
  ++readCount_;
  // Recorded before the checks below, so refused requests also appear in Formats and ReadCount.
  formats_.push_back(format);
  if (region == nullptr || callback == nullptr) return false;
  if (format == IMAGE_FORMAT_GRAY && !(capabilities_ & IMAGE_SOURCE_CAN_STREAM_GRAY)) return false;
  if (format == IMAGE_FORMAT_COLOR && !(capabilities_ & IMAGE_SOURCE_CAN_STREAM_COLOR)) return false;
  if (format < IMAGE_FORMAT_RUN_LENGTHS || format > IMAGE_FORMAT_COLOR) return false;
  // Null for another region class; the bounding rectangle alone then decides what is streamed.
  const CHostRegion* hostRegion = dynamic_cast<const CHostRegion*>(region);
  const Corv::CRect box = region->GetBoundingRect();
  // Rows and columns outside the image are streamed white.
  auto black = [&](Corv::i32 x, Corv::i32 y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    if (hostRegion && !hostRegion->Contains(x, y)) return false;
    return IsBlack(x, y);
  };
  // Brightness of a pixel, 255 (white) outside the image and the region.
  auto bright = [&](Corv::i32 x, Corv::i32 y) -> Corv::u8 {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 255;
    if (hostRegion && !hostRegion->Contains(x, y)) return 255;
    return Pixel(x, y);
  };
  const Corv::i32 unit = format == IMAGE_FORMAT_RUN_LENGTHS ? 4 : format == IMAGE_FORMAT_COLOR ? 3 : 1;
  std::vector<Corv::u8> pending;
  for (Corv::i32 y = box.top; y < box.bottom; ++y) {
    if (format == IMAGE_FORMAT_RUN_LENGTHS) {
      Corv::i32 x = box.left;
      while (x < box.right) {
        while (x < box.right && !black(x, y)) ++x;
        if (x >= box.right) break;
        const Corv::i32 start = x;
        while (x < box.right && black(x, y)) ++x;
        // Columns are relative to the box. With left 100 and black pixels 103 to 105, the run is 3
        // to 6 and the word 0x00060003.
        PutWord(pending, RunWord(start - box.left, x - box.left));
      }
      // Written for blank rows too, since the reader finds row ends by this word.
      PutWord(pending, kEndOfRow);
    } else {
      for (Corv::i32 x = box.left; x < box.right; ++x) {
        const Corv::u8 b = bright(x, y);
        if (format == IMAGE_FORMAT_COLOR) {
          // Colour bytes are brightness: blue, green, red.
          const bool inside =
              x >= 0 && y >= 0 && x < width_ && y < height_ && (!hostRegion || hostRegion->Contains(x, y));
          // Without colour data the brightness is repeated in three bytes, 200 becoming 0xC8C8C8;
          // pixels outside become 0xFFFFFF.
          const Corv::u32 rgb = inside && !colour_.empty() ? colour_[static_cast<std::size_t>(y) * width_ + x]
                                                           : static_cast<Corv::u32>(b) * 0x010101u;
          pending.insert(pending.end(), {static_cast<Corv::u8>(rgb >> 16), static_cast<Corv::u8>(rgb >> 8),
                                         static_cast<Corv::u8>(rgb)});
        } else {
          // Gray bytes measure darkness: 0 is paper, 255 full ink.
          pending.push_back(static_cast<Corv::u8>(255 - b));
        }
      }
    }
    Flush(pending, callback, chunkSize_, unit, false);
  }
  Flush(pending, callback, chunkSize_, unit, true);
  return true;
}

} // namespace ScriptorHost
