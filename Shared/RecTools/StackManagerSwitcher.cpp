/*
 * Brackets a burst of scratch allocation between construction and destruction, and refuses a stack
 * manager that is null or already in use.
 */
#include "Shared/RecTools/StackManagerSwitcher.h"

#include <new>

CStackManagerSwitcher::CStackManagerSwitcher(Corv::CStackManager* stackManager_, bool dump_)
    : stackManager(stackManager_), switcher(nullptr), dump(dump_) {
  if (!stackManager || stackManager->IsInUse())
    CORV_INTERNAL_ERROR("Shared/RecTools/StackManagerSwitcher", 18);
  // The switcher itself comes from the caller's manager, before the switch.
  void* memory = Corv::doAlloc(sizeof(Corv::CMemoryManagerSwitcher));
  switcher = new (memory) Corv::CMemoryManagerSwitcher(stackManager);
}

CStackManagerSwitcher::~CStackManagerSwitcher() {
  // Undo the switch before the reset, which would otherwise empty the manager that is still
  // current.
  switcher->~CMemoryManagerSwitcher();
  Corv::doFree(switcher);
  if (dump)
    stackManager->Reset();
  else
    stackManager->ResetWithoutDump();
}
