// Executable memory for generated compare and distance code.
//
// Blocks of whole pages form a ring; each block is carved into 16-byte
// aligned chunks, each behind a 16-byte header that names its block. A block
// is never given back chunk by chunk: an allocation that meets a block whose
// chunks have all been released empties it and starts again at its front.
// Every block is one memory object seen through two addresses, one to write
// code and one to run it; no address is ever writable and executable.
// Allocation takes the allocator's lock; release takes none.
#pragma once

#include "corvel/Setup.h"
#include "corvel/Types.h"

// "Scriptor" "JitCodeEnabled": generate compare and distance code; when false
// every classifier uses its interpreter.
extern const Corv::CCacheSetup<bool> JitCodeEnabled;

// Whether generated code can run here (x86-64); elsewhere every classifier
// interprets.
constexpr bool CanGenerateJitCode() {
#if defined(__x86_64__)
  return true;
#else
  return false;
#endif
}

// A chunk: byte i of Write is byte i of Run.
struct CJitCode {
  Corv::u8* Write = nullptr;
  const Corv::u8* Run = nullptr;
};

// size bytes of code memory aligned to 16. A negative size is an internal
// error ("RecTools\JitCodeMemoryManager" line 41); when no block can be had,
// the framework's memory exception (the ring is left as it was).
CJitCode AllocJitCode(Corv::i32 size);
// Gives back the chunk whose run address AllocJitCode returned; null is
// ignored. Safe from any thread, without the lock.
void ReleaseJitCode(const void* run);

// The load step: makes the lock before any caller can need it. The unload
// step frees every block of the ring; no chunk may be in use then.
void RegisterJitCodeMemory();
void FreeAllJitCodeMemory();
