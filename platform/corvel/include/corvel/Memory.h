// Memory managers. doAlloc and doFree serve the manager current at the call;
// every block remembers its owner, so a block is always freed by the manager
// that gave it. The current manager is process-wide (one request at a time).
#pragma once

#include "corvel/Types.h"

#include <cstddef>
#include <new>

namespace Corv {

class CORV_API IMemoryManager {
public:
  virtual ~IMemoryManager();
  // A block of at least size bytes, aligned for any scalar; throws CMemoryException*.
  virtual void* Alloc(std::size_t size) = 0;
  // Frees a block this manager gave.
  virtual void Free(void* block) noexcept = 0;

protected:
  // Helpers for managers: every block is preceded by its owner.
  static constexpr std::size_t kHeader = 16;
  static void* Stamp(void* raw, IMemoryManager* owner);
  static void* Raw(void* block) { return static_cast<char*>(block) - kHeader; }
};

// The owner of a block given by any manager (null for null).
CORV_API IMemoryManager* OwnerOf(void* block);

CORV_API void* doAlloc(std::size_t size);
CORV_API void doFree(void* block) noexcept;

// The process's default manager (the runtime heap).
CORV_API IMemoryManager* DefaultManager();
CORV_API IMemoryManager* CurrentManager();

// Makes a manager current for a scope.
class CORV_API CMemoryManagerSwitcher {
public:
  explicit CMemoryManagerSwitcher(IMemoryManager* manager);
  ~CMemoryManagerSwitcher();
  CMemoryManagerSwitcher(const CMemoryManagerSwitcher&) = delete;
  CMemoryManagerSwitcher& operator=(const CMemoryManagerSwitcher&) = delete;

private:
  IMemoryManager* previous_;
  IMemoryManager* manager_;
};

// A heap whose blocks can be freed one by one or all at once.
class CORV_API CHeapManager : public IMemoryManager {
public:
  CHeapManager();
  ~CHeapManager() override;
  void* Alloc(std::size_t size) override;
  void Free(void* block) noexcept override;
  // Frees every block at once; the heap stays usable.
  void Destroy() noexcept;
  std::size_t BytesInUse() const { return bytes_; }
  std::size_t BlocksInUse() const { return blocks_; }

private:
  struct Link;
  Link* head_;
  std::size_t bytes_ = 0;
  std::size_t blocks_ = 0;
};

// Bounded scratch memory: blocks are taken in order and dropped together by
// Reset. The first chunk has the given size; more chunks are added when a
// burst needs them. Freeing the newest block gives its bytes back at once.
class CORV_API CStackManager : public IMemoryManager {
public:
  explicit CStackManager(std::size_t size);
  ~CStackManager() override;
  void* Alloc(std::size_t size) override;
  void Free(void* block) noexcept override;
  // Drops everything; traces the bytes still in use when there are any.
  void Reset() noexcept;
  // Drops everything silently.
  void ResetWithoutDump() noexcept;
  std::size_t BytesInUse() const { return inUse_; }
  std::size_t Size() const { return size_; }
  // True while the manager is current or holds blocks.
  bool IsInUse() const;

private:
  struct Chunk;
  void Release() noexcept;
  std::size_t size_;
  Chunk* chunks_ = nullptr;
  std::size_t inUse_ = 0;
};

// Fixed-size blocks cut from chunks of a given count.
class CORV_API CBlockManager : public IMemoryManager {
public:
  CBlockManager(std::size_t blockSize, std::size_t blocksPerChunk);
  ~CBlockManager() override;
  void* Alloc(std::size_t size) override;
  void* Alloc() { return Alloc(blockSize_); }
  void Free(void* block) noexcept override;
  void Reset() noexcept;
  std::size_t BlockSize() const { return blockSize_; }
  std::size_t BlocksInUse() const { return inUse_; }

private:
  struct Chunk;
  std::size_t blockSize_;
  std::size_t slot_;
  std::size_t perChunk_;
  Chunk* chunks_ = nullptr;
  void* freeList_ = nullptr;
  std::size_t inUse_ = 0;
};

// One block, grown on demand; its contents do not survive a growth.
class CORV_API COneBlockAllocator {
public:
  COneBlockAllocator() = default;
  ~COneBlockAllocator();
  COneBlockAllocator(const COneBlockAllocator&) = delete;
  COneBlockAllocator& operator=(const COneBlockAllocator&) = delete;
  // Makes the block at least size bytes; returns it.
  void* SetSize(std::size_t size);
  void* Block() const { return block_; }
  std::size_t Size() const { return size_; }

private:
  void* block_ = nullptr;
  std::size_t size_ = 0;
};

// Objects of a class derived from this are allocated on the runtime heap,
// whatever manager is current.
struct RuntimeHeap {};
template <class Heap> struct CAllocatedOn;
template <> struct CAllocatedOn<RuntimeHeap> {
  static void* operator new(std::size_t size) { return DefaultManager()->Alloc(size); }
  static void operator delete(void* p) noexcept { doFree(p); }
};

} // namespace Corv
