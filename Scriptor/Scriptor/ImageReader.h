// The module's side of the host's image stream: asks an image source to
// stream one region as run lengths, gray or colour rows, buffers the rows
// and hands every stripe [top, bottom) to a completion operation as soon as
// its last row has arrived. Stripes may overlap; rows above the keepFrom row
// of the next stripe are dropped. A subclass names the stripes and
// processes them.
//
// Streamed formats (every row spans the region's width, top row first):
//   0  run-length rows: little-endian words {i16 start, i16 end}, each row
//      closed by 0xFFFF7FFF (the row format of RLEImage.h);
//   1  gray: one byte per pixel, no padding;
//   2  colour: three bytes (b0, b1, b2) per pixel, kept as b0<<16 | b1<<8 | b2.
// A chunk may end inside a word or a pixel: the partial unit is carried into
// the next chunk.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"
#include "Shared/RecTools/GrayImage.h"
#include "inc/RecognizerImage.h"

#include "corvel/Containers.h"
#include "corvel/Memory.h"

class CImageReader : private IRecognizerImageCallback {
public:
  CImageReader() = default;
  CImageReader(const CImageReader&) = delete;
  CImageReader& operator=(const CImageReader&) = delete;
  virtual ~CImageReader() = default;

  // Names the next stripe. Allowed only while idle, with
  // 0 <= keepFrom <= top < bottom (else internal error line 32).
  void SetLineRange(Corv::i32 keepFrom, Corv::i32 top, Corv::i32 bottom);

  // Streams region from source in format 0, 1 or 2 and returns what the
  // source's ReadImage answers. A first stripe must have been named (line
  // 44); gray and colour need the source's capability bits (lines 56, 61).
  // A source that returns with a stripe still pending calls
  // OnStreamEndedEarly with the reader idle again.
  // Rows that break the row format, a region of 32,767 columns or more in
  // format 0 and a stripe with its kept rows beyond 2^29 pixels are the
  // host's fault: ERR_BAD_ARGUMENT.
  bool ReadImage(IRecognizerImageSource* source, const IRecognizerBlockImage* region, Corv::i32 blockValue,
                 Corv::i32 format);

  bool IsIdle() const { return keepFrom_ < 0; }
  Corv::i32 Format() const { return format_; }
  Corv::i32 Width() const { return width_; }
  Corv::i32 Resolution() const { return resolution_; }

  // Largest number of pixels (or row words) kept for one stripe.
  static constexpr Corv::i64 MAX_STRIPE_UNITS = 0x7FFFFFFF / 4;

protected:
  // Completion operations: the reader is idle when they are called; a
  // handler names the next stripe with SetLineRange or leaves the reader
  // idle, which ends the stream.
  virtual void OnColorLineComplete(Corv::CPtr<CColorImageBody> body) = 0;
  virtual void OnGrayLineComplete(Corv::CPtr<CGrayImageBody> body) = 0;
  virtual void OnLineComplete(const CRLEImage& image) = 0;
  // The source returned before the pending stripe was complete. The base
  // treats it as an internal error (line 74).
  virtual void OnStreamEndedEarly();

  Corv::u32 GetFlags() override { return 0; }
  void OnImageData(const void* data, Corv::i32 byteCount) override;

private:
  template <class Pixel> struct CPixelStream;

  void OnRunData(const Corv::u8* bytes, Corv::i32 count);
  Corv::i32 CompleteRows() const { return rowStarts_.GetSize() - 1; }
  void DeliverRunStripe();
  void DropRunRows();
  template <class Pixel> void OnPixelData(CPixelStream<Pixel>& stream, const Corv::u8* bytes, Corv::i32 count);
  template <class Pixel> void StartPixelStripe(CPixelStream<Pixel>& stream);
  template <class Pixel> void DeliverPixelStripes(CPixelStream<Pixel>& stream);
  void CheckStripeSize() const;

  Corv::i32 format_ = 0;
  Corv::i32 width_ = 0;
  Corv::i32 resolution_ = 0;
  Corv::i32 keepFrom_ = -1;
  Corv::i32 stripeTop_ = 0;
  Corv::i32 stripeBottom_ = 0;
  Corv::IMemoryManager* memoryManager_ = nullptr;

  // Format 0: the words of the buffered rows in arrival order, and the index
  // of each buffered row's first word (one entry more than complete rows).
  Corv::i32 droppedRows_ = 0;
  Corv::CArray<Corv::u32> runWords_;
  Corv::CArray<Corv::i32> rowStarts_;

  // Bytes of a word (format 0) or pixel (format 2) cut by a chunk's end.
  Corv::u8 partial_[4] = {};
  Corv::i32 partialCount_ = 0;

  // Formats 1 and 2: every pixel streamed from row keepFrom on.
  template <class Pixel> struct CPixelStream {
    Corv::CArray<Pixel> Window; // pixels [WindowStart, WindowStart + size)
    Corv::i64 WindowStart = 0;  // stream position of Window[0]
    Corv::i64 Position = 0;     // pixels streamed so far
  };
  CPixelStream<Corv::u8> gray_;
  CPixelStream<Corv::u32> colour_;
};
