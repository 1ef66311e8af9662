// A byte stream over memory that cannot tell how much is left to read, as a
// pipe cannot: archives over it get no check of their counts against the
// data left.
#pragma once

#include "corvel/File.h"

#include <vector>

namespace Support {

class CUnsizedStream : public Corv::IByteStream {
public:
  explicit CUnsizedStream(const std::vector<Corv::u8>& bytes) : file_(bytes) {}
  std::size_t Read(void* buffer, std::size_t size) override { return file_.Read(buffer, size); }
  void Write(const void* buffer, std::size_t size) override { file_.Write(buffer, size); }
  Corv::i64 Remaining() const override { return -1; }

private:
  Corv::CMemoryFile file_;
};

} // namespace Support
