/*
 * Turns a byte stream that the host may cut anywhere into image stripes. A first stripe is named,
 * ReadImage resets the buffers and passes the reader to the source as its callback, and
 * OnImageData routes the bytes by format to a run-length path or to a pixel path shared by gray
 * and colour. Both paths buffer units, deliver a stripe once its last row is in and drop rows that
 * the next stripe does not keep. keepFrom_ doubles as the state: negative means idle, and it is
 * set to -1 before a completion operation runs, so that the handler can name the next stripe.
 */
#include "Scriptor/Scriptor/ImageReader.h"

#include <algorithm>
#include <cstring>

using Corv::i32;
using Corv::i64;
using Corv::u32;
using Corv::u8;

namespace {

constexpr const char* kSource = "Scriptor/ImageReader";

[[noreturn]] void BadStream(const char16_t* what) { Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, what); }

// Bytes of one streamed unit: a run word, a gray pixel, a colour pixel.
template <class Pixel> constexpr i32 UnitBytes() { return sizeof(Pixel) == 1 ? 1 : 3; }

template <class Pixel> Pixel ReadUnit(const u8* b) {
  if constexpr (sizeof(Pixel) == 1)
    return b[0];
  else
    return (static_cast<u32>(b[0]) << 16) | (static_cast<u32>(b[1]) << 8) | b[2];
}

// Appends count pixels read from bytes.
template <class Pixel> void AppendUnits(Corv::CArray<Pixel>& window, const u8* bytes, i64 count) {
  // The count fits an i32 because CheckStripeSize bounds the window that the units go into.
  const i32 at = window.GetSize();
  window.SetSize(at + static_cast<i32>(count));
  Pixel* out = window.GetData() + at;
  if constexpr (sizeof(Pixel) == 1) {
    std::memcpy(out, bytes, static_cast<std::size_t>(count));
  } else {
    for (i64 i = 0; i < count; ++i) out[i] = ReadUnit<Pixel>(bytes + 3 * i);
  }
}

// Copies the pixels out of the stream window, so the window can drop its rows afterwards without
// touching the body. The raw pointer returned is wrapped in a CPtr by DeliverPixelStripes.
CGrayImageBody* MakeBody(const u8* pixels, i32 width, i32 height, i32 resolution) {
  CGrayImageBody* body = CGrayImageBody::Create(width, height, resolution);
  if (body->GetDataSize() > 0) std::memcpy(body->GetPixels(), pixels, static_cast<std::size_t>(body->GetDataSize()));
  return body;
}

CColorImageBody* MakeBody(const u32* pixels, i32 width, i32 height, i32 resolution) {
  CColorImageBody* body = CColorImageBody::Create(width, height, resolution);
  if (body->GetPixelCount() > 0)
    std::memcpy(body->GetPixels(), pixels, sizeof(u32) * static_cast<std::size_t>(body->GetPixelCount()));
  return body;
}

} // namespace

void CImageReader::SetLineRange(i32 keepFrom, i32 top, i32 bottom) {
  if (!IsIdle() || keepFrom < 0 || top < keepFrom || bottom <= top) CORV_INTERNAL_ERROR(kSource, 32);
  // A value of 0 or more ends the idle state, so a handler can name just one stripe per
  // completion.
  keepFrom_ = keepFrom;
  stripeTop_ = top;
  stripeBottom_ = bottom;
}

bool CImageReader::ReadImage(IRecognizerImageSource* source, const IRecognizerBlockImage* region, i32 blockValue,
                             i32 format) {
  if (IsIdle()) CORV_INTERNAL_ERROR(kSource, 44);
  CORV_ASSERT(source != nullptr && region != nullptr, "CorvelKit/inc/Object", 624);
  format_ = format;
  const Corv::CRect rect = region->GetBoundingRect();
  width_ = std::max(rect.right - rect.left, 0);
  resolution_ = source->GetResolution();
  // Forgets bytes of a cut unit that an earlier stream may have left behind.
  partialCount_ = 0;
  switch (format) {
  case IMAGE_FORMAT_RUN_LENGTHS:
    if (width_ >= RLE_MAX_SIZE) BadStream(u"width of the run-length image region");
    droppedRows_ = 0;
    runWords_.RemoveAll();
    rowStarts_.RemoveAll();
    // The entry for the first row's start is there before any data, so CompleteRows, the size less
    // one, begins at 0.
    rowStarts_.Add(0);
    break;
  case IMAGE_FORMAT_GRAY:
    if ((source->GetCapabilities() & IMAGE_SOURCE_CAN_STREAM_GRAY) == 0) CORV_INTERNAL_ERROR(kSource, 56);
    StartPixelStripe(gray_);
    break;
  case IMAGE_FORMAT_COLOR:
    if ((source->GetCapabilities() & IMAGE_SOURCE_CAN_STREAM_COLOR) == 0) CORV_INTERNAL_ERROR(kSource, 61);
    StartPixelStripe(colour_);
    break;
  default:
    CORV_INTERNAL_ERROR(kSource, 66);
  }
  // OnImageData switches to this manager, so the buffers grow under the same one whichever is
  // current when the source calls back.
  memoryManager_ = Corv::CurrentManager();
  const bool result = source->ReadImage(region, this, format, std::max(blockValue, 1), 0xFFFFFF);
  if (!IsIdle()) {
    keepFrom_ = -1;
    OnStreamEndedEarly();
  }
  return result;
}

void CImageReader::OnStreamEndedEarly() { CORV_INTERNAL_ERROR(kSource, 74); }

void CImageReader::OnImageData(const void* data, i32 byteCount) {
  // A source may go on sending after the last stripe; that data is dropped without an error.
  if (IsIdle() || data == nullptr || byteCount <= 0) return;
  Corv::CMemoryManagerSwitcher switcher(memoryManager_);
  const u8* bytes = static_cast<const u8*>(data);
  switch (format_) {
  case IMAGE_FORMAT_RUN_LENGTHS:
    OnRunData(bytes, byteCount);
    break;
  case IMAGE_FORMAT_GRAY:
    OnPixelData(gray_, bytes, byteCount);
    break;
  case IMAGE_FORMAT_COLOR:
    OnPixelData(colour_, bytes, byteCount);
    break;
  default:
    CORV_INTERNAL_ERROR(kSource, 97);
  }
}

// ---------------------------------------------------------------- format 0

void CImageReader::OnRunData(const u8* bytes, i32 count) {
  auto addWord = [this](u32 w) {
    if (runWords_.GetSize() >= MAX_STRIPE_UNITS) BadStream(u"run-length rows of the image source");
    runWords_.Add(w);
    // The index after a closing word is where the next row starts, and recording it makes the row
    // count as complete.
    if (w == RLE_END_OF_ROW_WORD) rowStarts_.Add(runWords_.GetSize());
  };
  i32 i = 0;
  // Completes a word cut by the previous chunk. Chunks of 3 and 6 bytes leave 3 bytes here, then
  // use 1 to finish that word, read one whole word and carry 1 byte on.
  if (partialCount_ > 0) {
    while (partialCount_ < 4 && i < count) partial_[partialCount_++] = bytes[i++];
    if (partialCount_ < 4) return;
    u32 w;
    std::memcpy(&w, partial_, sizeof w);
    partialCount_ = 0;
    addWord(w);
  }
  for (; i + 4 <= count; i += 4) {
    u32 w;
    std::memcpy(&w, bytes + i, sizeof w);
    addWord(w);
  }
  while (i < count) partial_[partialCount_++] = bytes[i++];

  while (!IsIdle() && CompleteRows() >= stripeBottom_ - droppedRows_) DeliverRunStripe();
  // Rows are dropped once per chunk, after all stripes it completed, since each removal shifts the
  // buffered words.
  if (!IsIdle()) DropRunRows();
}

void CImageReader::DeliverRunStripe() {
  if (IsIdle()) CORV_INTERNAL_ERROR(kSource, 145);
  // Ensures that the stripe's rows are still buffered, which keeps the indexes below from going
  // negative.
  if (droppedRows_ > keepFrom_) CORV_INTERNAL_ERROR(kSource, 146);
  if (CompleteRows() < stripeBottom_ - droppedRows_) CORV_INTERNAL_ERROR(kSource, 147);
  const i32 height = stripeBottom_ - stripeTop_;
  if (height >= RLE_MAX_SIZE) BadStream(u"height of a run-length stripe");
  // Row numbers count from the start of the stream, the buffer from the first row not dropped.
  // With 3 rows dropped, stripe [5, 8) uses the starts 2 and 5.
  const i32 first = rowStarts_[stripeTop_ - droppedRows_];
  const i32 end = rowStarts_[stripeBottom_ - droppedRows_];
  CRLEImage image(CRLEImageData::Allocate(end - first));
  CRLEImageData* body = image.GetBody();
  body->Height = height;
  body->Width = width_;
  std::memcpy(body->Rows(), runWords_.GetData() + first, sizeof(u32) * static_cast<std::size_t>(end - first));
  // The rows come from the host: a stream that breaks the row format is refused.
  if (!image.IsValid()) BadStream(u"run-length rows of the image source");
  // The old value is kept to check the handler's choice: a next stripe may not reach back above
  // it, because those rows may be gone.
  const i32 keepFrom = keepFrom_;
  keepFrom_ = -1;
  OnLineComplete(image);
  if (!IsIdle() && keepFrom_ < keepFrom) CORV_INTERNAL_ERROR(kSource, 167);
}

void CImageReader::DropRunRows() {
  // Only rows that have arrived can go; the rest follow with later chunks. Row starts 0, 3, 5, 9
  // with one row dropped become 0, 2, 6, so the first entry is 0 again.
  const i32 n = std::min(CompleteRows(), keepFrom_ - droppedRows_);
  if (n <= 0) return;
  const i32 removed = rowStarts_[n];
  runWords_.RemoveAt(0, removed);
  rowStarts_.RemoveAt(0, n);
  for (i32& start : rowStarts_) start -= removed;
  droppedRows_ += n;
}

// ---------------------------------------------------------------- formats 1, 2

void CImageReader::CheckStripeSize() const {
  // Counts from keepFrom_ and not from the top, because the window holds the kept rows as well.
  // The product is formed in 64 bits so that it cannot overflow.
  if (static_cast<i64>(stripeBottom_ - keepFrom_) * width_ > MAX_STRIPE_UNITS)
    BadStream(u"size of an image stripe");
}

template <class Pixel> void CImageReader::StartPixelStripe(CPixelStream<Pixel>& stream) {
  CheckStripeSize();
  stream.Window.RemoveAll();
  stream.WindowStart = static_cast<i64>(keepFrom_) * width_;
  stream.Position = 0;
}

template <class Pixel>
void CImageReader::OnPixelData(CPixelStream<Pixel>& stream, const u8* bytes, i32 count) {
  constexpr i32 unit = UnitBytes<Pixel>();
  i32 i = 0;
  auto consume = [&](const u8* units, i64 n) {
    // n whole units at units: skipped before the window, kept inside it.
    while (n > 0 && !IsIdle()) {
      // Computed anew in each round, because a delivery may have named another stripe.
      const i64 end = static_cast<i64>(stripeBottom_) * width_;
      // Pixels ahead of the window are counted but not stored. With width 100 and keepFrom 2, the
      // first 200 pixels only advance Position.
      if (stream.Position < stream.WindowStart) {
        const i64 skip = std::min(n, stream.WindowStart - stream.Position);
        stream.Position += skip;
        units += skip * unit;
        n -= skip;
        continue;
      }
      // Stops at the end of the pending stripe, so the window never grows past the size that was
      // checked.
      const i64 take = std::min(n, end - stream.Position);
      AppendUnits(stream.Window, units, take);
      stream.Position += take;
      units += take * unit;
      n -= take;
      DeliverPixelStripes(stream);
    }
  };
  if (partialCount_ > 0) {
    while (partialCount_ < unit && i < count) partial_[partialCount_++] = bytes[i++];
    if (partialCount_ < unit) return;
    partialCount_ = 0;
    consume(partial_, 1);
  }
  const i64 whole = (count - i) / unit;
  consume(bytes + i, whole);
  // Once the stream has ended, the remaining bytes are not carried over.
  if (IsIdle()) return;
  i += static_cast<i32>(whole * unit);
  while (i < count) partial_[partialCount_++] = bytes[i++];
}

template <class Pixel> void CImageReader::DeliverPixelStripes(CPixelStream<Pixel>& stream) {
  constexpr bool gray = sizeof(Pixel) == 1;
  // Loops because stripes may overlap: the next one can already be complete in the window when it
  // is named.
  while (!IsIdle() && stream.Position >= static_cast<i64>(stripeBottom_) * width_) {
    const i64 first = static_cast<i64>(stripeTop_) * width_ - stream.WindowStart;
    const i32 height = stripeBottom_ - stripeTop_;
    if (first < 0 || first + static_cast<i64>(height) * width_ > stream.Window.GetSize())
      CORV_INTERNAL_ERROR(kSource, gray ? 289 : 462);
    const i32 keepFrom = keepFrom_;
    keepFrom_ = -1;
    auto body = MakeBody(stream.Window.GetData() + first, width_, height, resolution_);
    if constexpr (gray)
      OnGrayLineComplete(Corv::CPtr<CGrayImageBody>(body));
    else
      OnColorLineComplete(Corv::CPtr<CColorImageBody>(body));
    if (IsIdle()) return;
    if (keepFrom_ < keepFrom) CORV_INTERNAL_ERROR(kSource, gray ? 276 : 448);
    // The new stripe may be larger than the last one, so its size is checked again.
    CheckStripeSize();
    // Rows above the new keepFrom are no longer needed.
    const i64 drop = std::min<i64>(stream.Window.GetSize(), static_cast<i64>(keepFrom_) * width_ - stream.WindowStart);
    if (drop > 0) stream.Window.RemoveAt(0, static_cast<i32>(drop));
    stream.WindowStart = static_cast<i64>(keepFrom_) * width_;
  }
}
