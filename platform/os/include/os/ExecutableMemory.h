// Pages for generated code. Pages are never writable and executable at once:
// they are made writable, filled, then switched to read and execute.
#pragma once

#include <cstddef>

namespace Os {

// The size of a page; allocations are whole pages.
std::size_t PageSize();

// size bytes (rounded up to whole pages) of readable, writable memory;
// null when the memory cannot be had or size is 0.
void* AllocCodePages(std::size_t size);
// Switches pages given by AllocCodePages to read and execute, after the
// instruction cache has been brought up to date; false on failure.
bool MakeCodePagesExecutable(void* pages, std::size_t size);
// Switches pages back to read and write (no longer executable) for more code.
bool MakeCodePagesWritable(void* pages, std::size_t size);
// Gives pages back; false when they were not given by AllocCodePages.
bool FreeCodePages(void* pages, std::size_t size);

// Brings the instruction cache up to date after code was written.
void FlushInstructionCache(void* code, std::size_t size);

}  // namespace Os
