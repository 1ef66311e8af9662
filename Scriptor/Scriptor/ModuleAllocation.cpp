// The module's global allocation operators. Every allocation of the module
// goes to the framework's current memory manager (Corv::doAlloc), so that the
// session and request heaps hold what the module builds under them.
//
// The module's version script keeps the operators out of its exports, and its
// references bind inside it: they serve the module's own code only, never the
// host's or another module's. A block that reaches the module's delete but was
// made outside it (a string built by the framework and handed over, say) is
// recognised by the missing stamp and handed to the process's own operator.
//
// Under the default manager (the runtime heap) the module allocates through
// the process's own operators, unstamped, so that what it hands to the host or
// the framework under that manager (a string returned by value, say) can be
// freed there. Only the blocks of scoped managers carry the stamp.
#include "corvel/Exception.h"
#include "corvel/Memory.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace {

// The stamp in front of every block the module's operators give: the block
// that doAlloc gave, and a mark that no allocator header of the runtime
// carries in that word.
struct BlockStamp {
  void* base;
  std::uint64_t mark;
};
constexpr std::uint64_t kMark = 0xC0DEB10C5C819701ull;
constexpr std::size_t kStamp = sizeof(BlockStamp);
static_assert(kStamp == 16, "the stamp keeps 16-byte alignment");

// The process's own operator delete of one form (the runtime's or a tool's).
using ForeignDelete = void (*)(void*);
using ForeignAlignedDelete = void (*)(void*, std::align_val_t);

template <class F> F Lookup(const char* symbol) {
  return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, symbol));
}

using ForeignNew = void* (*)(std::size_t);
using ForeignAlignedNew = void* (*)(std::size_t, std::align_val_t);

void* AllocateStamped(std::size_t size, std::size_t alignment) {
  if (alignment < kStamp) alignment = kStamp;
  std::size_t extra = kStamp + (alignment > kStamp ? alignment : 0);
  if (size > SIZE_MAX - extra) Corv::Throw<Corv::CMemoryException>(size);
  void* base = Corv::doAlloc(size + extra);
  std::uintptr_t user = reinterpret_cast<std::uintptr_t>(base) + kStamp;
  user = (user + alignment - 1) & ~(static_cast<std::uintptr_t>(alignment) - 1);
  BlockStamp* stamp = reinterpret_cast<BlockStamp*>(user) - 1;
  stamp->base = base;
  stamp->mark = kMark;
  return reinterpret_cast<void*>(user);
}

// alignment 0 asks for the default alignment of operator new.
void* Allocate(std::size_t size, std::size_t alignment, bool array) {
  if (Corv::CurrentManager() != Corv::DefaultManager()) {
    return AllocateStamped(size, alignment == 0 ? kStamp : alignment);
  }
  if (alignment == 0) {
    static const ForeignNew single = Lookup<ForeignNew>("_Znwm");
    static const ForeignNew multiple = Lookup<ForeignNew>("_Znam");
    return (array ? multiple : single)(size);
  }
  static const ForeignAlignedNew single = Lookup<ForeignAlignedNew>("_ZnwmSt11align_val_t");
  static const ForeignAlignedNew multiple = Lookup<ForeignAlignedNew>("_ZnamSt11align_val_t");
  return (array ? multiple : single)(size, static_cast<std::align_val_t>(alignment));
}

void* AllocateNoThrow(std::size_t size, std::size_t alignment, bool array) noexcept {
  try {
    return Allocate(size, alignment, array);
  } catch (Corv::CException* e) {
    e->Delete();
  } catch (...) {
  }
  return nullptr;
}

// True when the block carries the module's stamp. Reading the word in front of
// a foreign block reads its allocator's header, which is mapped memory.
__attribute__((no_sanitize("address"))) bool IsModuleBlock(void* p) noexcept {
  return (reinterpret_cast<BlockStamp*>(p) - 1)->mark == kMark;
}

void Release(void* p, bool array) noexcept {
  if (p == nullptr) return;
  if (IsModuleBlock(p)) {
    BlockStamp* stamp = static_cast<BlockStamp*>(p) - 1;
    stamp->mark = 0;
    Corv::doFree(stamp->base);
    return;
  }
  static const ForeignDelete single = Lookup<ForeignDelete>("_ZdlPv");
  static const ForeignDelete multiple = Lookup<ForeignDelete>("_ZdaPv");
  (array ? multiple : single)(p);
}

void ReleaseAligned(void* p, std::align_val_t alignment, bool array) noexcept {
  if (p == nullptr) return;
  if (IsModuleBlock(p)) {
    Release(p, array);
    return;
  }
  static const ForeignAlignedDelete single = Lookup<ForeignAlignedDelete>("_ZdlPvSt11align_val_t");
  static const ForeignAlignedDelete multiple = Lookup<ForeignAlignedDelete>("_ZdaPvSt11align_val_t");
  (array ? multiple : single)(p, alignment);
}

std::size_t Align(std::align_val_t alignment) { return static_cast<std::size_t>(alignment); }

} // namespace

void* operator new(std::size_t size) { return Allocate(size, 0, false); }
void* operator new[](std::size_t size) { return Allocate(size, 0, true); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size, 0, false);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size, 0, true);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return Allocate(size, Align(alignment), false);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return Allocate(size, Align(alignment), true);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size, Align(alignment), false);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return AllocateNoThrow(size, Align(alignment), true);
}

void operator delete(void* p) noexcept { Release(p, false); }
void operator delete[](void* p) noexcept { Release(p, true); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p, false); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p, true); }
void operator delete(void* p, std::size_t) noexcept { Release(p, false); }
void operator delete[](void* p, std::size_t) noexcept { Release(p, true); }
void operator delete(void* p, std::align_val_t alignment) noexcept {
  ReleaseAligned(p, alignment, false);
}
void operator delete[](void* p, std::align_val_t alignment) noexcept {
  ReleaseAligned(p, alignment, true);
}
void operator delete(void* p, std::size_t, std::align_val_t alignment) noexcept {
  ReleaseAligned(p, alignment, false);
}
void operator delete[](void* p, std::size_t, std::align_val_t alignment) noexcept {
  ReleaseAligned(p, alignment, true);
}
void operator delete(void* p, std::align_val_t alignment,
                                      const std::nothrow_t&) noexcept {
  ReleaseAligned(p, alignment, false);
}
void operator delete[](void* p, std::align_val_t alignment,
                                        const std::nothrow_t&) noexcept {
  ReleaseAligned(p, alignment, true);
}
