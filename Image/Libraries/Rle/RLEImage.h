// The run-length image: the binary image of the whole system.
//
// Row format (binding for every reader): a row is its black runs in
// increasing x, each one 32-bit word {i16 start, i16 end (exclusive)}, start
// in the low half, followed by the end-of-row word 0xFFFF7FFF (start half
// 32767, end half -1). Runs never overlap or touch. Rows follow one another
// without padding and without an index.
//
// Body layout (one block from the current framework memory manager):
//   virtual table | reference count | capacity | height | width |
//   leading guard 0xFFFF7FFF | data area (capacity words) | trailing guard 0x3C8A5BF3
// The rows occupy the beginning of the data area.
#pragma once

#include "corvel/Corvel.h"

#include <cstring>

// One run word, or the end-of-row word {32767, -1}.
struct CRLERun {
  Corv::i16 Start;
  Corv::i16 End;
};
static_assert(sizeof(CRLERun) == 4, "a run is one 32-bit word");

inline constexpr Corv::u32 RLE_END_OF_ROW_WORD = 0xFFFF7FFFu;
inline constexpr Corv::u32 RLE_TRAILING_GUARD_WORD = 0x3C8A5BF3u;
// Start half of the end-of-row word: larger than every coordinate.
inline constexpr Corv::i16 RLE_END_X = 32767;
// Widths and heights stay below this.
inline constexpr Corv::i32 RLE_MAX_SIZE = 32767;
inline constexpr CRLERun RLE_END_OF_ROW = {RLE_END_X, -1};

// The 32-bit word of a run and back (start in the low half).
inline Corv::u32 RLEWord(const CRLERun& run) {
  Corv::u32 w;
  std::memcpy(&w, &run, sizeof w);
  return w;
}
inline CRLERun RLERunFromWord(Corv::u32 w) {
  CRLERun run;
  std::memcpy(&run, &w, sizeof run);
  return run;
}
inline bool IsEndOfRow(const CRLERun& run) { return run.Start == RLE_END_X; }
// The end half read unsigned: the end-of-row word reads 65535, above every
// coordinate, so a skip over runs ending at or left of x stops at the row end.
inline Corv::u32 UnsignedEnd(const CRLERun& run) { return static_cast<Corv::u16>(run.End); }

// The start of the row n rows further on; n < 1 returns the row given.
const CRLERun* SkipRLERows(const CRLERun* row, int n);
CRLERun* SkipRLERows(CRLERun* row, int n);

// Reference-counted body of a run-length image. The count is plain (not
// interlocked): a body and its handles stay on one thread.
class CRLEImageData {
public:
  // A body with a data area of capacity words, reference count 0 and both
  // guards in place; height, width and rows are left to the caller.
  static CRLEImageData* Allocate(Corv::i32 capacity);
  // A copy of height, width and all capacity data words; reference count 0.
  CRLEImageData* Duplicate() const;

  virtual ~CRLEImageData() = default;
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

  void AddRef() { ++RefCount; }
  void Release() {
    if (--RefCount == 0) delete this;
  }

  CRLERun* Rows() { return &LeadingGuard + 1; }
  const CRLERun* Rows() const { return &LeadingGuard + 1; }
  CRLERun* TrailingGuard() { return Rows() + Capacity; }
  const CRLERun* TrailingGuard() const { return Rows() + Capacity; }

  Corv::i32 RefCount = 0;
  Corv::i32 Capacity = 0; // words in the data area
  Corv::i32 Height = 0;
  Corv::i32 Width = 0;
  CRLERun LeadingGuard = RLE_END_OF_ROW; // the data area follows at once

private:
  CRLEImageData() = default;
  CRLEImageData(const CRLEImageData&) = delete;
  CRLEImageData& operator=(const CRLEImageData&) = delete;
};

// Copy-on-write handle to a run-length image body; the null handle is an
// image without black (and what operations return for an empty result).
class CRLEImage {
public:
  CRLEImage() = default;
  CRLEImage(std::nullptr_t) {}
  // Takes a reference to the body (a new body goes from count 0 to 1).
  explicit CRLEImage(CRLEImageData* body) : body_(body) {
    if (body_) body_->AddRef();
  }
  CRLEImage(const CRLEImage& other) : CRLEImage(other.body_) {}
  CRLEImage(CRLEImage&& other) noexcept : body_(other.body_) { other.body_ = nullptr; }
  CRLEImage& operator=(const CRLEImage& other) {
    if (other.body_) other.body_->AddRef();
    Reset(other.body_);
    return *this;
  }
  CRLEImage& operator=(CRLEImage&& other) noexcept {
    if (this != &other) {
      CRLEImageData* body = other.body_;
      other.body_ = nullptr;
      Reset(body);
    }
    return *this;
  }
  ~CRLEImage() {
    if (body_) body_->Release();
  }

  bool IsNull() const { return body_ == nullptr; }
  explicit operator bool() const { return body_ != nullptr; }
  CRLEImageData* GetBody() const { return body_; }

  // The body for writing: a shared body is duplicated first.
  CRLEImageData* CopyOnWrite();

  // Queries; a null handle is an internal error where a body is required.
  const CRLERun* GetRows() const;
  Corv::i32 GetHeight() const;
  Corv::i32 GetWidth() const;
  // Words taken by all rows; 0 for a null handle.
  Corv::i32 GetDataLength() const;
  // True for a null handle and for a body that keeps every invariant.
  bool IsValid() const;
  bool operator==(const CRLEImage& other) const;
  bool HasBlack() const;
  Corv::i32 CalculateBlackCount() const;

  // Image operations.
  CRLEImage Transpose() const;
  CRLEImage ReduceTwice() const;
  CRLEImage DoubleSize() const;
  CRLEImage ScaleByPowerOfTwo(int n) const;
  void ScaleWidth(Corv::i32 newWidth);
  // Moves row y left by round(y * numerator / denominator) (halves toward
  // zero) and then by offset, so the leftmost black lies in column 0.
  void Slant(Corv::i32 numerator, Corv::i32 denominator, Corv::i32& offset);
  // Rectangles: right and bottom exclusive.
  CRLEImage ExtractRect(const Corv::CRect& rect) const;
  Corv::i32 CalculateBlackInRect(const Corv::CRect& rect) const;
  void CutWhiteMargins(Corv::i32& top, Corv::i32& left);
  CRLEImage Invert() const;
  void Mirror();
  void WidenRight(Corv::i32 delta);
  void ShrinkRight(Corv::i32 delta);
  void RemoveShortRuns(Corv::i32 maxLength);
  void FillShortGaps(Corv::i32 maxGap);
  void CountShortRuns(Corv::i32 maxLength, Corv::i32& count, Corv::i32& blackSum,
                      Corv::i32& dataLength) const;

  friend CRLEImage operator&(const CRLEImage& a, const CRLEImage& b);

private:
  void Reset(CRLEImageData* body) {
    CRLEImageData* old = body_;
    body_ = body;
    if (old) old->Release();
  }
  const CRLEImageData* Body() const;
  CRLEImageData* body_ = nullptr;
};

// Intersection of two images of equal size (both null or both non-null).
CRLEImage operator&(const CRLEImage& a, const CRLEImage& b);
