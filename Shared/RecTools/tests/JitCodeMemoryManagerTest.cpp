#include "Shared/RecTools/JitCodeMemoryManager.h"

#include "os/ExecutableMemory.h"
#include "support/InternalErrorCheck.h"
#include "support/ProcessMaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// Every test starts from an empty ring, as a freshly loaded module does.
class JitCodeMemory : public ::testing::Test {
protected:
  void SetUp() override { FreeAllJitCodeMemory(); }
  void TearDown() override { FreeAllJitCodeMemory(); }
  static std::uintptr_t PageOffset(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) & (Os::PageSize() - 1);
  }
};

TEST_F(JitCodeMemory, ChunksAreHeaderPlusSizeRoundedTo16InOnePageSizedFirstBlock) {
  CJitCode zero = AllocJitCode(0);
  CJitCode one = AllocJitCode(1);
  CJitCode next = AllocJitCode(0);
  // Block header, chunk header, then the caller's bytes.
  EXPECT_EQ(PageOffset(zero.Run), 32u);
  EXPECT_EQ(one.Run - zero.Run, 16);
  EXPECT_EQ(next.Run - one.Run, 32);
  EXPECT_EQ(next.Write - one.Write, 32);

  // The first block is one page: what is left of it takes one chunk exactly,
  // and the next allocation opens another block.
  const std::uintptr_t used = PageOffset(next.Run) + 0;
  CJitCode rest = AllocJitCode(static_cast<Corv::i32>(Os::PageSize() - used - 16));
  EXPECT_EQ(rest.Run - next.Run, 16);
  CJitCode other = AllocJitCode(0);
  EXPECT_EQ(PageOffset(other.Run), 32u);
  EXPECT_NE(reinterpret_cast<std::uintptr_t>(other.Run) - PageOffset(other.Run),
            reinterpret_cast<std::uintptr_t>(zero.Run) - PageOffset(zero.Run));
  for (const CJitCode& c : {zero, one, next, rest, other}) ReleaseJitCode(c.Run);
}

TEST_F(JitCodeMemory, WrittenBytesRunAndNoMappingIsWritableAndExecutable) {
  CJitCode code = AllocJitCode(40);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(code.Run) % 16, 0u);
  EXPECT_EQ(Support::MappingPermissions(code.Write), "rw-");
  EXPECT_EQ(Support::MappingPermissions(code.Run), "r-x");
#if defined(__x86_64__)
  const Corv::u8 bytes[] = {0xB8, 0x2A, 0x00, 0x00, 0x00, 0xC3}; // mov eax, 42; ret
  std::memcpy(code.Write, bytes, sizeof bytes);
  Os::FlushInstructionCache(code.Run, sizeof bytes);
  EXPECT_EQ(reinterpret_cast<int (*)()>(const_cast<Corv::u8*>(code.Run))(), 42);
#endif
  // A chunk larger than a page gets a block of its own, of whole pages.
  CJitCode large = AllocJitCode(static_cast<Corv::i32>(3 * Os::PageSize()));
  std::memset(large.Write, 0xC3, 3 * Os::PageSize());
  EXPECT_EQ(large.Run[3 * Os::PageSize() - 1], 0xC3);
  EXPECT_EQ(Support::WritableExecutableMapping(), "");
  ReleaseJitCode(code.Run);
  ReleaseJitCode(large.Run);
}

TEST_F(JitCodeMemory, ABlockWhoseChunksAreAllReleasedIsReusedFromItsStart) {
  CJitCode a = AllocJitCode(100);
  CJitCode b = AllocJitCode(100);
  ReleaseJitCode(a.Run);
  // One chunk still out: the block keeps growing.
  CJitCode c = AllocJitCode(100);
  EXPECT_GT(c.Run, b.Run);
  ReleaseJitCode(b.Run);
  ReleaseJitCode(c.Run);
  CJitCode d = AllocJitCode(100);
  EXPECT_EQ(d.Run, a.Run);
  // The header word of a released chunk is cleared.
  Corv::u8 zeros[8] = {};
  EXPECT_EQ(std::memcmp(b.Run - 16, zeros, sizeof zeros), 0);
  ReleaseJitCode(d.Run);
  ReleaseJitCode(nullptr);
}

TEST_F(JitCodeMemory, NegativeSizeIsAnInternalError) {
  Support::ExpectInternalError([] { AllocJitCode(-1); }, "RecTools\\JitCodeMemoryManager", 41);
}

// Allocation under the lock and lock-free release from several threads: no
// two chunks in use ever overlap.
TEST_F(JitCodeMemory, ThreadsNeverShareAChunk) {
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &failures] {
      for (int i = 0; i < 2000; ++i) {
        CJitCode code = AllocJitCode(48 + (i % 5) * 16);
        std::memset(code.Write, t + 1, 48);
        std::this_thread::yield();
        for (int k = 0; k < 48; ++k)
          if (code.Run[k] != t + 1) ++failures[t];
        ReleaseJitCode(code.Run);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

} // namespace
