// Code pages: an anonymous memory file mapped shared twice, read-write and
// read-execute.
#include "os/ExecutableMemory.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace Os {

namespace {

bool RoundToPages(std::size_t size, std::size_t& rounded) {
  std::size_t page = PageSize();
  // The upper bound keeps the sum below from wrapping and the result within a signed 64-bit file
  // length.
  if (size == 0 || size > SIZE_MAX / 2 - (page - 1)) return false;
  // The mask works because a page size is a power of two: with pages of 4096, 5000 becomes 9095
  // and then 8192.
  rounded = (size + page - 1) & ~(page - 1);
  return true;
}

}  // namespace

std::size_t PageSize() {
  static const std::size_t page = [] {
    long n = sysconf(_SC_PAGESIZE);
    return n > 0 ? static_cast<std::size_t>(n) : std::size_t(4096);
  }();
  return page;
}

bool AllocCodePages(std::size_t size, CCodePages& pages) {
  pages = CCodePages{};
  std::size_t rounded;
  if (!RoundToPages(size, rounded)) return false;
  int fd = memfd_create("scriptor-code", MFD_CLOEXEC);
  if (fd < 0) return false;
  void* write = MAP_FAILED;
  void* run = MAP_FAILED;
  // A new memory file has length 0; growing it supplies the zeroed pages that both views show.
  if (ftruncate(fd, static_cast<off_t>(rounded)) == 0) {
    write = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (write != MAP_FAILED) run = mmap(nullptr, rounded, PROT_READ | PROT_EXEC, MAP_SHARED, fd, 0);
  }
  // The mappings keep the memory object alive.
  close(fd);
  if (run == MAP_FAILED) {
    // When only the second mapping fails, the first is undone, so a failure leaves nothing mapped.
    if (write != MAP_FAILED) munmap(write, rounded);
    return false;
  }
  pages.Write = write;
  pages.Run = run;
  pages.Size = rounded;
  return true;
}

bool FreeCodePages(CCodePages& pages) {
  std::size_t page = PageSize();
  auto aligned = [page](const void* p) {
    return p != nullptr && (reinterpret_cast<std::uintptr_t>(p) & (page - 1)) == 0;
  };
  if (!aligned(pages.Write) || !aligned(pages.Run) || pages.Size == 0 || pages.Size % page != 0)
    return false;
  bool freed = munmap(pages.Write, pages.Size) == 0;
  // munmap stands before the && so that the run view is unmapped even when the first call failed.
  freed = munmap(const_cast<void*>(pages.Run), pages.Size) == 0 && freed;
  // Cleared views fail the test above, so freeing the same pages twice answers false.
  pages = CCodePages{};
  return freed;
}

void FlushInstructionCache(const void* code, std::size_t size) {
  if (!code || size == 0) return;
  char* begin = static_cast<char*>(const_cast<void*>(code));
  __builtin___clear_cache(begin, begin + size);
}

}  // namespace Os
