// Structured exceptions: hardware faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL)
// raised inside a guarded call are described by an exception record and
// handed to the guard's filter, which turns them into a thrown C++ exception.
//
//   Os::GuardedCall(TranslateSehException, [&] { step(); });
//
// or, for a whole scope,
//
//   Os::CStructuredExceptionGuard guard(TranslateSehException);
//
// The filter runs inside the signal handler, on the faulting thread. It either
// throws (the exception then unwinds from the faulting instruction, running
// the destructors of every frame in between) or returns
// EXCEPTION_CONTINUE_SEARCH, and the next outer guard's filter is asked. When
// no filter throws, or the fault happens outside any guard, the fault goes to
// the handler that was installed before ours, or takes the default action, so
// real crashes still crash.
//
// Code that may fault inside a guard must be built with -fnon-call-exceptions
// (the project's options do that).
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace Os {

// Exception codes, as the records carry them.
inline constexpr std::uint32_t EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002u;
inline constexpr std::uint32_t EXCEPTION_BREAKPOINT = 0x80000003u;
inline constexpr std::uint32_t EXCEPTION_ACCESS_VIOLATION = 0xC0000005u;
inline constexpr std::uint32_t EXCEPTION_IN_PAGE_ERROR = 0xC0000006u;
inline constexpr std::uint32_t EXCEPTION_INVALID_HANDLE = 0xC0000008u;
inline constexpr std::uint32_t EXCEPTION_NO_MEMORY = 0xC0000017u;
inline constexpr std::uint32_t EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001Du;
inline constexpr std::uint32_t EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008Cu;
inline constexpr std::uint32_t EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008Du;
inline constexpr std::uint32_t EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008Eu;
inline constexpr std::uint32_t EXCEPTION_FLT_INEXACT_RESULT = 0xC000008Fu;
inline constexpr std::uint32_t EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090u;
inline constexpr std::uint32_t EXCEPTION_FLT_OVERFLOW = 0xC0000091u;
inline constexpr std::uint32_t EXCEPTION_FLT_STACK_CHECK = 0xC0000092u;
inline constexpr std::uint32_t EXCEPTION_FLT_UNDERFLOW = 0xC0000093u;
inline constexpr std::uint32_t EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094u;
inline constexpr std::uint32_t EXCEPTION_INT_OVERFLOW = 0xC0000095u;
inline constexpr std::uint32_t EXCEPTION_PRIV_INSTRUCTION = 0xC0000096u;
inline constexpr std::uint32_t EXCEPTION_STACK_OVERFLOW = 0xC00000FDu;
inline constexpr std::uint32_t EXCEPTION_FLOAT_MULTIPLE_TRAPS = 0xC00002B5u;
inline constexpr std::uint32_t EXCEPTION_CPP_LANGUAGE = 0xE06D7363u;

// Access kinds, parameter 0 of an access violation or in-page error.
inline constexpr std::uintptr_t ACCESS_KIND_READ = 0;
inline constexpr std::uintptr_t ACCESS_KIND_WRITE = 1;
inline constexpr std::uintptr_t ACCESS_KIND_EXECUTE = 8;

// Filter results.
inline constexpr int EXCEPTION_CONTINUE_SEARCH = 0;

inline constexpr unsigned EXCEPTION_MAXIMUM_PARAMETERS = 15;

// The record of one fault. An access violation has two parameters (access
// kind, data address); an in-page error three (access kind, data address,
// status).
struct ExceptionRecord {
  std::uint32_t ExceptionCode = 0;
  std::uint32_t ExceptionFlags = 0;
  ExceptionRecord* ChainedRecord = nullptr;
  void* ExceptionAddress = nullptr;            // the faulting instruction
  std::uint32_t NumberParameters = 0;
  std::uintptr_t ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS] = {};
};

struct ExceptionPointers {
  ExceptionRecord* Record = nullptr;
  void* Context = nullptr;  // the signal's ucontext_t
};

// A filter either throws or returns EXCEPTION_CONTINUE_SEARCH.
using ExceptionFilter = int (*)(ExceptionPointers*);

// Clears the floating-point status flags (for filters that translate).
void ClearFloatingPointStatus() noexcept;

// Scope object: while it lives, hardware faults of this thread go to its
// filter. Guards nest; the innermost is asked first.
class CStructuredExceptionGuard {
 public:
  explicit CStructuredExceptionGuard(ExceptionFilter filter);
  ~CStructuredExceptionGuard();
  CStructuredExceptionGuard(const CStructuredExceptionGuard&) = delete;
  CStructuredExceptionGuard& operator=(const CStructuredExceptionGuard&) = delete;

  ExceptionFilter Filter() const { return filter; }
  CStructuredExceptionGuard* Outer() const { return outer; }

 private:
  ExceptionFilter filter;
  CStructuredExceptionGuard* outer;
};

// Number of guards active on the calling thread.
int ActiveGuardDepth() noexcept;

// Calls f() with hardware faults translated by filter; returns what f returns.
template <class F>
decltype(auto) GuardedCall(ExceptionFilter filter, F&& f) {
  CStructuredExceptionGuard guard(filter);
  return std::forward<F>(f)();
}

}  // namespace Os
