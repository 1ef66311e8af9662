// Makes a stack manager current for a burst of scratch work and drops all it
// gave when the burst ends.
#pragma once

#include "corvel/Corvel.h"

class CStackManagerSwitcher {
 public:
  // The stack manager must not be in use already (internal error).
  CStackManagerSwitcher(Corv::CStackManager* stackManager, bool dump);
  // The previous manager becomes current again, then the stack manager is
  // reset (with a trace of what is still in use when dump is set).
  ~CStackManagerSwitcher();
  CStackManagerSwitcher(const CStackManagerSwitcher&) = delete;
  CStackManagerSwitcher& operator=(const CStackManagerSwitcher&) = delete;

 private:
  Corv::CStackManager* stackManager;
  Corv::CMemoryManagerSwitcher* switcher;
  bool dump;
};
