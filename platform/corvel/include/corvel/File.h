// Byte streams for archives: files on disk and memory files.
#pragma once

#include "corvel/String.h"

#include <cstdio>
#include <vector>

namespace Corv {

class CORV_API IByteStream {
public:
  virtual ~IByteStream();
  // Reads up to size bytes; returns how many were read.
  virtual std::size_t Read(void* buffer, std::size_t size) = 0;
  virtual void Write(const void* buffer, std::size_t size) = 0;
  // Bytes left to read, or -1 when the stream cannot tell.
  virtual i64 Remaining() const = 0;
};

// A file on disk. Open failures raise ERR_FILE_NOT_FOUND with the path.
class CORV_API CFile : public IByteStream {
public:
  enum Mode { ModeRead = 1, ModeWrite = 2 };
  CFile() = default;
  CFile(const CUnicodeString& path, Mode mode) { Open(path, mode); }
  ~CFile() override;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  void Open(const CUnicodeString& path, Mode mode);
  bool IsOpen() const { return file_ != nullptr; }
  void Close();
  std::size_t Read(void* buffer, std::size_t size) override;
  void Write(const void* buffer, std::size_t size) override;
  i64 Remaining() const override;
  i64 GetLength() const;
  i64 GetPosition() const;
  void Seek(i64 position);
  const CUnicodeString& Path() const { return path_; }

  // The whole file, or ERR_FILE_NOT_FOUND.
  static std::vector<u8> ReadAll(const CUnicodeString& path);

private:
  std::FILE* file_ = nullptr;
  CUnicodeString path_;
};

// A stream over bytes in memory. Writing appends at the position. Its storage
// is made and freed inside the framework (copies and moves too), so a memory
// file can be handed between modules.
class CORV_API CMemoryFile : public IByteStream {
public:
  CMemoryFile() = default;
  CMemoryFile(const CMemoryFile& other);
  CMemoryFile(CMemoryFile&& other) noexcept;
  CMemoryFile& operator=(const CMemoryFile& other);
  CMemoryFile& operator=(CMemoryFile&& other) noexcept;
  ~CMemoryFile() override;
  // Copies the bytes, so that the file's storage belongs to the framework.
  explicit CMemoryFile(const std::vector<u8>& bytes);
  CMemoryFile(const void* data, std::size_t size);
  std::size_t Read(void* buffer, std::size_t size) override;
  void Write(const void* buffer, std::size_t size) override;
  i64 Remaining() const override { return static_cast<i64>(bytes_.size() - position_); }
  const std::vector<u8>& Bytes() const { return bytes_; }
  std::vector<u8> Detach() { position_ = 0; return std::move(bytes_); }
  void SeekToBegin() { position_ = 0; }
  std::size_t Position() const { return position_; }

private:
  std::vector<u8> bytes_;
  std::size_t position_ = 0;
};

} // namespace Corv
