#include "os/ExecutableMemory.h"
#include "os/StructuredException.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace {

// What the test filter throws: a copy of the record.
struct Fault {
  Os::ExceptionRecord record;
};

int ThrowingFilter(Os::ExceptionPointers* pointers) { throw Fault{*pointers->Record}; }
int PassingFilter(Os::ExceptionPointers*) { return Os::EXCEPTION_CONTINUE_SEARCH; }

// The faults are real: the sanitizers must not turn them into reports first.
#define NO_SANITIZE __attribute__((noinline, no_sanitize("address", "undefined")))

NO_SANITIZE int ReadAt(int* address) {
  int* volatile p = address;
  return *static_cast<volatile int*>(p);
}
NO_SANITIZE void WriteAt(int* address) {
  int* volatile p = address;
  *static_cast<volatile int*>(p) = 1;
}
NO_SANITIZE int Divide(int a, int b) {
  volatile int x = a, y = b;
  volatile int quotient = x / y;
  return quotient;
}

Fault Catch(void (*body)()) {
  try {
    Os::GuardedCall(ThrowingFilter, body);
  } catch (const Fault& fault) {
    return fault;
  }
  ADD_FAILURE() << "no fault arrived";
  return {};
}

TEST(StructuredException, NullReadIsAnAccessViolation) {
  Fault fault = Catch([] { ReadAt(nullptr); });
  EXPECT_EQ(fault.record.ExceptionCode, Os::EXCEPTION_ACCESS_VIOLATION);
  ASSERT_EQ(fault.record.NumberParameters, 2u);
  EXPECT_EQ(fault.record.ExceptionInformation[0], Os::ACCESS_KIND_READ);
  EXPECT_EQ(fault.record.ExceptionInformation[1], 0u);
  EXPECT_NE(fault.record.ExceptionAddress, nullptr);
  EXPECT_EQ(fault.record.ChainedRecord, nullptr);
  EXPECT_EQ(Os::ActiveGuardDepth(), 0);
}

TEST(StructuredException, WriteFaultGivesAddressAndWriteKind) {
  Fault fault = Catch([] { WriteAt(reinterpret_cast<int*>(16)); });
  EXPECT_EQ(fault.record.ExceptionCode, Os::EXCEPTION_ACCESS_VIOLATION);
  EXPECT_EQ(fault.record.ExceptionInformation[0], Os::ACCESS_KIND_WRITE);
  EXPECT_EQ(fault.record.ExceptionInformation[1], 16u);
}

TEST(StructuredException, CallIntoWritablePagesIsAnExecuteFault) {
  static Os::CCodePages pages;
  ASSERT_TRUE(Os::AllocCodePages(1, pages));
  std::memset(pages.Write, 0xC3, 16);  // ret, but the write view is not executable
  Fault fault = Catch([] { reinterpret_cast<void (*)()>(pages.Write)(); });
  EXPECT_EQ(fault.record.ExceptionCode, Os::EXCEPTION_ACCESS_VIOLATION);
  EXPECT_EQ(fault.record.ExceptionInformation[0], Os::ACCESS_KIND_EXECUTE);
  EXPECT_EQ(fault.record.ExceptionInformation[1], reinterpret_cast<std::uintptr_t>(pages.Write));
  EXPECT_TRUE(Os::FreeCodePages(pages));
}

TEST(StructuredException, IntegerDivisionByZero) {
  Fault fault = Catch([] { Divide(7, 0); });
  EXPECT_EQ(fault.record.ExceptionCode, Os::EXCEPTION_INT_DIVIDE_BY_ZERO);
  EXPECT_EQ(fault.record.NumberParameters, 0u);
}

NO_SANITIZE void IllegalInstruction() { __asm__ volatile("ud2"); }

TEST(StructuredException, IllegalInstructionAndBusErrorHaveTheirCodes) {
  Fault illegal = Catch(IllegalInstruction);
  EXPECT_EQ(illegal.record.ExceptionCode, Os::EXCEPTION_ILLEGAL_INSTRUCTION);

  // A mapping of an empty file: its first page has nothing behind it.
  static int* mapped;
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  void* p = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fileno(file), 0);
  ASSERT_NE(p, MAP_FAILED);
  mapped = static_cast<int*>(p);
  Fault bus = Catch([] { ReadAt(mapped + 2); });
  munmap(p, 4096);
  std::fclose(file);
  EXPECT_EQ(bus.record.ExceptionCode, Os::EXCEPTION_IN_PAGE_ERROR);
  ASSERT_EQ(bus.record.NumberParameters, 3u);
  EXPECT_EQ(bus.record.ExceptionInformation[0], Os::ACCESS_KIND_READ);
  EXPECT_EQ(bus.record.ExceptionInformation[1], reinterpret_cast<std::uintptr_t>(mapped + 2));
  EXPECT_EQ(bus.record.ExceptionInformation[2], 0xC0000011u);
}

TEST(StructuredException, FloatingPointTrapKeepsControlAndClearsStatus) {
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_DIVBYZERO);
  Fault fault = Catch([] {
    volatile double zero = 0.0;
    volatile double r = 1.0 / zero;
    (void)r;
  });
  int enabled = fegetexcept();
  Os::ClearFloatingPointStatus();
  int status = fetestexcept(FE_ALL_EXCEPT);
  fedisableexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(fault.record.ExceptionCode, Os::EXCEPTION_FLT_DIVIDE_BY_ZERO);
  EXPECT_TRUE(enabled & FE_DIVBYZERO);
  EXPECT_EQ(status, 0);
}

struct Flag {
  bool* set;
  ~Flag() { *set = true; }
};

// The fault is in this very frame: its own cleanups must run.
NO_SANITIZE int FaultWithLocal(bool* destroyed, int* address) {
  int* volatile p = address;
  Flag flag{destroyed};
  return *static_cast<volatile int*>(p);
}

TEST(StructuredException, LocalsAreDestroyedAndFaultsCanRepeat) {
  for (int round = 0; round < 3; ++round) {
    bool inner = false, outer = false;
    try {
      Os::GuardedCall(ThrowingFilter, [&] {
        Flag flag{&outer};
        return FaultWithLocal(&inner, nullptr);
      });
      ADD_FAILURE() << "no fault arrived";
    } catch (const Fault& fault) {
      EXPECT_EQ(fault.record.ExceptionCode, Os::EXCEPTION_ACCESS_VIOLATION);
    }
    EXPECT_TRUE(inner) << round;
    EXPECT_TRUE(outer) << round;
  }
  EXPECT_EQ(Os::ActiveGuardDepth(), 0);
}

TEST(StructuredException, GuardedCallPassesTheResultOn) {
  EXPECT_EQ(Os::GuardedCall(ThrowingFilter, [] { return 42; }), 42);
}

TEST(StructuredException, InnerFilterCanLetTheOuterOneTranslate) {
  Os::CStructuredExceptionGuard outer(ThrowingFilter);
  try {
    Os::GuardedCall(PassingFilter, [] {
      EXPECT_EQ(Os::ActiveGuardDepth(), 2);
      Divide(1, 0);
    });
    ADD_FAILURE() << "no fault arrived";
  } catch (const Fault& fault) {
    EXPECT_EQ(fault.record.ExceptionCode, Os::EXCEPTION_INT_DIVIDE_BY_ZERO);
  }
  EXPECT_EQ(Os::ActiveGuardDepth(), 1);
}

using StructuredExceptionDeathTest = ::testing::Test;

TEST_F(StructuredExceptionDeathTest, FaultsNotTranslatedStillCrash) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Install the handlers first, so the crash goes through them.
  Os::GuardedCall(ThrowingFilter, [] {});
  EXPECT_EXIT(ReadAt(nullptr), ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EXIT(Os::GuardedCall(PassingFilter, [] { ReadAt(nullptr); }),
              ::testing::KilledBySignal(SIGSEGV), "");
  EXPECT_EXIT(Divide(1, 0), ::testing::KilledBySignal(SIGFPE), "");
}

[[noreturn]] void ExitHandler(int, siginfo_t*, void*) { _exit(42); }

// Whoever handled the signals before us still gets the faults that are not
// translated (another copy of this layer in another module, a host's crash
// reporter).
TEST_F(StructuredExceptionDeathTest, UntranslatedFaultsGoToThePreviousHandler) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_sigaction = ExitHandler;
        action.sa_flags = SA_SIGINFO;
        sigaction(SIGSEGV, &action, nullptr);
        Os::GuardedCall(ThrowingFilter, [] {});  // installs ours over it
        struct sigaction current;
        sigaction(SIGSEGV, nullptr, &current);
        if (current.sa_sigaction == ExitHandler) _exit(1);
        ReadAt(nullptr);
      },
      ::testing::ExitedWithCode(42), "");
}

}  // namespace
