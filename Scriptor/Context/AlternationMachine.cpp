/*
 * Runs several machines side by side as one. The machine builds a composite state with one initial
 * state per member, in the order the members were added, and that state forwards steps, the final
 * test, comparison and dumping to them. After a step only what the members hand to the collector
 * goes on; the composite does not add itself.
 */
#include "Scriptor/Context/AlternationMachine.h"

namespace {
constexpr const char* kSource = "Context\\AlternationMachine";
} // namespace

void CAlternationMachine::AddMachine(IMachine* machine) {
  if (machine == nullptr) CORV_INTERNAL_ERROR(kSource, 21);
  machines_.Add(Corv::CPtr<IMachine>(machine));
}

void CAlternationMachine::CreateInitialState(Corv::CPtr<IMachineState>& state, IMachineState* continuation) {
  Corv::CPtr<CAlternationMachineState> alternation(new CAlternationMachineState(this));
  for (const Corv::CPtr<IMachine>& member : machines_) {
    Corv::CPtr<IMachineState> initial;
    // Each member gets the same continuation, so whichever alternative matches goes on to the same
    // place.
    member->CreateInitialState(initial, continuation);
    alternation->AddMemberState(initial.get());
  }
  state = Corv::CPtr<IMachineState>(alternation.get());
}

void CAlternationMachine::GetCharacterSets(Corv::CUnicodeSet sets[3]) const {
  for (int i = 0; i < 3; ++i) sets[i] = Corv::CUnicodeSet();
}

void CAlternationMachineState::AddMemberState(IMachineState* state) {
  if (state == nullptr) CORV_INTERNAL_ERROR(kSource, 63);
  members_.Add(Corv::CPtr<IMachineState>(state));
}

void CAlternationMachineState::Step(const char16_t* candidates, Corv::u32 flags, IAddMachineState* collector) const {
  for (const Corv::CPtr<IMachineState>& member : members_) member->Step(candidates, flags, collector);
}

bool CAlternationMachineState::IsFinal() const {
  for (const Corv::CPtr<IMachineState>& member : members_)
    if (member->IsFinal()) return true;
  return false;
}

int CAlternationMachineState::Compare(const IMachineState* other) const {
  // The cast is unchecked, so the caller must pass another alternation state. Members are then
  // compared by position, and the first difference decides.
  const auto& that = static_cast<const CAlternationMachineState&>(*other);
  if (that.members_.GetSize() != members_.GetSize()) CORV_INTERNAL_ERROR(kSource, 102);
  for (int i = 0; i < members_.GetSize(); ++i) {
    const int result = members_[i]->Compare(that.members_[i].get());
    if (result != 0) return result;
  }
  return 0;
}

void CAlternationMachineState::Dump(Corv::CUnicodeString& out) const {
  out += u"\tCAlternationMachine\r\n\t{\r\n";
  for (const Corv::CPtr<IMachineState>& member : members_) member->Dump(out);
  out += u"\t}\r\n";
}
