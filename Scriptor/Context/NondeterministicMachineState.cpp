/*
 * Runs a nondeterministic automaton by holding the set of states it may be in and replacing that
 * set at each step. Successors arrive through AddState, then Normalize groups them by machine and
 * drops duplicates, which keeps the set from growing with repeated paths. Sets live in a shared
 * block allocator whose lifetime follows a count of open sessions, so they must be released before
 * the last session ends.
 */
#include "Scriptor/Context/NondeterministicMachineState.h"

#include "Shared/RecTools/InitializerList.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "Context\\NondeterministicMachineState";

// Pages of 64 KiB: each block carries its owner's header, each page a link.
constexpr std::size_t kPage = 65536;
// Header plus object, rounded up to a multiple of 16: an object of 24 bytes would give 55 / 16 *
// 16 = 48, and a page would then hold 65504 / 48 = 1364 blocks.
constexpr std::size_t kSlot = (16 + sizeof(CNondeterministicMachineState) + 15) / 16 * 16;
Corv::CBlockManager g_allocator(sizeof(CNondeterministicMachineState), (kPage - 32) / kSlot);
int g_sessions = 0;

CInitializerListEntry g_entry(PRIORITY_MORPHOLOGY_DICTIONARY, BeginMachineStateSession, EndMachineStateSession);

int CompareMachinesOf(const Corv::CPtr<IMachineState>& a, const Corv::CPtr<IMachineState>& b) {
  return Morphology::CompareIdentity(a->GetMachine(), b->GetMachine());
}

} // namespace

void* CNondeterministicMachineState::operator new(std::size_t size) { return g_allocator.Alloc(size); }

void CNondeterministicMachineState::operator delete(void* block) noexcept { g_allocator.Free(block); }

void CNondeterministicMachineState::AddState(IMachineState* state) { members_.Add(Corv::CPtr<IMachineState>(state)); }

Corv::CPtr<CNondeterministicMachineState>
CNondeterministicMachineState::NondeterministicStep(const CNondeterministicMachineState& from,
                                                   const char16_t* candidates) {
  Corv::CPtr<CNondeterministicMachineState> next(new CNondeterministicMachineState);
  // The new set is itself the sink: each member hands its successors to next through AddState.
  for (const Corv::CPtr<IMachineState>& member : from.members_) member->Step(candidates, 0, next.get());
  next->Normalize();
  // Counted after Normalize, so duplicates don't use up the limit: 70 successors with 10 repeats
  // leave 60 and pass.
  const int count = next->GetCount();
  if (count < 1 || count > MAX_NONDETERMINISTIC_STATES) return nullptr;
  return next;
}

void CNondeterministicMachineState::AddStates(CNondeterministicMachineState* other) {
  if (other == nullptr) CORV_INTERNAL_ERROR(kSource, 174);
  for (Corv::CPtr<IMachineState>& member : other->members_) members_.Add(std::move(member));
  other->members_.RemoveAll();
  Normalize();
}

void CNondeterministicMachineState::Normalize() {
  if (members_.IsEmpty()) return;
  // A stable sort keeps the members of one machine in the order they came.
  std::stable_sort(members_.begin(), members_.end(),
                   [](const auto& a, const auto& b) { return CompareMachinesOf(a, b) < 0; });
  // Groups are handled from the back, so removals never shift a group still to come. With machines
  // A A B B B the ranges are [2, 5), then [0, 2).
  int end = members_.GetSize();
  while (end > 0) {
    int first = end - 1;
    while (first > 0 && CompareMachinesOf(members_[first - 1], members_[end - 1]) == 0) --first;
    RemoveDuplicates(first, end);
    end = first;
  }
}

void CNondeterministicMachineState::RemoveDuplicates(int first, int end) {
  // Each state removes its later equals, so the earliest stays. For x y x, i = 1 finds nothing,
  // then i = 0 removes index 2 and leaves x y. Walking j downwards means that elements shifted by
  // a removal have already been compared with i.
  for (int i = end - 2; i >= first; --i) {
    for (int j = end - 1; j > i; --j) {
      if (members_[i]->IsEqual(members_[j].get())) {
        members_.RemoveAt(j);
        --end;
      }
    }
  }
}

bool CNondeterministicMachineState::IsFinal() const {
  for (const Corv::CPtr<IMachineState>& member : members_)
    if (member->IsFinal()) return true;
  return false;
}

void CNondeterministicMachineState::SortByMachineAndState() {
  // Normalize only groups by machine; here states within a machine are ordered too, so that two
  // sets holding the same states in different orders line up index by index.
  std::stable_sort(members_.begin(), members_.end(), [](const auto& a, const auto& b) {
    const int machines = CompareMachinesOf(a, b);
    return machines != 0 ? machines < 0 : a->Compare(b.get()) < 0;
  });
}

int CNondeterministicMachineState::Compare(CNondeterministicMachineState& other) {
  // Different sizes settle it without sorting: 2 members against 5 gives -3.
  if (GetCount() != other.GetCount()) return GetCount() - other.GetCount();
  SortByMachineAndState();
  other.SortByMachineAndState();
  for (int i = 0; i < GetCount(); ++i) {
    const int machines = CompareMachinesOf(members_[i], other.members_[i]);
    if (machines != 0) return machines;
    const int states = members_[i]->Compare(other.members_[i].get());
    if (states != 0) return states;
  }
  return 0;
}

void RegisterMachineStateAllocator() {
  // An entry that already has an owner is in a list, so a repeated call does nothing.
  if (g_entry.Owner() == nullptr) SessionInitializers.Add(&g_entry);
}

void UnregisterMachineStateAllocator() {
  if (g_entry.Owner() != nullptr) g_entry.Owner()->Remove(&g_entry);
}

void BeginMachineStateSession() { ++g_sessions; }

void EndMachineStateSession() {
  if (g_sessions == 0) CORV_INTERNAL_ERROR(kSource, __LINE__);
  // Sessions may overlap; only the end that brings the count to zero goes on to the reset.
  if (--g_sessions > 0) return;
  if (g_allocator.BlocksInUse() != 0) CORV_INTERNAL_ERROR(kSource, __LINE__);
  g_allocator.Reset();
}

std::size_t MachineStateBlocksInUse() { return g_allocator.BlocksInUse(); }
