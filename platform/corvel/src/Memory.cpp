// Memory managers. Every block is preceded by a 16-byte header whose first
// word names the manager that gave it, so doFree can always find its owner.
#include "corvel/Memory.h"

#include "corvel/Exception.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Corv {

namespace {

constexpr std::size_t kAlign = 16;

constexpr std::size_t RoundUp(std::size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }

// size + extra, or a memory exception when that does not fit.
std::size_t Checked(std::size_t size, std::size_t extra) {
  if (size > std::numeric_limits<std::size_t>::max() - extra - kAlign) Throw<CMemoryException>(size);
  return size + extra;
}

void* MallocOrThrow(std::size_t total, std::size_t requested) {
  void* raw = std::malloc(total);
  if (!raw) Throw<CMemoryException>(requested);
  return raw;
}

// The runtime heap with the owner header.
class CDefaultManager final : public IMemoryManager {
public:
  void* Alloc(std::size_t size) override {
    return Stamp(MallocOrThrow(Checked(size, kHeader), size), this);
  }
  void Free(void* block) noexcept override {
    if (block) std::free(Raw(block));
  }
};

CDefaultManager& TheDefault() {
  // Never destroyed: blocks of it may be freed during static destruction.
  static CDefaultManager* manager = new CDefaultManager;
  return *manager;
}

std::atomic<IMemoryManager*> current{nullptr};

// The second word of a header: the requested size (stack manager blocks).
std::size_t& SizeWord(void* raw) { return *reinterpret_cast<std::size_t*>(static_cast<char*>(raw) + 8); }

} // namespace

IMemoryManager::~IMemoryManager() = default;

void* IMemoryManager::Stamp(void* raw, IMemoryManager* owner) {
  *static_cast<IMemoryManager**>(raw) = owner;
  return static_cast<char*>(raw) + kHeader;
}

IMemoryManager* OwnerOf(void* block) {
  if (!block) return nullptr;
  return *reinterpret_cast<IMemoryManager**>(static_cast<char*>(block) - 16);
}

IMemoryManager* DefaultManager() { return &TheDefault(); }

IMemoryManager* CurrentManager() {
  IMemoryManager* m = current.load(std::memory_order_acquire);
  return m ? m : DefaultManager();
}

void* doAlloc(std::size_t size) { return CurrentManager()->Alloc(size); }

void doFree(void* block) noexcept {
  if (block) OwnerOf(block)->Free(block);
}

IMemoryManager* SwitchToDefaultManager() {
  return current.exchange(DefaultManager(), std::memory_order_acq_rel);
}

void RestoreManager(IMemoryManager* previous) { current.store(previous, std::memory_order_release); }

CMemoryManagerSwitcher::CMemoryManagerSwitcher(IMemoryManager* manager)
    : previous_(current.exchange(manager, std::memory_order_acq_rel)), manager_(manager) {}

CMemoryManagerSwitcher::~CMemoryManagerSwitcher() {
  current.store(previous_, std::memory_order_release);
}

// ---- CHeapManager: a doubly linked list of malloc'ed blocks.

struct CHeapManager::Link {
  Link* prev;
  Link* next;
  std::size_t size;
  std::size_t unused;
};

CHeapManager::CHeapManager() : head_(nullptr) {}

CHeapManager::~CHeapManager() { Destroy(); }

void* CHeapManager::Alloc(std::size_t size) {
  static_assert(sizeof(Link) % kAlign == 0, "the block after the link stays aligned");
  void* raw = MallocOrThrow(Checked(size, sizeof(Link) + kHeader), size);
  Link* link = static_cast<Link*>(raw);
  link->prev = nullptr;
  link->next = head_;
  link->size = size;
  if (head_) head_->prev = link;
  head_ = link;
  bytes_ += size;
  ++blocks_;
  return Stamp(link + 1, this);
}

void CHeapManager::Free(void* block) noexcept {
  if (!block) return;
  Link* link = static_cast<Link*>(Raw(block)) - 1;
  if (link->prev)
    link->prev->next = link->next;
  else
    head_ = link->next;
  if (link->next) link->next->prev = link->prev;
  bytes_ -= link->size;
  --blocks_;
  std::free(link);
}

void CHeapManager::Destroy() noexcept {
  while (head_) {
    Link* next = head_->next;
    std::free(head_);
    head_ = next;
  }
  bytes_ = 0;
  blocks_ = 0;
}

// ---- CStackManager: chunks of bump-allocated blocks, newest chunk first.

struct CStackManager::Chunk {
  Chunk* next;
  std::size_t capacity;
  std::size_t used;
  std::size_t unused;
  char* Data() { return reinterpret_cast<char*>(this + 1); }
};

CStackManager::CStackManager(std::size_t size) : size_(size) {}

CStackManager::~CStackManager() {
  while (chunks_) {
    Chunk* next = chunks_->next;
    std::free(chunks_);
    chunks_ = next;
  }
}

void* CStackManager::Alloc(std::size_t size) {
  static_assert(sizeof(Chunk) % kAlign == 0, "chunk data stays aligned");
  std::size_t need = RoundUp(Checked(size, kHeader));
  if (!chunks_ || chunks_->capacity - chunks_->used < need) {
    std::size_t capacity = std::max(need, RoundUp(std::max<std::size_t>(size_, kAlign)));
    auto* chunk = static_cast<Chunk*>(MallocOrThrow(Checked(capacity, sizeof(Chunk)), size));
    chunk->next = chunks_;
    chunk->capacity = capacity;
    chunk->used = 0;
    chunks_ = chunk;
  }
  char* raw = chunks_->Data() + chunks_->used;
  chunks_->used += need;
  SizeWord(raw) = size;
  inUse_ += size;
  return Stamp(raw, this);
}

void CStackManager::Free(void* block) noexcept {
  if (!block) return;
  char* raw = static_cast<char*>(Raw(block));
  std::size_t size = SizeWord(raw);
  inUse_ -= size;
  Chunk* top = chunks_;
  if (!top) return;
  std::size_t need = RoundUp(size + kHeader);
  // The newest block gives its bytes back at once.
  auto at = reinterpret_cast<std::uintptr_t>(raw);
  auto data = reinterpret_cast<std::uintptr_t>(top->Data());
  if (at >= data && at + need == data + top->used) {
    top->used -= need;
    // An emptied chunk above the first goes, so that older blocks can pop too.
    if (top->used == 0 && top->next) {
      chunks_ = top->next;
      std::free(top);
    }
  }
}

void CStackManager::Release() noexcept {
  // Keep the oldest chunk for the next burst; drop the rest.
  while (chunks_ && chunks_->next) {
    Chunk* next = chunks_->next;
    std::free(chunks_);
    chunks_ = next;
  }
  if (chunks_) chunks_->used = 0;
  inUse_ = 0;
}

void CStackManager::Reset() noexcept {
  if (inUse_ != 0) Trace("CStackManager: %zu bytes still in use at reset\n", inUse_);
  Release();
}

void CStackManager::ResetWithoutDump() noexcept { Release(); }

bool CStackManager::IsInUse() const { return CurrentManager() == this || inUse_ != 0; }

// ---- CBlockManager: fixed slots cut from chunks, a free list of slots.

struct CBlockManager::Chunk {
  Chunk* next;
  std::size_t unused;
  char* Data() { return reinterpret_cast<char*>(this + 1); }
};

CBlockManager::CBlockManager(std::size_t blockSize, std::size_t blocksPerChunk)
    : blockSize_(blockSize), slot_(RoundUp(kHeader + std::max(blockSize, sizeof(void*)))),
      perChunk_(blocksPerChunk ? blocksPerChunk : 1) {
  static_assert(sizeof(Chunk) % kAlign == 0, "chunk data stays aligned");
  if (perChunk_ > (std::numeric_limits<std::size_t>::max() - sizeof(Chunk)) / slot_)
    CORV_INTERNAL_ERROR("CorvelKit/src/memory", 214);
}

CBlockManager::~CBlockManager() { Reset(); }

void* CBlockManager::Alloc(std::size_t size) {
  if (size > blockSize_) CORV_INTERNAL_ERROR("CorvelKit/src/memory", 220);
  if (!freeList_) {
    auto* chunk = static_cast<Chunk*>(MallocOrThrow(sizeof(Chunk) + slot_ * perChunk_, size));
    chunk->next = chunks_;
    chunks_ = chunk;
    // Thread the new slots onto the free list, first slot first out.
    for (std::size_t i = perChunk_; i-- > 0;) {
      void* raw = chunk->Data() + i * slot_;
      *static_cast<void**>(raw) = freeList_;
      freeList_ = raw;
    }
  }
  void* raw = freeList_;
  freeList_ = *static_cast<void**>(raw);
  ++inUse_;
  return Stamp(raw, this);
}

void CBlockManager::Free(void* block) noexcept {
  if (!block) return;
  void* raw = Raw(block);
  *static_cast<void**>(raw) = freeList_;
  freeList_ = raw;
  --inUse_;
}

void CBlockManager::Reset() noexcept {
  while (chunks_) {
    Chunk* next = chunks_->next;
    std::free(chunks_);
    chunks_ = next;
  }
  freeList_ = nullptr;
  inUse_ = 0;
}

// ---- COneBlockAllocator: one runtime-heap block.

COneBlockAllocator::~COneBlockAllocator() { std::free(block_); }

void* COneBlockAllocator::SetSize(std::size_t size) {
  if (size <= size_ && block_) return block_;
  void* fresh = std::malloc(size ? size : 1);
  if (!fresh) Throw<CMemoryException>(size);
  std::free(block_);
  block_ = fresh;
  size_ = size;
  return block_;
}

} // namespace Corv
