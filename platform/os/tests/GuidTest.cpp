#include "os/CriticalSection.h"
#include "os/Guid.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <tuple>

namespace {

TEST(Guid, IdentifiersAreRandomVersionFourAndUnique) {
  std::set<std::tuple<std::uint32_t, std::uint16_t, std::uint16_t, std::uint64_t>> seen;
  for (int i = 0; i < 1000; ++i) {
    Os::Guid guid;
    ASSERT_EQ(Os::CreateGuid(&guid), Os::GUID_OK);
    EXPECT_EQ(guid.Data3 >> 12, 4);
    EXPECT_EQ(guid.Data4[0] >> 6, 2);
    std::uint64_t tail = 0;
    for (std::uint8_t b : guid.Data4) tail = tail << 8 | b;
    EXPECT_TRUE(seen.insert({guid.Data1, guid.Data2, guid.Data3, tail}).second);
  }
}

TEST(Guid, InjectedFailureIsAnsweredAndLeavesTheGuidAlone) {
  const std::int32_t failure = static_cast<std::int32_t>(0x8007000Eu);
  Os::Testing::SetCreateGuidFailure(failure);
  Os::Guid guid;
  EXPECT_EQ(Os::CreateGuid(&guid), failure);
  EXPECT_EQ(guid, Os::Guid{});
  Os::Testing::SetCreateGuidFailure(Os::GUID_OK);
  EXPECT_EQ(Os::CreateGuid(&guid), Os::GUID_OK);
  EXPECT_NE(guid, Os::Guid{});
  EXPECT_EQ(Os::CreateGuid(nullptr), Os::GUID_E_POINTER);
}

TEST(CriticalSection, ExcludesOtherThreadsAndCanBeEnteredAgain) {
  Os::CCriticalSection section;
  {
    Os::CCriticalSectionLock lock(section);
    Os::CCriticalSectionLock again(section);  // the owner may enter again
    bool otherEntered = true;
    std::thread([&] { otherEntered = section.TryEnter(); }).join();
    EXPECT_FALSE(otherEntered);
  }
  int counter = 0;
  auto work = [&] {
    for (int i = 0; i < 10000; ++i) {
      section.Enter();
      ++counter;
      section.Leave();
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();
  EXPECT_EQ(counter, 20000);
}

}  // namespace
