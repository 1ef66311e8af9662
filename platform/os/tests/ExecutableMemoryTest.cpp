#include "os/ExecutableMemory.h"

#include "support/ProcessMaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

using Support::MappingPermissions;

TEST(ExecutableMemory, CodeWrittenThroughOneViewRunsFromTheOther) {
  Os::CCodePages pages;
  ASSERT_TRUE(Os::AllocCodePages(100, pages));
  EXPECT_EQ(pages.Size, Os::PageSize());
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pages.Run) % Os::PageSize(), 0u);
  EXPECT_NE(pages.Write, pages.Run);
  EXPECT_EQ(MappingPermissions(pages.Write), "rw-");
  EXPECT_EQ(MappingPermissions(pages.Run), "r-x");
  EXPECT_EQ(Support::WritableExecutableMapping(), "");

#if defined(__x86_64__)
  const unsigned char code[] = {0xB8, 0x2A, 0x00, 0x00, 0x00, 0xC3};  // mov eax, 42; ret
  std::memcpy(pages.Write, code, sizeof code);
  Os::FlushInstructionCache(pages.Run, sizeof code);
  EXPECT_EQ(reinterpret_cast<int (*)()>(const_cast<void*>(pages.Run))(), 42);
  // More code needs no change of protection.
  static_cast<unsigned char*>(pages.Write)[1] = 7;
  Os::FlushInstructionCache(pages.Run, sizeof code);
  EXPECT_EQ(reinterpret_cast<int (*)()>(const_cast<void*>(pages.Run))(), 7);
#else
  static_cast<unsigned char*>(pages.Write)[5] = 0x5A;
  EXPECT_EQ(static_cast<const unsigned char*>(pages.Run)[5], 0x5A);
#endif

  const void* write = pages.Write;
  const void* run = pages.Run;
  EXPECT_TRUE(Os::FreeCodePages(pages));
  EXPECT_EQ(pages.Run, nullptr);
  EXPECT_EQ(MappingPermissions(write), "");
  EXPECT_EQ(MappingPermissions(run), "");
}

TEST(ExecutableMemory, FailuresAreReported) {
  Os::CCodePages pages;
  EXPECT_FALSE(Os::AllocCodePages(0, pages));
  EXPECT_FALSE(Os::AllocCodePages(SIZE_MAX, pages));
  EXPECT_FALSE(Os::AllocCodePages(SIZE_MAX / 2, pages));
  EXPECT_EQ(pages.Write, nullptr);
  EXPECT_FALSE(Os::FreeCodePages(pages));

  ASSERT_TRUE(Os::AllocCodePages(1, pages));
  Os::CCodePages inside = pages;
  inside.Write = static_cast<char*>(pages.Write) + 8;
  EXPECT_FALSE(Os::FreeCodePages(inside));
  EXPECT_TRUE(Os::FreeCodePages(pages));
}

}  // namespace
