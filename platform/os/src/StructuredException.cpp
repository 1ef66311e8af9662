// Hardware faults as structured exceptions: a signal handler describes the
// fault in an exception record and hands it to the active guards' filters.
// A filter that throws unwinds from the faulting instruction (the code is
// built with -fnon-call-exceptions and asynchronous unwind tables).
#include "os/StructuredException.h"

#include <cfenv>
#include <csignal>
#include <cstring>
#include <mutex>

#include <ucontext.h>

namespace Os {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);

// The actions that were installed before ours, by index into kSignals.
struct sigaction previousActions[kSignalCount];

thread_local CStructuredExceptionGuard* innermostGuard = nullptr;
thread_local int guardDepth = 0;
// Set while a filter runs: a fault inside a filter is not given to filters.
thread_local bool inFilter = false;

int SignalIndex(int sig) {
  for (int i = 0; i < kSignalCount; ++i)
    if (kSignals[i] == sig) return i;
  return -1;
}

#if defined(__x86_64__)
constexpr long kTrapPageFault = 14;
constexpr unsigned long kPageFaultWrite = 1ul << 1;
constexpr unsigned long kPageFaultInstruction = 1ul << 4;
#endif

void* FaultingInstruction(const siginfo_t* info, const ucontext_t* context) {
#if defined(__x86_64__)
  if (context) return reinterpret_cast<void*>(context->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  if (context) return reinterpret_cast<void*>(context->uc_mcontext.pc);
#endif
  return info->si_addr;
}

// Access kind of a memory fault: 0 read, 1 write, 8 execute.
std::uintptr_t AccessKind(const ucontext_t* context) {
#if defined(__x86_64__)
  if (context && context->uc_mcontext.gregs[REG_TRAPNO] == kTrapPageFault) {
    unsigned long error = static_cast<unsigned long>(context->uc_mcontext.gregs[REG_ERR]);
    if (error & kPageFaultInstruction) return ACCESS_KIND_EXECUTE;
    if (error & kPageFaultWrite) return ACCESS_KIND_WRITE;
  }
#else
  (void)context;
#endif
  return ACCESS_KIND_READ;
}

std::uint32_t FloatingPointCode(int siCode) {
  switch (siCode) {
    case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;
    case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
    case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
    case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
    case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
    case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
    case FPE_FLTINV: return EXCEPTION_FLT_INVALID_OPERATION;
    case FPE_FLTSUB: return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
    default: return EXCEPTION_FLT_INVALID_OPERATION;
  }
}

// Status of an in-page error: the object behind the page is shorter than the
// mapping (end of file), or it could not be read (device data error).
constexpr std::uintptr_t kStatusEndOfFile = 0xC0000011u;
constexpr std::uintptr_t kStatusDeviceDataError = 0xC000009Cu;

void DescribeFault(int sig, const siginfo_t* info, const ucontext_t* context,
                   ExceptionRecord& record) {
  record.ExceptionAddress = FaultingInstruction(info, context);
  std::uintptr_t dataAddress = reinterpret_cast<std::uintptr_t>(info->si_addr);
  switch (sig) {
    case SIGSEGV:
      record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
      record.NumberParameters = 2;
      record.ExceptionInformation[0] = AccessKind(context);
      record.ExceptionInformation[1] = dataAddress;
      break;
    case SIGBUS:
      if (info->si_code == BUS_ADRALN) {
        record.ExceptionCode = EXCEPTION_DATATYPE_MISALIGNMENT;
      } else {
        record.ExceptionCode = EXCEPTION_IN_PAGE_ERROR;
        record.NumberParameters = 3;
        record.ExceptionInformation[0] = AccessKind(context);
        record.ExceptionInformation[1] = dataAddress;
        record.ExceptionInformation[2] =
            info->si_code == BUS_ADRERR ? kStatusEndOfFile : kStatusDeviceDataError;
      }
      break;
    case SIGFPE:
      record.ExceptionCode = FloatingPointCode(info->si_code);
      break;
    case SIGILL:
      record.ExceptionCode = (info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG)
                                 ? EXCEPTION_PRIV_INSTRUCTION
                                 : EXCEPTION_ILLEGAL_INSTRUCTION;
      break;
    default:
      break;
  }
}

// The handler runs with a fresh floating-point state; the faulting code's
// control settings (rounding, masks) come back from the saved context, its
// status flags do not.
void RestoreFloatingPointControl(const ucontext_t* context) {
#if defined(__x86_64__)
  if (!context || !context->uc_mcontext.fpregs) return;
  unsigned int mxcsr = context->uc_mcontext.fpregs->mxcsr & ~0x3Fu;
  unsigned short controlWord = context->uc_mcontext.fpregs->cwd;
  __asm__ volatile("fnclex\n\tfldcw %0\n\tldmxcsr %1" : : "m"(controlWord), "m"(mxcsr));
#else
  (void)context;
#endif
}

// Hands the fault to whoever handled the signal before us, or lets the
// default action happen.
void PassOn(int sig, siginfo_t* info, void* context) {
  int index = SignalIndex(sig);
  const struct sigaction* previous = index >= 0 ? &previousActions[index] : nullptr;
  if (previous && (previous->sa_flags & SA_SIGINFO) && previous->sa_sigaction) {
    previous->sa_sigaction(sig, info, context);
    return;
  }
  if (previous && !(previous->sa_flags & SA_SIGINFO) && previous->sa_handler != SIG_DFL &&
      previous->sa_handler != SIG_IGN) {
    previous->sa_handler(sig);
    return;
  }
  // Default action: a fault raised by the processor happens again when the
  // instruction is retried; a signal sent by someone is raised again.
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
  if (info->si_code <= 0) raise(sig);
}

// A call into memory that cannot be executed faults on the first fetch, in a
// frame the unwinder knows nothing of. While the filters run, the fault is
// moved to the call: the return address is popped and the instruction pointer
// set inside the call instruction, so unwinding starts in the caller. The
// registers are put back when no filter throws.
class CExecuteFaultMove {
 public:
  CExecuteFaultMove(const ExceptionRecord& record, void* rawContext) {
#if defined(__x86_64__)
    context = static_cast<ucontext_t*>(rawContext);
    if (!context || record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION ||
        record.ExceptionInformation[0] != ACCESS_KIND_EXECUTE ||
        record.ExceptionInformation[1] !=
            reinterpret_cast<std::uintptr_t>(record.ExceptionAddress)) {
      context = nullptr;
      return;
    }
    greg_t* registers = context->uc_mcontext.gregs;
    savedIp = registers[REG_RIP];
    savedSp = registers[REG_RSP];
    greg_t returnAddress = *reinterpret_cast<const greg_t*>(savedSp);
    registers[REG_RSP] = savedSp + static_cast<greg_t>(sizeof(greg_t));
    registers[REG_RIP] = returnAddress - 1;
#else
    (void)record;
    (void)rawContext;
#endif
  }
  void Undo() {
#if defined(__x86_64__)
    if (!context) return;
    context->uc_mcontext.gregs[REG_RIP] = savedIp;
    context->uc_mcontext.gregs[REG_RSP] = savedSp;
#endif
  }

 private:
#if defined(__x86_64__)
  ucontext_t* context = nullptr;
  greg_t savedIp = 0;
  greg_t savedSp = 0;
#endif
};

void FaultHandler(int sig, siginfo_t* info, void* rawContext) {
  const ucontext_t* context = static_cast<const ucontext_t*>(rawContext);
  if (innermostGuard && !inFilter && info->si_code > 0) {
    ExceptionRecord record;
    DescribeFault(sig, info, context, record);
    ExceptionPointers pointers;
    pointers.Record = &record;
    pointers.Context = rawContext;
    RestoreFloatingPointControl(context);
    CExecuteFaultMove move(record, rawContext);
    for (CStructuredExceptionGuard* guard = innermostGuard; guard; guard = guard->Outer()) {
      if (!guard->Filter()) continue;
      // The flag is cleared again whether the filter returns or throws.
      struct FilterScope {
        FilterScope() { inFilter = true; }
        ~FilterScope() { inFilter = false; }
      } scope;
      guard->Filter()(&pointers);
    }
    move.Undo();
  }
  PassOn(sig, info, rawContext);
}

void InstallHandlers() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_sigaction = FaultHandler;
  // No deferral: the handler may leave by an exception, never unblocking the
  // signal again through a return.
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &previousActions[i]);
}

std::once_flag installOnce;

}  // namespace

void ClearFloatingPointStatus() noexcept { std::feclearexcept(FE_ALL_EXCEPT); }

CStructuredExceptionGuard::CStructuredExceptionGuard(ExceptionFilter filter_)
    : filter(filter_), outer(innermostGuard) {
  std::call_once(installOnce, InstallHandlers);
  innermostGuard = this;
  ++guardDepth;
}

CStructuredExceptionGuard::~CStructuredExceptionGuard() {
  innermostGuard = outer;
  --guardDepth;
}

int ActiveGuardDepth() noexcept { return guardDepth; }

}  // namespace Os
