// Code pages through mmap and mprotect.
#include "os/ExecutableMemory.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

namespace Os {

namespace {

bool RoundToPages(std::size_t size, std::size_t& rounded) {
  std::size_t page = PageSize();
  if (size == 0 || size > SIZE_MAX - (page - 1)) return false;
  rounded = (size + page - 1) & ~(page - 1);
  return true;
}

bool IsPageAligned(const void* p) {
  return (reinterpret_cast<std::uintptr_t>(p) & (PageSize() - 1)) == 0;
}

bool Protect(void* pages, std::size_t size, int protection) {
  std::size_t rounded;
  if (!pages || !IsPageAligned(pages) || !RoundToPages(size, rounded)) return false;
  return mprotect(pages, rounded, protection) == 0;
}

}  // namespace

std::size_t PageSize() {
  static const std::size_t page = [] {
    long n = sysconf(_SC_PAGESIZE);
    return n > 0 ? static_cast<std::size_t>(n) : std::size_t(4096);
  }();
  return page;
}

void* AllocCodePages(std::size_t size) {
  std::size_t rounded;
  if (!RoundToPages(size, rounded)) return nullptr;
  void* p = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return p == MAP_FAILED ? nullptr : p;
}

bool MakeCodePagesExecutable(void* pages, std::size_t size) {
  if (pages) FlushInstructionCache(pages, size);
  return Protect(pages, size, PROT_READ | PROT_EXEC);
}

bool MakeCodePagesWritable(void* pages, std::size_t size) {
  return Protect(pages, size, PROT_READ | PROT_WRITE);
}

bool FreeCodePages(void* pages, std::size_t size) {
  std::size_t rounded;
  if (!pages || !IsPageAligned(pages) || !RoundToPages(size, rounded)) return false;
  return munmap(pages, rounded) == 0;
}

void FlushInstructionCache(void* code, std::size_t size) {
  if (!code || size == 0) return;
  char* begin = static_cast<char*>(code);
  __builtin___clear_cache(begin, begin + size);
}

}  // namespace Os
