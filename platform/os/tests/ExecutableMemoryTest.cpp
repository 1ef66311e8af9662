#include "os/ExecutableMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The permissions of the mapping that holds p, as /proc/self/maps shows them.
std::string Permissions(const void* p) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  auto address = reinterpret_cast<std::uintptr_t>(p);
  while (std::getline(maps, line)) {
    std::istringstream in(line);
    std::uintptr_t start = 0, end = 0;
    char dash = 0;
    std::string perms;
    in >> std::hex >> start >> dash >> end >> perms;
    if (address >= start && address < end) return perms.substr(0, 3);
  }
  return "";
}

TEST(ExecutableMemory, WrittenCodeRunsAndPagesAreNeverWritableAndExecutable) {
  const std::size_t size = 100;
  void* pages = Os::AllocCodePages(size);
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pages) % Os::PageSize(), 0u);
  EXPECT_EQ(Permissions(pages), "rw-");

  const unsigned char code[] = {0xB8, 0x2A, 0x00, 0x00, 0x00, 0xC3};  // mov eax, 42; ret
  std::memcpy(pages, code, sizeof code);
  ASSERT_TRUE(Os::MakeCodePagesExecutable(pages, size));
  EXPECT_EQ(Permissions(pages), "r-x");
  EXPECT_EQ(reinterpret_cast<int (*)()>(pages)(), 42);

  // More code: writable again, no longer executable.
  ASSERT_TRUE(Os::MakeCodePagesWritable(pages, size));
  EXPECT_EQ(Permissions(pages), "rw-");
  static_cast<unsigned char*>(pages)[1] = 7;
  ASSERT_TRUE(Os::MakeCodePagesExecutable(pages, size));
  EXPECT_EQ(reinterpret_cast<int (*)()>(pages)(), 7);

  EXPECT_TRUE(Os::FreeCodePages(pages, size));
  EXPECT_EQ(Permissions(pages), "");
}

TEST(ExecutableMemory, FailuresAreReported) {
  EXPECT_EQ(Os::AllocCodePages(0), nullptr);
  EXPECT_EQ(Os::AllocCodePages(SIZE_MAX), nullptr);
  EXPECT_EQ(Os::AllocCodePages(SIZE_MAX / 2), nullptr);
  EXPECT_FALSE(Os::FreeCodePages(nullptr, 10));
  void* pages = Os::AllocCodePages(1);
  ASSERT_NE(pages, nullptr);
  char* inside = static_cast<char*>(pages) + 8;
  EXPECT_FALSE(Os::MakeCodePagesExecutable(inside, 1));
  EXPECT_FALSE(Os::FreeCodePages(inside, 1));
  EXPECT_TRUE(Os::FreeCodePages(pages, 1));
}

}  // namespace
