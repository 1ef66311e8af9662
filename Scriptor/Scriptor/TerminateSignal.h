// The host's stop request: thrown from the progress report, caught only by
// the page loop.
#pragma once

#include "corvel/Exception.h"
#include "corvel/Memory.h"

class CTerminateSignal : public Corv::CException, public Corv::CAllocatedOn<Corv::RuntimeHeap> {
public:
  ~CTerminateSignal() override;
  // Never asked: the page loop deletes the signal without reporting it.
  Corv::CUnicodeString GetErrorText() const override;

  using Corv::CAllocatedOn<Corv::RuntimeHeap>::operator new;
  using Corv::CAllocatedOn<Corv::RuntimeHeap>::operator delete;
};
