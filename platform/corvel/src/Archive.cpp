// Archives over byte streams.
#include "corvel/Archive.h"

#include <algorithm>
#include <limits>

namespace Corv {

// Moves values between memory and a byte stream, in the one direction chosen at construction.
// Strings travel as a 32-bit count followed by their raw units. On loading, counts, versions and
// booleans are checked before use, and bad data ends in Fail, while using the wrong direction is
// an internal error.
CArchiveContext::~CArchiveContext() = default;

CArchive::CArchive(IByteStream& stream, int direction) : stream_(stream), direction_(direction) {
  if (direction != Load && direction != Store) CORV_INTERNAL_ERROR("CorvelKit/src/archive", 12);
}

CArchive::~CArchive() = default;

namespace {

// Reads n units into s. When the stream cannot tell how much is left, the
// length is unchecked: s then grows with the data that really comes, so that
// a false length costs no more memory than the bytes behind it.
template <class S> void ReadUnits(CArchive& ar, S& s, std::size_t n) {
  constexpr std::size_t kChunkUnits = 65536;
  const std::size_t unit = sizeof(typename S::value_type);
  // ReadCount has already held n against the bytes left, so a single resize is bounded by real
  // data.
  if (ar.Stream().Remaining() >= 0) {
    s.resize(n);
    ar.Read(s.data(), n * unit);
    return;
  }
  for (std::size_t done = 0; done < n;) {
    // For n = 100000 the steps are 65536 and then 34464 units.
    const std::size_t step = std::min(n - done, kChunkUnits);
    s.resize(done + step);
    // data() is fetched again in each round because resize may have moved the buffer.
    ar.Read(s.data() + done, step * unit);
    done += step;
  }
}

} // namespace

CUnicodeString CArchive::FileName() const {
  if (const auto* file = dynamic_cast<const CFile*>(&stream_)) return file->Path();
  return {};
}

void CArchive::Fail(const char* what) const {
  GenerateCheck(ERR_BAD_ARCHIVE, CUnicodeString::FromAscii(what));
}

void CArchive::Read(void* buffer, std::size_t size) {
  if (!IsLoading()) CORV_INTERNAL_ERROR("CorvelKit/src/archive", 22);
  if (size == 0) return;
  if (stream_.Read(buffer, size) != size) Fail("unexpected end of data");
}

void CArchive::Write(const void* buffer, std::size_t size) {
  if (!IsStoring()) CORV_INTERNAL_ERROR("CorvelKit/src/archive", 28);
  if (size) stream_.Write(buffer, size);
}

void CArchive::Serialize(bool& v) {
  if (IsLoading()) {
    u8 b = ReadValue<u8>();
    // Any byte but 0 and 1 means damaged data, so it is not taken as true.
    if (b > 1) Fail("bad boolean");
    v = b != 0;
  } else {
    WriteValue<u8>(v ? 1 : 0);
  }
}

CString CArchive::ReadString() {
  i32 n = ReadCount(1);
  CString s;
  ReadUnits(*this, s, static_cast<std::size_t>(n));
  return s;
}

void CArchive::WriteString(const CString& s) {
  if (s.size() > static_cast<std::size_t>(std::numeric_limits<i32>::max()))
    CORV_INTERNAL_ERROR("CorvelKit/src/archive", 64);
  WriteCount(static_cast<i32>(s.size()));
  Write(s.data(), s.size());
}

CUnicodeString CArchive::ReadUnicodeString() {
  // The count is in UTF-16 units of two bytes: with 10 bytes left, 5 is the largest accepted.
  i32 n = ReadCount(2);
  CUnicodeString s;
  ReadUnits(*this, s, static_cast<std::size_t>(n));
  return s;
}

void CArchive::WriteUnicodeString(const CUnicodeString& s) {
  if (s.size() > static_cast<std::size_t>(std::numeric_limits<i32>::max()))
    CORV_INTERNAL_ERROR("CorvelKit/src/archive", 78);
  WriteCount(static_cast<i32>(s.size()));
  Write(s.data(), s.size() * 2);
}

int CArchive::SerializeVersion(int current) {
  if (IsStoring()) {
    WriteValue<i32>(current);
    return current;
  }
  i32 v = ReadValue<i32>();
  // Older versions are returned for the caller to branch on: with current 3, a stored 2 returns 2
  // and a stored 4 fails.
  if (v < 0 || v > current) Fail("unsupported version");
  return v;
}

void CArchive::WriteCount(i32 count) {
  if (count < 0) CORV_INTERNAL_ERROR("CorvelKit/src/archive", 94);
  WriteValue<i32>(count);
}

i32 CArchive::ReadCount(std::size_t elementSize) {
  i32 count = ReadValue<i32>();
  if (count < 0) Fail("negative count");
  i64 left = stream_.Remaining();
  // Dividing the bytes left avoids the overflow that multiplying the count could cause. A negative
  // Remaining() means the length is unknown, and the check is skipped.
  if (left >= 0 && elementSize != 0 &&
      static_cast<u64>(count) > static_cast<u64>(left) / elementSize)
    Fail("count larger than the data left");
  return count;
}

void CArchive::SerializeCount(i32& count, std::size_t elementSize) {
  if (IsLoading())
    count = ReadCount(elementSize);
  else
    WriteCount(count);
}

void CArchive::WriteSmall(u32 value) {
  // 254 takes one byte; 255 takes five, because 0xFF is the mark that a full u32 follows.
  if (value < 0xFF) {
    WriteValue<u8>(static_cast<u8>(value));
  } else {
    WriteValue<u8>(0xFF);
    WriteValue<u32>(value);
  }
}

u32 CArchive::ReadSmall() {
  u8 b = ReadValue<u8>();
  if (b < 0xFF) return b;
  return ReadValue<u32>();
}

} // namespace Corv
