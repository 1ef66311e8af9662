/*
 * Checks that a switcher makes a stack manager current for its own lifetime, then restores the
 * previous manager and empties the stack. Allocations made in between go to that stack and need no
 * release of their own. Switchers nest over different stacks, while a stack already in use is
 * refused.
 */
#include "Shared/RecTools/StackManagerSwitcher.h"

#include "support/InternalErrorCheck.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(StackManagerSwitcher, ScratchWorkRunsInTheStackManagerAndIsDroppedAtTheEnd) {
  Corv::CStackManager stack(4096);
  Corv::IMemoryManager* before = Corv::CurrentManager();
  {
    CStackManagerSwitcher switcher(&stack, false);
    EXPECT_EQ(Corv::CurrentManager(), &stack);
    void* block = Corv::doAlloc(100);
    EXPECT_EQ(Corv::OwnerOf(block), &stack);
    EXPECT_GE(stack.BytesInUse(), 100u);
    {
      // Another stack manager nests inside.
      Corv::CStackManager inner(1024);
      // Declared after inner, so it is destroyed first and resets a stack that still exists.
      CStackManagerSwitcher innerSwitcher(&inner, false);
      EXPECT_EQ(Corv::CurrentManager(), &inner);
    }
    EXPECT_EQ(Corv::CurrentManager(), &stack);
  }
  EXPECT_EQ(Corv::CurrentManager(), before);
  EXPECT_EQ(stack.BytesInUse(), 0u);
  EXPECT_FALSE(stack.IsInUse());
}

TEST(StackManagerSwitcher, AStackManagerInUseIsAnInternalError) {
  Corv::CStackManager stack(4096);
  CStackManagerSwitcher first(&stack, false);
  Support::ExpectInternalError([&] { CStackManagerSwitcher second(&stack, false); },
                               "Shared/RecTools/StackManagerSwitcher", 18);
  // The refused constructor must leave the first switcher's manager current.
  EXPECT_EQ(Corv::CurrentManager(), &stack);
}

TEST(StackManagerSwitcher, DumpFlagChoosesTheReset) {
  for (bool dump : {true, false}) {
    std::vector<Corv::CString> traces;
    Corv::TraceSink previous =
        Corv::SetTraceSink([&](const Corv::CString& text) { traces.push_back(text); });
    Corv::CStackManager stack(4096);
    {
      CStackManagerSwitcher switcher(&stack, dump);
      Corv::doAlloc(64);  // left for the reset to drop
    }
    // The sink refers to the local traces, so it is taken out before they go.
    Corv::SetTraceSink(previous);
    EXPECT_EQ(stack.BytesInUse(), 0u);
    EXPECT_EQ(traces.empty(), !dump) << dump;
  }
}

}  // namespace
