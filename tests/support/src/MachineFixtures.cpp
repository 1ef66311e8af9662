/*
 * Implements a machine that accepts one fixed word, one character per step, and helpers that run a
 * machine over a series of positions. A state is a position in the word plus an optional
 * continuation, which takes over the stepping once the word is complete. StepAll drives a whole
 * set of such states, feeding it one candidate string per position.
 */
#include "support/MachineFixtures.h"

namespace Support {

void CTestWordMachine::CreateInitialState(Corv::CPtr<IMachineState>& state, IMachineState* continuation) {
  state = Corv::CPtr<IMachineState>(new CTestWordMachineState(this, 0, continuation));
}

void CTestWordMachineState::Step(const char16_t* candidates, Corv::u32, IAddMachineState* collector) const {
  if (Complete()) {
    // A complete word uses up no candidate: the same string goes on to the continuation, which
    // adds its own successors. Without a continuation nothing is added and this path ends.
    if (continuation_) continuation_->Step(candidates, 0, collector);
    return;
  }
  const char16_t wanted = machine_->Word()[static_cast<std::size_t>(position_)];
  // The candidates end with a zero character, and the first match ends the search, so a repeated
  // candidate adds one state. For the word "ab" at position 0, "xaa" adds a single state at
  // position 1.
  for (const char16_t* c = candidates; *c != 0; ++c) {
    if (*c != wanted) continue;
    Corv::CPtr<IMachineState> next(new CTestWordMachineState(machine_, position_ + 1, continuation_.get()));
    // A complete word without continuation reads nothing more; with one, the
    // state stands for the continuation's own states as well.
    collector->AddState(next.get());
    return;
  }
}

bool CTestWordMachineState::IsFinal() const { return Complete() && (!continuation_ || continuation_->IsFinal()); }

// Continuations are compared by identity, not by content. The cast requires the other state to be
// of this class.
bool CTestWordMachineState::IsEqual(const IMachineState* other) const {
  const auto& that = static_cast<const CTestWordMachineState&>(*other);
  return that.position_ == position_ && that.continuation_.get() == continuation_.get();
}

int CTestWordMachineState::Compare(const IMachineState* other) const {
  const auto& that = static_cast<const CTestWordMachineState&>(*other);
  if (position_ != that.position_) return position_ < that.position_ ? -1 : 1;
  return Morphology::CompareIdentity(continuation_.get(), that.continuation_.get());
}

void CTestWordMachineState::Dump(Corv::CUnicodeString& out) const {
  out += u"\tCTestWordMachine ";
  out += Corv::CUnicodeString::FromAscii(std::to_string(position_));
  out += u"\r\n";
}

Corv::CPtr<IMachineState> InitialState(IMachine& machine, IMachineState* continuation) {
  Corv::CPtr<IMachineState> state;
  machine.CreateInitialState(state, continuation);
  return state;
}

// Returns null as soon as no state survives a position. With no positions the set holds just the
// start state.
Corv::CPtr<CNondeterministicMachineState> StepAll(IMachineState* start, const std::vector<std::u16string>& positions) {
  Corv::CPtr<CNondeterministicMachineState> set(new CNondeterministicMachineState);
  set->AddState(start);
  for (const std::u16string& candidates : positions) {
    set = CNondeterministicMachineState::NondeterministicStep(*set, candidates.c_str());
    if (!set) return nullptr;
  }
  return set;
}

} // namespace Support
