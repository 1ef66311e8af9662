/*
 * Runs registered steps in priority order and undoes them in reverse. The entries themselves are
 * the links of two chains: pending, ascending by priority, and done, most recent first. Running a
 * step moves it from the front of one chain to the front of the other, so undoing restores the
 * pending order without sorting. When a step fails, the steps already run are undone and the first
 * exception is passed on, while later ones are only traced.
 */
#include "Shared/RecTools/InitializerList.h"

#include "Toolvane/SehException.h"
#include "corvel/Exception.h"
#include "os/StructuredException.h"

#include <exception>

namespace {

constexpr const char* kSource = "Shared/RecTools/InitializerList";

// The counter goes down and lists run in ascending order, so among entries without a preset
// priority the last added runs first: the first gets 0x100000, the next 0xFFFFF.
Corv::i32 priorityCounter = INITIALIZER_PRIORITY_COUNTER_START;

// Calls a step with hardware faults turned into framework exceptions.
void GuardedCall(CInitializerListEntry::Function function) {
  // A step may lack either function; its entry still moves between the chains.
  if (function == nullptr) return;
  Os::GuardedCall(Toolvane::TranslateSehException, function);
}

void TraceNested(const char* where, Corv::CException* nested) {
  Corv::Trace("CInitializerList::%s(): Nested exception: %s.\n", where,
              nested->GetErrorText().ToUtf8().c_str());
  nested->Delete();
}

} // namespace

CInitializerList ModuleInitializers;
CInitializerList SessionInitializers;

Corv::i32 NextInitializerPriority() { return priorityCounter--; }

void ResetInitializerPriorityCounter() { priorityCounter = INITIALIZER_PRIORITY_COUNTER_START; }

CInitializerListEntry::~CInitializerListEntry() {
  if (owner_ == nullptr) return;
  try {
    // Removing an entry that has already run does not call its de-initialisation step.
    owner_->Remove(this);
  } catch (Corv::CException* e) {
    // A destructor cannot pass the failure on.
    Corv::Trace("CInitializerListEntry: %s\n", e->GetErrorText().ToUtf8().c_str());
    e->Delete();
    std::terminate();
  }
}

void CInitializerList::Add(CInitializerListEntry* entry) {
  if (entry == nullptr || entry->owner_ != nullptr) CORV_INTERNAL_ERROR(kSource, 47);
  if (done_ != nullptr) CORV_INTERNAL_ERROR(kSource, 49);
  if (!entry->hasPriority_) {
    entry->priority_ = NextInitializerPriority();
    entry->hasPriority_ = true; // keeps its number if it leaves and joins again
  }
  if (pending_ == nullptr || entry->priority_ < pending_->priority_) {
    entry->next_ = pending_;
    pending_ = entry;
  } else {
    // The walk stops at the last entry whose priority is not above the new one, so a duplicate can
    // only be that entry. With 5 and 9 pending, 7 goes in after 5, while a second 9 stops at the
    // first and is refused.
    CInitializerListEntry* at = pending_;
    while (at->next_ != nullptr && at->next_->priority_ <= entry->priority_) at = at->next_;
    if (at->priority_ == entry->priority_) CORV_INTERNAL_ERROR(kSource, 63);
    entry->next_ = at->next_;
    at->next_ = entry;
  }
  entry->owner_ = this;
}

void CInitializerList::Remove(CInitializerListEntry* entry) {
  if (entry == nullptr || entry->owner_ != this) CORV_INTERNAL_ERROR(kSource, 84);
  // Unlinks the entry from one of the two chains; false when it is not there.
  auto unlink = [this, entry](CInitializerListEntry*& head) {
    if (&head != &pending_ && &head != &done_) CORV_INTERNAL_ERROR(kSource, 85);
    if (head == entry) {
      head = entry->next_;
      return true;
    }
    for (CInitializerListEntry* at = head; at != nullptr; at = at->next_) {
      if (at->next_ == entry) {
        at->next_ = entry->next_;
        return true;
      }
    }
    return false;
  };
  if (!unlink(pending_) && !unlink(done_)) CORV_INTERNAL_ERROR(kSource, 77);
  entry->next_ = nullptr;
  entry->owner_ = nullptr;
}

void CInitializerList::DoInitialization() {
  while (pending_ != nullptr) {
    CInitializerListEntry* entry = pending_;
    try {
      GuardedCall(entry->init_);
    } catch (Corv::CException* e) {
      // The failing step stays pending; the steps already run are undone.
      try {
        // If 1 and 2 ran and 3 failed, 2 and then 1 go back in front of 3, so the whole list is
        // pending again in order.
        DoDeinitialization();
      } catch (Corv::CException* nested) {
        TraceNested("DoInitialization", nested);
      }
      throw e;
    }
    pending_ = entry->next_;
    entry->next_ = done_;
    done_ = entry;
  }
}

void CInitializerList::DoDeinitialization() {
  while (done_ != nullptr) {
    // Popping onto the front of the pending chain keeps it ascending.
    CInitializerListEntry* entry = done_;
    // The entry leaves the done chain before its function is called, so a failing step is not
    // tried twice and the recursive call below goes on with the rest.
    done_ = entry->next_;
    entry->next_ = pending_;
    pending_ = entry;
    try {
      GuardedCall(entry->deinit_);
    } catch (Corv::CException* e) {
      try {
        DoDeinitialization();
      } catch (Corv::CException* nested) {
        TraceNested("DoDeinitialization", nested);
      }
      throw e;
    }
  }
}
