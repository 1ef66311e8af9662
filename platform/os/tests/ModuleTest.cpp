#include "os/Module.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace {

int AFunctionOfTheProgram() { return 1; }

TEST(Module, TheProgramIsFoundByItsCode) {
  Os::ModuleInstance program = Os::GetMainModuleInstance();
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(Os::GetModuleInstanceOf(reinterpret_cast<const void*>(&AFunctionOfTheProgram)),
            program);
  char exe[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  EXPECT_EQ(Os::GetModuleFilePath(program), std::string(exe, static_cast<std::size_t>(n)));
}

TEST(Module, ASharedObjectIsFoundByItsCodeWithItsAbsolutePath) {
  Os::ModuleInstance libc = Os::GetModuleInstanceOf(reinterpret_cast<const void*>(&dladdr));
  ASSERT_NE(libc, nullptr);
  EXPECT_NE(libc, Os::GetMainModuleInstance());
  std::string path = Os::GetModuleFilePath(libc);
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.front(), '/');
  EXPECT_NE(path.find("libc"), std::string::npos) << path;
}

TEST(Module, UnknownInstancesHaveNoPath) {
  EXPECT_EQ(Os::GetModuleInstanceOf(nullptr), nullptr);
  EXPECT_EQ(Os::GetModuleFilePath(nullptr), "");
  int local = 0;
  EXPECT_EQ(Os::GetModuleFilePath(&local), "");
}

}  // namespace
