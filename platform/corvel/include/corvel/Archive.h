// Archives: one Serialize operation serves loading and storing. Values move as
// raw little-endian bytes. Every failure to read what a well-formed archive
// holds (a short stream, a negative count, a count larger than the bytes left,
// a version newer than the reader's) raises ERR_BAD_ARCHIVE.
//
// Formats: a string is an i32 length and its bytes (UTF-16LE units for
// Unicode strings); a counted array is an i32 count and its elements; a
// version is an i32; a small value is one byte below 255, else 0xFF and a u32.
#pragma once

#include "corvel/Exception.h"
#include "corvel/File.h"

#include <bit>
#include <memory>
#include <type_traits>

namespace Corv {

static_assert(std::endian::native == std::endian::little, "archives are little-endian");

// Per-archive state of higher layers (for example the object table of
// polymorphic serialisation); owned by the archive.
class CORV_API CArchiveContext {
public:
  virtual ~CArchiveContext();
};

class CORV_API CArchive {
public:
  enum Direction { Load = 1, Store = 2 };

  CArchive(IByteStream& stream, int direction);
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  int GetDirection() const { return direction_; }
  bool IsLoading() const { return direction_ == Load; }
  bool IsStoring() const { return direction_ == Store; }
  IByteStream& Stream() { return stream_; }
  // The path of the file the archive reads or writes; empty for other streams.
  CUnicodeString FileName() const;

  // Raw bytes. Read raises ERR_BAD_ARCHIVE when the stream ends first.
  void Read(void* buffer, std::size_t size);
  void Write(const void* buffer, std::size_t size);

  template <class T> T ReadValue() {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
    T v;
    Read(&v, sizeof v);
    return v;
  }
  template <class T> void WriteValue(T v) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
    Write(&v, sizeof v);
  }
  // Loads into or stores from v, by direction.
  template <class T> void Serialize(T& v) {
    if (IsLoading())
      v = ReadValue<T>();
    else
      WriteValue(v);
  }
  void Serialize(bool& v);
  // Inline, so that the caller's string is changed by the caller's own code
  // (each module allocates and frees its own blocks).
  void Serialize(CString& v) {
    if (IsLoading())
      v = ReadString();
    else
      WriteString(v);
  }
  void Serialize(CUnicodeString& v) {
    if (IsLoading())
      v = ReadUnicodeString();
    else
      WriteUnicodeString(v);
  }

  CString ReadString();
  void WriteString(const CString& s);
  CUnicodeString ReadUnicodeString();
  void WriteUnicodeString(const CUnicodeString& s);

  // Stores current and returns it, or loads a version and returns it;
  // a loaded version below 0 or above current is ERR_BAD_ARCHIVE.
  int SerializeVersion(int current);

  // A count of elements of the given size that are to follow.
  void WriteCount(i32 count);
  i32 ReadCount(std::size_t elementSize = 1);
  void SerializeCount(i32& count, std::size_t elementSize = 1);

  void WriteSmall(u32 value);
  u32 ReadSmall();

  // Raises ERR_BAD_ARCHIVE naming what was wrong.
  [[noreturn]] void Fail(const char* what) const;

  CArchiveContext* Context() const { return context_.get(); }
  void SetContext(std::unique_ptr<CArchiveContext> context) { context_ = std::move(context); }

private:
  IByteStream& stream_;
  int direction_;
  std::unique_ptr<CArchiveContext> context_;
};

} // namespace Corv
