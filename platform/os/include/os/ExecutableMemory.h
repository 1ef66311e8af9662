// Pages for generated code. Each allocation is one memory object mapped
// twice: a read-write view through which code is written and a read-execute
// view from which it runs. No address is ever writable and executable, and
// writing more code needs no change of protection.
#pragma once

#include <cstddef>

namespace Os {

// The size of a page; allocations are whole pages.
std::size_t PageSize();

// The two views of one allocation; byte i of Write is byte i of Run.
struct CCodePages {
  void* Write = nullptr;
  const void* Run = nullptr;
  std::size_t Size = 0;  // whole pages
};

// size bytes, rounded up to whole pages, of zeroed code memory; false (and
// pages left empty) when the memory cannot be had or size is 0.
bool AllocCodePages(std::size_t size, CCodePages& pages);
// Unmaps both views; false when pages were not given by AllocCodePages.
bool FreeCodePages(CCodePages& pages);

// Brings the instruction cache up to date after code was written through the
// write view; code is the run address.
void FlushInstructionCache(const void* code, std::size_t size);

}  // namespace Os
