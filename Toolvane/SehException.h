// Hardware (structured) exceptions as framework exceptions.
#pragma once

#include "corvel/Corvel.h"
#include "os/StructuredException.h"

namespace Toolvane {

// A hardware fault, thrown as a pointer like every framework exception.
class CSehException : public Corv::CException, public Corv::CAllocatedOn<Corv::RuntimeHeap> {
 public:
  using Corv::CAllocatedOn<Corv::RuntimeHeap>::operator new;
  using Corv::CAllocatedOn<Corv::RuntimeHeap>::operator delete;

  // Copies the whole record; the chained record is not kept.
  explicit CSehException(const Os::ExceptionRecord& record);
  ~CSehException() override;

  Corv::CUnicodeString GetErrorText() const override;
  const Os::ExceptionRecord& Record() const { return record; }

 private:
  Os::ExceptionRecord record;
};

// The filter of a guarded call: throws a new CSehException for faults (codes
// 0xC0000000 and above, and 0x80000002); answers EXCEPTION_CONTINUE_SEARCH for
// everything else.
int TranslateSehException(Os::ExceptionPointers* pointers);

// The texts of the messages, added to and removed from the framework's
// message resources at load and unload.
void RegisterSehException();
void UnregisterSehException();

}  // namespace Toolvane
