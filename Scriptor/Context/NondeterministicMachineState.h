// A set of machine states that step together: after every step its members
// are sorted by machine, hold no two equal states of one machine, and number
// from 1 to 64. Sets made by a step come from a process-wide block allocator
// that a session-list entry empties when the last session ends.
#pragma once

#include "morphology/MachineInterface.h"

#include "corvel/Containers.h"

#include <cstddef>

class CNondeterministicMachineState : public IAddMachineState {
public:
  static constexpr int MAX_NONDETERMINISTIC_STATES = 64;

  CNondeterministicMachineState() = default;
  CNondeterministicMachineState(const CNondeterministicMachineState&) = delete;
  CNondeterministicMachineState& operator=(const CNondeterministicMachineState&) = delete;

  // Appends and references a state (no sorting, no check).
  void AddState(IMachineState* state) override;

  // The successors of every member over one position, normalised; null when
  // there are none or more than 64 (the path cannot go on).
  static Corv::CPtr<CNondeterministicMachineState> NondeterministicStep(const CNondeterministicMachineState& from,
                                                                      const char16_t* candidates);
  // Moves every member of other here (other is emptied), then normalises;
  // null is an internal error (line 174).
  void AddStates(CNondeterministicMachineState* other);
  // Sorts by machine identity and removes equal states within each machine;
  // the first of a group of equal states survives.
  void Normalize();
  bool IsFinal() const;
  // Member count difference, else the first difference of the members
  // sorted by machine and state (both sets stay sorted that way).
  int Compare(CNondeterministicMachineState& other);

  int GetCount() const { return members_.GetSize(); }
  IMachineState* GetState(int i) const { return members_[i].get(); }

  // Instances made by new come from the block allocator.
  static void* operator new(std::size_t size);
  static void operator delete(void* block) noexcept;

private:
  void SortByMachineAndState();
  void RemoveDuplicates(int first, int end);

  Corv::CArray<Corv::CPtr<IMachineState>> members_;
};

// The session-list entry of the allocator ("morphology dictionary
// descriptions"): each session start counts one use, and the end of the last
// session resets the allocator. A set still alive then would dangle, so that
// reset is an internal error.
void RegisterMachineStateAllocator();
void UnregisterMachineStateAllocator();
void BeginMachineStateSession();
void EndMachineStateSession();
// Blocks of the allocator in use.
std::size_t MachineStateBlocksInUse();
