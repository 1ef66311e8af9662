/*
 * Checks the memory managers behind doAlloc and doFree: which one serves a request, which one gets
 * a block back, and what each counts as in use. CMemoryManagerSwitcher makes a manager current for
 * a scope, while a freed block goes to the manager that allocated it. The later tests call the
 * heap, stack, block and single-block allocators directly, and look at returned addresses to see
 * whether memory is used again.
 */
#include "corvel/Containers.h"
#include "corvel/Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace Corv;

namespace {

// The managers return blocks on 16-byte boundaries, even for requests of one or seven bytes.
bool Aligned(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

} // namespace

TEST(CorvelMemoryManagers, SwitcherSelectsAndRestoresTheCurrentManager) {
  EXPECT_EQ(CurrentManager(), DefaultManager());
  CHeapManager a;
  CStackManager b(1024);
  {
    CMemoryManagerSwitcher outer(&a);
    void* pa = doAlloc(10);
    EXPECT_EQ(OwnerOf(pa), &a);
    {
      // Switchers nest: when the inner one ends it brings back the manager that was current before
      // it, not the default one.
      CMemoryManagerSwitcher inner(&b);
      EXPECT_EQ(CurrentManager(), &b);
      EXPECT_EQ(OwnerOf(doAlloc(10)), &b);
    }
    EXPECT_EQ(CurrentManager(), &a);
    doFree(pa);
  }
  EXPECT_EQ(CurrentManager(), DefaultManager());
  void* p = doAlloc(3);
  EXPECT_EQ(OwnerOf(p), DefaultManager());
  doFree(p);
  // Freeing null is allowed and does nothing, and null has no owner.
  doFree(nullptr);
  EXPECT_EQ(OwnerOf(nullptr), nullptr);
}

TEST(CorvelMemoryManagers, BlocksGoBackToTheirOwnerWhateverIsCurrent) {
  CHeapManager heap;
  CStackManager stack(256);
  void* fromHeap;
  void* fromStack;
  {
    CMemoryManagerSwitcher use(&heap);
    fromHeap = doAlloc(40);
  }
  {
    CMemoryManagerSwitcher use(&stack);
    fromStack = doAlloc(24);
    doFree(fromHeap); // heap block freed while the stack is current
  }
  EXPECT_EQ(heap.BlocksInUse(), 0u);
  EXPECT_EQ(stack.BytesInUse(), 24u);
  {
    // The opposite case: a stack block is freed while the heap is current, and it must leave the
    // heap's count alone.
    CMemoryManagerSwitcher use(&heap);
    doFree(fromStack);
  }
  EXPECT_EQ(stack.BytesInUse(), 0u);
  EXPECT_EQ(heap.BlocksInUse(), 0u);
}

TEST(CorvelCHeapManager, DestroyFreesEverythingAndStaysUsable) {
  CHeapManager heap;
  {
    CMemoryManagerSwitcher use(&heap);
    for (int i = 0; i < 100; ++i) {
      void* p = doAlloc(static_cast<std::size_t>(i) + 1);
      EXPECT_TRUE(Aligned(p));
      // Fills the whole block, so an overrun into a neighbour or into bookkeeping can be noticed.
      std::memset(p, 0xAB, static_cast<std::size_t>(i) + 1);
    }
    // An array whose storage belongs to the heap, never destroyed itself.
    alignas(CArray<int>) unsigned char place[sizeof(CArray<int>)];
    // Placement new on a local buffer means no destructor runs, so the array's storage is still
    // held when Destroy is called.
    auto* grown = new (place) CArray<int>;
    grown->SetSize(1000);
  }
  EXPECT_EQ(heap.BlocksInUse(), 101u);
  // The sizes 1 to 100 add up to 5050, and 1000 four-byte integers add 4000. Only requested bytes
  // count, not padding or headers.
  EXPECT_EQ(heap.BytesInUse(), 5050u + 4000u);
  heap.Destroy(); // the sanitizer build checks that nothing leaked
  EXPECT_EQ(heap.BlocksInUse(), 0u);
  EXPECT_EQ(heap.BytesInUse(), 0u);
  void* again = heap.Alloc(8);
  EXPECT_EQ(heap.BlocksInUse(), 1u);
  doFree(again);
  EXPECT_EQ(heap.BlocksInUse(), 0u);
}

TEST(CorvelCStackManager, CountsBytesAndPopsTheNewestBlock) {
  CStackManager stack(4096);
  void* a = stack.Alloc(100);
  void* b = stack.Alloc(7);
  EXPECT_TRUE(Aligned(a));
  EXPECT_TRUE(Aligned(b));
  EXPECT_EQ(stack.BytesInUse(), 107u);
  stack.Free(b);
  EXPECT_EQ(stack.BytesInUse(), 100u);
  // The same address shows that freeing the newest block moved the top of the stack back.
  EXPECT_EQ(stack.Alloc(7), b); // the newest block's bytes came back
  void* c = stack.Alloc(1);
  stack.Free(b); // not the newest: only counted
  // 100 for the first block and 1 for the last; the seven bytes of b are no longer counted,
  // although their place is still covered by the block above.
  EXPECT_EQ(stack.BytesInUse(), 101u);
  EXPECT_NE(stack.Alloc(1), b);
  stack.Free(c);
  EXPECT_TRUE(stack.IsInUse());
}

TEST(CorvelCStackManager, GrowsBeyondItsFirstChunk) {
  // A first chunk of 64 bytes cannot hold two blocks of 50, so the loop forces new chunks.
  CStackManager stack(64);
  std::vector<char*> blocks;
  for (int i = 0; i < 20; ++i) {
    auto* p = static_cast<char*>(stack.Alloc(50));
    std::memset(p, i, 50);
    blocks.push_back(p);
  }
  char* big = static_cast<char*>(stack.Alloc(10000)); // larger than any chunk
  std::memset(big, 1, 10000);
  // Checks the last byte of each block, which would be overwritten if a later block or chunk
  // overlapped it.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(blocks[static_cast<std::size_t>(i)][49], i);
  EXPECT_EQ(stack.BytesInUse(), 20u * 50u + 10000u);
  // Popping newest first empties the chunks one after another.
  stack.Free(big);
  // Order matters here: freeing anything but the newest block only lowers the count and gives back
  // no space.
  for (int i = 19; i >= 0; --i) stack.Free(blocks[static_cast<std::size_t>(i)]);
  EXPECT_EQ(stack.BytesInUse(), 0u);
  EXPECT_EQ(stack.Alloc(50), blocks[0]);
  // Drops the block still held without the trace line that Reset would write.
  stack.ResetWithoutDump();
}

TEST(CorvelCStackManager, ResetTracesBytesStillInUse) {
  std::vector<CString> lines;
  TraceSink previous = SetTraceSink([&](const CString& s) { lines.push_back(s); });
  CStackManager stack(256);
  void* first = stack.Alloc(30);
  // Larger than the first chunk of 256, so Reset has to deal with an additional chunk. The traced
  // total is 30 + 500 = 530.
  stack.Alloc(500);
  stack.Reset();
  EXPECT_EQ(stack.BytesInUse(), 0u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("530"), CString::npos) << lines[0];
  EXPECT_EQ(stack.Alloc(30), first); // the first chunk is used again

  stack.ResetWithoutDump();
  stack.Reset(); // nothing in use: nothing traced
  stack.Alloc(5);
  stack.ResetWithoutDump();
  SetTraceSink(previous);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_FALSE(stack.IsInUse());
  // Being the current manager counts as in use even with no bytes handed out.
  CMemoryManagerSwitcher use(&stack);
  EXPECT_TRUE(stack.IsInUse());
}

TEST(CorvelCBlockManager, ReusesFreedBlocks) {
  CBlockManager blocks(24, 4);
  std::vector<void*> got;
  for (int i = 0; i < 10; ++i) {
    void* p = blocks.Alloc();
    EXPECT_TRUE(Aligned(p));
    std::memset(p, i, 24);
    got.push_back(p);
  }
  EXPECT_EQ(blocks.BlocksInUse(), 10u);
  doFree(got[3]); // found through the block's owner
  EXPECT_EQ(blocks.BlocksInUse(), 9u);
  // A request smaller than the block size takes a whole block, and the one just freed is handed
  // out first.
  EXPECT_EQ(blocks.Alloc(16), got[3]);
  // The last byte of another block is unchanged, so freeing and reusing a block did not touch its
  // neighbours.
  EXPECT_EQ(static_cast<unsigned char*>(got[9])[23], 9);
  try {
    blocks.Alloc(25);
    ADD_FAILURE() << "a block larger than the block size";
  } catch (CException* e) {
    EXPECT_NE(dynamic_cast<CInternalError*>(e), nullptr);
    e->Delete();
  }
  // Reset takes back all ten blocks at once, so the pointers in got must not be used after it.
  blocks.Reset();
  EXPECT_EQ(blocks.BlocksInUse(), 0u);
  EXPECT_NE(blocks.Alloc(), nullptr);
}

TEST(CorvelCOneBlockAllocator, GrowsOnlyWhenAskedForMore) {
  COneBlockAllocator one;
  EXPECT_EQ(one.Block(), nullptr);
  void* a = one.SetSize(100);
  EXPECT_EQ(one.Size(), 100u);
  // A smaller request keeps the same block and its full size, so the size reported is what is
  // available, not what was last asked for.
  EXPECT_EQ(one.SetSize(60), a);
  EXPECT_EQ(one.Size(), 100u);
  // Growing may move the block, so a must not be used from here on.
  void* b = one.SetSize(1000);
  EXPECT_EQ(one.Size(), 1000u);
  EXPECT_EQ(one.Block(), b);
  std::memset(b, 0, 1000);
}

TEST(CorvelCAllocatedOn, RuntimeHeapIgnoresTheCurrentManager) {
  struct Record : CAllocatedOn<RuntimeHeap> {
    int value = 5;
  };
  CStackManager stack(128);
  CMemoryManagerSwitcher use(&stack);
  // The base class supplies operator new, so the object comes from the default manager even though
  // the stack is current.
  Record* r = new Record;
  EXPECT_EQ(OwnerOf(r), DefaultManager());
  EXPECT_EQ(stack.BytesInUse(), 0u);
  delete r;
}
