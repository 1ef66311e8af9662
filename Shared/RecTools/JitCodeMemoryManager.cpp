#include "Shared/RecTools/JitCodeMemoryManager.h"

#include "corvel/Exception.h"
#include "corvel/Memory.h"
#include "os/CriticalSection.h"
#include "os/ExecutableMemory.h"

#include <atomic>
#include <cstdint>
#include <cstring>

const Corv::CCacheSetup<bool> JitCodeEnabled("Scriptor", "JitCodeEnabled", true);

namespace {

constexpr const char* kSource = "RecTools\\JitCodeMemoryManager";
// The block header and every chunk header.
constexpr std::size_t kHeader = 16;

// The record of one block. It lives on the default heap, so that no request
// heap takes it; the block's own first 16 bytes stay its header room.
struct CJitBlock {
  CJitBlock* Next = nullptr;
  std::size_t Size = 0;
  std::size_t Used = kHeader;
  std::atomic<Corv::u32> Chunks{0};
  Os::CCodePages Pages;

  static void* operator new(std::size_t size) { return Corv::DefaultManager()->Alloc(size); }
  static void operator delete(void* block) noexcept { Corv::DefaultManager()->Free(block); }
};

// The chunk header's first word.
static_assert(sizeof(CJitBlock*) <= kHeader);

Os::CCriticalSection& Lock() {
  static Os::CCriticalSection lock;
  return lock;
}

CJitBlock* current = nullptr;

// Takes a chunk of c bytes at the block's used mark.
CJitCode TakeChunk(CJitBlock* block, std::size_t c) {
  std::size_t offset = block->Used;
  block->Used += c;
  CJitCode code;
  code.Write = static_cast<Corv::u8*>(block->Pages.Write) + offset + kHeader;
  code.Run = static_cast<const Corv::u8*>(block->Pages.Run) + offset + kHeader;
  std::memcpy(code.Write - kHeader, &block, sizeof block);
  block->Chunks.fetch_add(1, std::memory_order_relaxed);
  current = block;
  return code;
}

} // namespace

CJitCode AllocJitCode(Corv::i32 size) {
  if (size < 0) CORV_INTERNAL_ERROR(kSource, 41);
  // Rounded up to 16, plus the chunk header.
  const std::size_t c = 16 * ((static_cast<std::size_t>(size) + 15) / 16 + 1);
  {
    Os::CCriticalSectionLock hold(Lock());
    if (current != nullptr) {
      CJitBlock* block = current;
      do {
        if (block->Chunks.load(std::memory_order_acquire) == 0) block->Used = kHeader;
        if (block->Size - block->Used >= c) return TakeChunk(block, c);
        block = block->Next;
      } while (block != current);
    }
    CJitBlock* block = new CJitBlock;
    if (!Os::AllocCodePages(c + kHeader, block->Pages)) {
      delete block;
      block = nullptr;
    }
    if (block != nullptr) {
      block->Size = block->Pages.Size;
      if (current == nullptr) {
        block->Next = block;
      } else {
        block->Next = current->Next;
        current->Next = block;
      }
      return TakeChunk(block, c);
    }
  }
  Corv::Throw<Corv::CMemoryException>(c + kHeader);
}

void ReleaseJitCode(const void* run) {
  if (run == nullptr) return;
  const Corv::u8* header = static_cast<const Corv::u8*>(run) - kHeader;
  CJitBlock* block;
  std::memcpy(&block, header, sizeof block);
  // Clear the header word through the write view.
  Corv::u8* writable = static_cast<Corv::u8*>(block->Pages.Write) +
                       (header - static_cast<const Corv::u8*>(block->Pages.Run));
  std::memset(writable, 0, sizeof block);
  block->Chunks.fetch_sub(1, std::memory_order_release);
}

void RegisterJitCodeMemory() {
  Lock();
}

void FreeAllJitCodeMemory() {
  Os::CCriticalSectionLock hold(Lock());
  if (current == nullptr) return;
  CJitBlock* block = current->Next;
  current->Next = nullptr;
  while (block != nullptr) {
    CJitBlock* next = block->Next;
    Os::FreeCodePages(block->Pages);
    delete block;
    block = next;
  }
  current = nullptr;
}
