// Files on disk and memory files.
#include "corvel/File.h"

#include "corvel/Exception.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>
#include <utility>

namespace Corv {

// Provides byte streams over a disk file and over a block of memory. CFile wraps a stdio handle
// and raises its failures as checks that carry the path; CMemoryFile keeps its bytes in a
// container with one position shared by reading and writing. In both, Read may return fewer bytes
// than asked, which means the data has ended.
IByteStream::~IByteStream() = default;

CFile::~CFile() { Close(); }

void CFile::Open(const CUnicodeString& path, Mode mode) {
  // The old file is closed before any check, so a failed Open leaves no file open.
  Close();
  if (mode != ModeRead && mode != ModeWrite) GenerateCheck(ERR_BAD_ARGUMENT, u"file mode");
  CString name = path.ToUtf8();
  std::FILE* f = name.empty() ? nullptr : std::fopen(name.c_str(), mode == ModeRead ? "rb" : "wb");
  if (!f) GenerateCheck(ERR_FILE_NOT_FOUND, path);
  // A folder opens for reading on some systems; it is not a file.
  struct stat st{};
  if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    // file_ does not hold the handle yet, so it must be closed here before the check is raised.
    std::fclose(f);
    GenerateCheck(ERR_FILE_NOT_FOUND, path);
  }
  file_ = f;
  path_ = path;
}

void CFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

std::size_t CFile::Read(void* buffer, std::size_t size) {
  if (!file_ || size == 0) return 0;
  std::size_t n = std::fread(buffer, 1, size, file_);
  // fread returns a short count both at the end and on an error; only ferror tells them apart.
  if (n < size && std::ferror(file_)) GenerateCheck(ERR_FILE_READ, path_);
  return n;
}

void CFile::Write(const void* buffer, std::size_t size) {
  if (size == 0) return;
  if (!file_ || std::fwrite(buffer, 1, size, file_) != size) GenerateCheck(ERR_FILE_WRITE, path_);
}

i64 CFile::GetLength() const {
  if (!file_) return 0;
  // Pushes buffered writes out first, since fstat sees only what has reached the system.
  std::fflush(file_);
  struct stat st{};
  // Pipes and devices have no fixed size; -1 reports the length as unknown.
  if (fstat(fileno(file_), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<i64>(st.st_size);
}

i64 CFile::GetPosition() const {
  if (!file_) return 0;
  return static_cast<i64>(ftello(file_));
}

i64 CFile::Remaining() const {
  if (!file_) return 0;
  i64 length = GetLength();
  i64 position = GetPosition();
  if (length < 0 || position < 0) return -1;
  // A position beyond the end counts as nothing left, not as a negative value that would read as
  // unknown.
  return length > position ? length - position : 0;
}

void CFile::Seek(i64 position) {
  if (!file_ || position < 0 || fseeko(file_, static_cast<off_t>(position), SEEK_SET) != 0)
    GenerateCheck(ERR_FILE_READ, path_);
}

std::vector<u8> CFile::ReadAll(const CUnicodeString& path) {
  CFile file(path, ModeRead);
  std::vector<u8> bytes;
  i64 length = file.GetLength();
  // The length is only a hint for reserving; the loop reads until no bytes come, so an unknown
  // length works too.
  if (length > 0) bytes.reserve(static_cast<std::size_t>(length));
  u8 buffer[65536];
  for (;;) {
    std::size_t n = file.Read(buffer, sizeof buffer);
    if (n == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  return bytes;
}

CMemoryFile::CMemoryFile(const CMemoryFile& other) : bytes_(other.bytes_), position_(other.position_) {}

// The source gives up its bytes, so its position returns to 0; Read subtracts the position from
// the size, which must not go below zero.
CMemoryFile::CMemoryFile(CMemoryFile&& other) noexcept
    : bytes_(std::move(other.bytes_)), position_(std::exchange(other.position_, 0)) {}

CMemoryFile& CMemoryFile::operator=(const CMemoryFile& other) {
  if (this != &other) {
    bytes_ = other.bytes_;
    position_ = other.position_;
  }
  return *this;
}

CMemoryFile& CMemoryFile::operator=(CMemoryFile&& other) noexcept {
  if (this != &other) {
    bytes_ = std::move(other.bytes_);
    position_ = std::exchange(other.position_, 0);
  }
  return *this;
}

CMemoryFile::~CMemoryFile() = default;

CMemoryFile::CMemoryFile(const std::vector<u8>& bytes) : bytes_(bytes.begin(), bytes.end()) {}

CMemoryFile::CMemoryFile(const void* data, std::size_t size)
    : bytes_(static_cast<const u8*>(data), static_cast<const u8*>(data) + size) {}

std::size_t CMemoryFile::Read(void* buffer, std::size_t size) {
  // With 10 bytes, position 7 and a request for 5, n is 3.
  std::size_t n = std::min(size, bytes_.size() - position_);
  if (n) std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

void CMemoryFile::Write(const void* buffer, std::size_t size) {
  if (size == 0) return;
  // Writing overwrites from the position and grows only past the end: 5 bytes at position 8 of 10
  // replace 2, add 3 and leave the position at 13.
  if (position_ + size > bytes_.size()) bytes_.resize(position_ + size);
  std::memcpy(bytes_.data() + position_, buffer, size);
  position_ += size;
}

} // namespace Corv
