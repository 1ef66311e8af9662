/*
 * Implements the reference-counted body and its copy-on-write handle on top of the row routines.
 * Rows have no index, so row y is reached by walking over the rows before it. Operations that
 * return a new image size a body from a bound on the output and let a row routine fill it.
 * Operations that rewrite rows in place call CopyOnWrite first, so other handles on the body keep
 * their pixels, and update Width or Height once the old values are no longer needed. Capacity
 * stays as allocated and may exceed the words in use.
 */
#include "Image/Libraries/Rle/RLEImage.h"

#include "Image/Libraries/Rle/RLERowOperations.h"

#include <algorithm>
#include <cstring>
#include <new>

using Corv::i32;
using Corv::i64;
using Corv::u32;

namespace {

constexpr const char* kSource = "image/libraries/rle/src/rleimage";
// The framework's check of a counted pointer that must not be null.
constexpr const char* kPointerCheckSource = "CorvelKit/inc/Object";
constexpr int kPointerCheckLine = 617;

const CRLERun kTrailingGuard = RLERunFromWord(RLE_TRAILING_GUARD_WORD);

// Compares both halves, whereas IsEndOfRow looks at the start half alone.
inline bool SameWord(const CRLERun& a, const CRLERun& b) { return RLEWord(a) == RLEWord(b); }

[[noreturn]] void NullImage() { CORV_INTERNAL_ERROR(kPointerCheckSource, kPointerCheckLine); }

// The body comes back with reference count 0 and its rows unwritten; the CRLEImage that wraps it
// takes the first reference.
CRLEImageData* NewBody(i32 capacity, i32 width, i32 height) {
  CRLEImageData* body = CRLEImageData::Allocate(capacity);
  body->Width = width;
  body->Height = height;
  return body;
}

} // namespace

const CRLERun* SkipRLERows(const CRLERun* row, int n) {
  for (; n > 0; --n) {
    while (!IsEndOfRow(*row)) ++row;
    // Steps over the end-of-row word. After the last row the result is therefore one past the
    // image's last word, which GetDataLength relies on.
    ++row;
  }
  return row;
}

CRLERun* SkipRLERows(CRLERun* row, int n) {
  return const_cast<CRLERun*>(SkipRLERows(static_cast<const CRLERun*>(row), n));
}

// ---------------------------------------------------------------- body

CRLEImageData* CRLEImageData::Allocate(i32 capacity) {
  if (capacity < 0) CORV_INTERNAL_ERROR(kSource, 60);
  // The object, then capacity data words and the trailing guard after the
  // leading guard (sizeof covers the header and the leading guard).
  const std::size_t bytes =
      sizeof(CRLEImageData) + (static_cast<std::size_t>(capacity) + 1) * sizeof(CRLERun);
  // A capacity of 10 asks for the object plus 11 words. The class's own operator delete returns
  // the block when Release drops the last reference.
  void* block = Corv::doAlloc(bytes);
  CRLEImageData* body = new (block) CRLEImageData();
  // Must come before TrailingGuard(), which finds its place from Capacity.
  body->Capacity = capacity;
  body->LeadingGuard = RLE_END_OF_ROW;
  *body->TrailingGuard() = kTrailingGuard;
  return body;
}

CRLEImageData* CRLEImageData::Duplicate() const {
  CRLEImageData* copy = Allocate(Capacity);
  copy->Height = Height;
  copy->Width = Width;
  // Copying the whole data area avoids a walk over the rows. The guards are not copied, since
  // Allocate has already set them.
  std::memcpy(copy->Rows(), Rows(), static_cast<std::size_t>(Capacity) * sizeof(CRLERun));
  return copy;
}

// ---------------------------------------------------------------- handle queries

const CRLEImageData* CRLEImage::Body() const {
  if (!body_) NullImage();
  return body_;
}

CRLEImageData* CRLEImage::CopyOnWrite() {
  if (!body_) NullImage();
  // A count of 1 means this handle is the sole owner and may write at once.
  if (body_->RefCount == 1) return body_;
  CRLEImageData* copy = body_->Duplicate();
  // Reset takes over a reference without adding one, so the new body is counted here. Callers must
  // go on with the returned pointer, because one fetched earlier may still point to the shared
  // body.
  copy->AddRef();
  Reset(copy);
  return body_;
}

const CRLERun* CRLEImage::GetRows() const { return Body()->Rows(); }
i32 CRLEImage::GetHeight() const { return Body()->Height; }
i32 CRLEImage::GetWidth() const { return Body()->Width; }

i32 CRLEImage::GetDataLength() const {
  if (!body_ || body_->Height < 1) return 0;
  // Counts one word per run and one per row: three rows holding two runs in all give 5.
  return static_cast<i32>(SkipRLERows(body_->Rows(), body_->Height) - body_->Rows());
}

bool CRLEImage::IsValid() const {
  if (!body_) return true;
  const CRLEImageData& b = *body_;
  if (!SameWord(b.LeadingGuard, RLE_END_OF_ROW)) return false;
  // A negative capacity would put the trailing guard in front of the data.
  if (b.Capacity < 0 || !SameWord(*b.TrailingGuard(), kTrailingGuard)) return false;
  if (b.Width < 1 || b.Width >= RLE_MAX_SIZE || b.Height < 1 || b.Height >= RLE_MAX_SIZE)
    return false;
  // Even an empty row takes one word, so a body needs at least Height words.
  if (b.Capacity < b.Height || b.RefCount < 1) return false;
  const CRLERun* p = b.Rows();
  const CRLERun* const end = p + b.Capacity;
  for (i32 y = 0; y < b.Height; ++y) {
    // Starting at -1 admits a first run at column 0. Touching runs fail the test below: after an
    // end of 10, a start of 10 is rejected and 11 is accepted.
    i32 previousEnd = -1;
    for (;;) {
      // Checked before every read, so a lost end-of-row word cannot lead the walk out of the data
      // area.
      if (p >= end) return false;
      const CRLERun run = *p++;
      // A word with start 32767 but another end half falls through and fails as a run, since its
      // end cannot exceed its start.
      if (SameWord(run, RLE_END_OF_ROW)) break;
      if (run.Start <= previousEnd || run.End <= run.Start || run.End > b.Width) return false;
      previousEnd = run.End;
    }
  }
  return true;
}

bool CRLEImage::operator==(const CRLEImage& other) const {
  if (body_ == other.body_) return true;
  // A null handle differs from an all-white body, although neither holds black.
  if (!body_ || !other.body_) return false;
  if (body_->Width != other.body_->Width || body_->Height != other.body_->Height) return false;
  const i32 n = GetDataLength();
  // Keeps the comparison inside the other data area. Comparing words is enough because runs never
  // touch, which leaves one way to write a given row.
  if (other.body_->Capacity < n) return false;
  return std::memcmp(body_->Rows(), other.body_->Rows(),
                     static_cast<std::size_t>(n) * sizeof(CRLERun)) == 0;
}

bool CRLEImage::HasBlack() const {
  const CRLEImageData* b = Body();
  const CRLERun* p = b->Rows();
  // The first word of a row decides. The step to the next word reaches the next row only because
  // an empty row is a single word.
  for (i32 y = 0; y < b->Height; ++y, ++p)
    if (!IsEndOfRow(*p)) return true;
  return false;
}

i32 CRLEImage::CalculateBlackCount() const {
  if (!body_) return 0;
  const CRLERun* p = body_->Rows();
  // Fits 32 bits for a valid image: 32766 * 32766 is about 1.07 billion.
  i32 black = 0;
  for (i32 y = 0; y < body_->Height; ++y, ++p)
    for (; !IsEndOfRow(*p); ++p) black += p->End - p->Start;
  return black;
}

// ---------------------------------------------------------------- new images

CRLEImage CRLEImage::Transpose() const {
  // Works in two passes: the first counts the vertical runs of each column, the second writes
  // every column as a row at its precomputed place.
  const CRLEImageData* b = Body();
  const i32 width = b->Width;
  Corv::CFastArray<i32, 256> counts;
  counts.SetSize(width + 1);
  CountRLEColumnRuns(b->Rows(), counts.Data(), width, b->Height);
  i32 capacity = 0;
  for (i32 x = 0; x < width; ++x) capacity += counts[x] + 1;
  CRLEImage result(NewBody(capacity, b->Height, width));
  Corv::CFastArray<CRLERun*, 256> columnWrite;
  columnWrite.SetSize(width);
  CRLERun* row = result.body_->Rows();
  // Each new row takes its run count plus the end-of-row word: counts 2, 0, 1 start the rows at
  // words 0, 3 and 4, with 6 words in all.
  for (i32 x = 0; x < width; ++x) {
    columnWrite[x] = row;
    row += counts[x] + 1;
  }
  WriteRLEColumns(b->Rows(), columnWrite.Data(), width, b->Height);
  return result;
}

CRLEImage CRLEImage::ReduceTwice() const {
  const CRLEImageData* b = Body();
  // A single row has no partner to be reduced with, so the result is null.
  if (b->Height == 1) return CRLEImage();
  // Width rounds up and height rounds down: 7 x 5 becomes 4 x 2, and the last odd row is dropped.
  const i32 width = (b->Width + 1) / 2;
  const i32 height = b->Height / 2;
  if (width >= RLE_MAX_SIZE || height >= RLE_MAX_SIZE) CORV_INTERNAL_ERROR(kSource, 419);
  // A reduced pair needs fewer words than its two source rows together, so the source capacity is
  // enough.
  CRLEImage result(NewBody(b->Capacity, width, height));
  const CRLERun* src = b->Rows();
  CRLERun* dst = result.body_->Rows();
  for (i32 k = 0; k < height; ++k) {
    const CRLERun* second = SkipRLERows(src, 1);
    dst = ReduceRLERowPair(src, second, dst);
    src = SkipRLERows(second, 1);
  }
  return result;
}

CRLEImage CRLEImage::DoubleSize() const {
  const CRLEImageData* b = Body();
  const i64 width = 2 * static_cast<i64>(b->Width);
  const i64 height = 2 * static_cast<i64>(b->Height);
  // The widest image that passes is 16383, giving 32766; 16384 would give 32768.
  if (width >= RLE_MAX_SIZE || height >= RLE_MAX_SIZE) CORV_INTERNAL_ERROR(kSource, 441);
  CRLEImage result(NewBody(2 * b->Capacity, static_cast<i32>(width), static_cast<i32>(height)));
  const CRLERun* src = b->Rows();
  CRLERun* dst = result.body_->Rows();
  for (i32 y = 0; y < b->Height; ++y) {
    // The doubled row is written once and then copied from the output, so each source row takes
    // twice its words.
    CRLERun* first = dst;
    dst = DoubleRLECoordinates(src, dst, 1);
    dst = CopyRLERows(first, dst, 1);
    src = SkipRLERows(src, 1);
  }
  return result;
}

CRLEImage CRLEImage::ScaleByPowerOfTwo(int n) const {
  // Starts by sharing the body, which is also the result for n = 0. At most one of the two loops
  // runs, as each stops at zero.
  CRLEImage result(*this);
  // An image reduced to nothing stays null through the remaining steps.
  for (; n > 0 && result; --n) result = result.DoubleSize();
  for (; n < 0 && result; ++n) result = result.ReduceTwice();
  return result;
}

CRLEImage CRLEImage::ExtractRect(const Corv::CRect& rect) const {
  const CRLEImageData* b = Body();
  if (rect.left < 0 || rect.left > rect.right || rect.right > b->Width || rect.top < 0 ||
      rect.top > rect.bottom || rect.bottom > b->Height)
    CORV_INTERNAL_ERROR(kSource, 496);
  if (rect.left == rect.right || rect.top == rect.bottom) return CRLEImage();
  const i32 rows = rect.bottom - rect.top;
  // A row of w columns holds at most (w + 1) / 2 separate runs plus the end word: 5 columns allow
  // runs at 0, 2 and 4, so 4 words. Cropping never lengthens a row, so the source capacity is a
  // second bound.
  const i32 capacity = std::min(((rect.right - rect.left + 3) / 2) * rows, b->Capacity);
  CRLEImage result(NewBody(capacity, rect.right - rect.left, rows));
  CRLERun* begin = result.body_->Rows();
  CRLERun* end = CropRLERows(SkipRLERows(b->Rows(), rect.top), rect.left, rect.right, begin,
                             -rect.left, rows);
  if (end - begin > capacity) CORV_INTERNAL_ERROR(kSource, 511);
  return result;
}

i32 CRLEImage::CalculateBlackInRect(const Corv::CRect& rect) const {
  const CRLEImageData* b = Body();
  if (rect.left < 0 || rect.left > rect.right || rect.right > b->Width || rect.top < 0 ||
      rect.top > rect.bottom || rect.bottom > b->Height)
    CORV_INTERNAL_ERROR(kSource, 1070);
  if (rect.left == rect.right || rect.top == rect.bottom) return 0;
  return CountRLEBlackInColumns(SkipRLERows(b->Rows(), rect.top), rect.bottom - rect.top,
                                rect.left, rect.right);
}

CRLEImage CRLEImage::Invert() const {
  const CRLEImageData* b = Body();
  // The complement has at most one run more per row: [3, 5) in width 8 becomes [0, 3) and [5, 8).
  const i32 capacity = b->Capacity + b->Height;
  CRLEImage result(NewBody(capacity, b->Width, b->Height));
  CRLERun* begin = result.body_->Rows();
  CRLERun* end = InvertRLERows(b->Rows(), begin, b->Width, b->Height);
  if (end - begin > capacity) CORV_INTERNAL_ERROR(kSource, 485);
  return result;
}

CRLEImage operator&(const CRLEImage& a, const CRLEImage& b) {
  // Null is returned only for two null operands; images without common black still give a body,
  // with empty rows.
  if (!a && !b) return CRLEImage();
  if (!a || !b) CORV_INTERNAL_ERROR(kSource, 1456);
  if (a.GetWidth() != b.GetWidth()) CORV_INTERNAL_ERROR(kSource, 1457);
  if (a.GetHeight() != b.GetHeight()) CORV_INTERNAL_ERROR(kSource, 1458);
  // Each output row is shorter than its two source rows together. Using the data lengths rather
  // than the capacities leaves out unused words.
  const i32 capacity = a.GetDataLength() + b.GetDataLength();
  if (capacity < 1) CORV_INTERNAL_ERROR(kSource, 1411);
  const i32 height = std::max(a.GetHeight(), b.GetHeight());
  CRLEImage result(NewBody(capacity, std::max(a.GetWidth(), b.GetWidth()), height));
  const CRLERun* ra = a.GetRows();
  const CRLERun* rb = b.GetRows();
  CRLERun* dst = result.body_->Rows();
  for (i32 y = 0; y < height; ++y) {
    const CRLERun* rowA = y < a.GetHeight() ? ra : RLE_EMPTY_ROW;
    const CRLERun* rowB = y < b.GetHeight() ? rb : RLE_EMPTY_ROW;
    dst = IntersectRLERows(rowA, rowB, dst);
    if (y < a.GetHeight()) ra = SkipRLERows(ra, 1);
    if (y < b.GetHeight()) rb = SkipRLERows(rb, 1);
  }
  return result;
}

// ---------------------------------------------------------------- in place

void CRLEImage::ScaleWidth(i32 newWidth) {
  if (newWidth < 1 || newWidth >= RLE_MAX_SIZE) CORV_INTERNAL_ERROR(kSource, 677);
  CRLEImageData* b = CopyOnWrite();
  const i32 oldWidth = b->Width;
  Corv::CFastArray<i32, 128> map;
  map.SetSize(oldWidth + 1);
  // The offset of half the old width rounds to the nearest column. From width 4 to 2 the map is 0,
  // 1, 1, 2, 2, so run [2, 3) becomes [1, 2), while [1, 2) becomes empty and is dropped. The last
  // entry equals newWidth, so no end passes the new width.
  BuildRLEScaleMap(newWidth, oldWidth, map.Data(), oldWidth / 2);
  MapRLERows(b->Rows(), b->Rows(), map.Data(), map.Data(), b->Height);
  b->Width = newWidth;
}

namespace {

// y * numerator / denominator rounded to the nearest, halves toward zero
// (exact in 64 bits; a zero denominator is an internal error, as for a rational).
i32 SlantShift(i32 y, i32 numerator, i32 denominator) {
  if (denominator == 0) CORV_INTERNAL_ERROR("CorvelKit/src/rational", 16);
  i64 n = static_cast<i64>(y) * numerator, d = denominator;
  // Moves the sign to the numerator, so that the rounding below has a positive divisor.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  i64 q = n / d;
  const i64 rem = n % d;
  // Division truncates toward zero, so only a remainder above one half moves q outward: 7 / 4
  // gives 2, -7 / 4 gives -2, and the exact half 5 / 2 stays 2.
  if (2 * (rem < 0 ? -rem : rem) > d) q += n < 0 ? -1 : 1;
  return static_cast<i32>(q);
}

} // namespace

void CRLEImage::Slant(i32 numerator, i32 denominator, i32& offset) {
  // The first pass only measures the shifted black, so the width limit is tested before any row
  // changes. With slope 1/2 and black [3, 5) in rows 0 and 4 alone, the shifts 0 and 2 give lo 1
  // and hi 5: offset 1, width 4, and final runs [2, 4) and [0, 2).
  const CRLEImageData* b = Body();
  Corv::CFastArray<i32, 256> shifts;
  shifts.SetSize(b->Height);
  i64 lo = 0, hi = 0;
  bool any = false;
  const CRLERun* p = b->Rows();
  for (i32 y = 0; y < b->Height; ++y) {
    const i32 r = shifts[y] = SlantShift(y, numerator, denominator);
    if (IsEndOfRow(*p)) {
      ++p;
      continue;
    }
    // Runs are in increasing order, so the first start and the last end bound the row.
    const i64 first = static_cast<i64>(p->Start) - r;
    while (!IsEndOfRow(p[1])) ++p;
    const i64 last = static_cast<i64>(p->End) - r;
    // p is on the last run, so two steps pass it and the end-of-row word.
    p += 2;
    lo = any ? std::min(lo, first) : first;
    hi = any ? std::max(hi, last) : last;
    any = true;
  }
  // These values stand when the image has no black: width 1, offset 0 and the height unchanged.
  i64 width = 1;
  offset = 0;
  if (any && lo < hi) {
    width = hi - lo;
    if (width >= RLE_MAX_SIZE) CORV_INTERNAL_ERROR(kSource, 816);
    offset = static_cast<i32>(lo);
  }
  CRLEImageData* w = CopyOnWrite();
  CRLERun* row = w->Rows();
  for (i32 y = 0; y < w->Height; ++y) {
    const i32 dx = -(shifts[y] + offset);
    // Shifting keeps the number of words, so each row can be rewritten where it lies and the next
    // one stays in place.
    row = dx ? ShiftRLERows(row, row, dx, 1) : SkipRLERows(row, 1);
  }
  w->Width = static_cast<i32>(width);
}

void CRLEImage::CutWhiteMargins(i32& top, i32& left) {
  const CRLEImageData* b = Body();
  i32 topEmpty, bottomEmpty, minStart, maxEnd;
  FindRLEMargins(b->Rows(), topEmpty, bottomEmpty, minStart, maxEnd, b->Height);
  // Both outputs are set even for an all-white image, where top is the height and left is
  // 0x7FFFFFFF.
  top = topEmpty;
  left = minStart;
  if (topEmpty == b->Height) {
    *this = CRLEImage();
    return;
  }
  // With nothing to cut, a shared body is left shared instead of being duplicated.
  if (topEmpty == 0 && bottomEmpty == 0 && minStart == 0 && maxEnd == b->Width) return;
  CRLEImageData* w = CopyOnWrite();
  const i32 height = w->Height - topEmpty - bottomEmpty;
  // Each empty row is one word, so the first black row begins topEmpty words in.
  const CRLERun* src = w->Rows() + topEmpty;
  if (minStart > 0)
    ShiftRLERows(src, w->Rows(), -minStart, height);
  else
    CopyRLERows(src, w->Rows(), height);
  // The empty rows at the bottom need no clearing, as the smaller height ends every walk before
  // them.
  w->Height = height;
  w->Width = maxEnd - minStart;
}

void CRLEImage::Mirror() {
  CRLEImageData* w = CopyOnWrite();
  MirrorRLERows(w->Rows(), w->Rows(), w->Width, w->Height);
}

void CRLEImage::WidenRight(i32 delta) {
  const CRLEImageData* b = Body();
  // The sum is taken in 64 bits so that a huge delta cannot wrap below the limit.
  if (delta < 0 || static_cast<i64>(b->Width) + delta >= RLE_MAX_SIZE)
    CORV_INTERNAL_ERROR(kSource, 1028);
  CRLEImageData* w = CopyOnWrite();
  WidenRLERunsRight(w->Rows(), w->Rows(), delta, w->Height);
  w->Width += delta;
}

void CRLEImage::ShrinkRight(i32 delta) {
  if (delta < 0) CORV_INTERNAL_ERROR(kSource, 1038);
  CRLEImageData* w = CopyOnWrite();
  ShrinkRLERunsRight(w->Rows(), w->Rows(), delta, w->Height);
  i32 topEmpty, bottomEmpty, minStart, maxEnd;
  // Measured after the shrinking, so the width fits the new ends: [2, 5) with delta 2 becomes [2,
  // 3) and the width 3. A white right margin goes too, while the left one stays. Every run keeps a
  // column, so only an image that was already white becomes null.
  FindRLEMargins(w->Rows(), topEmpty, bottomEmpty, minStart, maxEnd, w->Height);
  if (topEmpty == w->Height) {
    *this = CRLEImage();
    return;
  }
  w->Width = maxEnd;
}

void CRLEImage::RemoveShortRuns(i32 maxLength) {
  if (maxLength < 0) CORV_INTERNAL_ERROR(kSource, 1048);
  CRLEImageData* w = CopyOnWrite();
  // The size is kept, and an image that loses all its runs remains a body with empty rows.
  RemoveShortRLERuns(w->Rows(), w->Rows(), maxLength, w->Height);
}

void CRLEImage::FillShortGaps(i32 maxGap) {
  if (maxGap < 0) CORV_INTERNAL_ERROR(kSource, 1057);
  CRLEImageData* w = CopyOnWrite();
  // Only gaps between two runs are filled, not white at the row's edges, so the width still holds.
  FillShortRLEGaps(w->Rows(), w->Rows(), maxGap, w->Height);
}

void CRLEImage::CountShortRuns(i32 maxLength, i32& count, i32& blackSum, i32& dataLength) const {
  if (maxLength < 0) CORV_INTERNAL_ERROR(kSource, 1136);
  const CRLEImageData* b = Body();
  count = 0;
  blackSum = 0;
  const CRLERun* p = b->Rows();
  for (i32 y = 0; y < b->Height; ++y, ++p)
    for (; !IsEndOfRow(*p); ++p) {
      const i32 length = p->End - p->Start;
      // Includes runs of exactly maxLength, the same ones RemoveShortRuns drops. Each is one word,
      // so dataLength - count is the length after removal.
      if (length <= maxLength) {
        ++count;
        blackSum += length;
      }
    }
  dataLength = static_cast<i32>(p - b->Rows());
}
