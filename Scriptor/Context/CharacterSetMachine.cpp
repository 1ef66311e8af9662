/*
 * Lets a run of characters from a set come before another machine without fixing its length: each
 * step can keep the run going, hand the same candidates to the continuation, or do both, and the
 * collector gathers every outcome.
 */
#include "Scriptor/Context/CharacterSetMachine.h"

#include "glyphbase/Glyphbase.h"

void CCharacterSetMachine::CreateInitialState(Corv::CPtr<IMachineState>& state, IMachineState* continuation) {
  state = Corv::CPtr<IMachineState>(new CCharacterSetMachineState(this, continuation));
}

void CCharacterSetMachineState::Step(const char16_t* candidates, Corv::u32, IAddMachineState* collector) const {
  const Corv::CUnicodeSet& characters = machine_->Characters();
  for (const char16_t* c = candidates; *c != 0; ++c) {
    if (characters.Has(*c)) {
      // The state has no counter, so one match is enough and further candidates need no look.
      collector->AddState(const_cast<CCharacterSetMachineState*>(this));
      break;
    }
  }
  if (continuation_) continuation_->Step(candidates, 0, collector);
}

bool CCharacterSetMachineState::IsEqual(const IMachineState* other) const {
  // The cast is unchecked and the machine is not compared, so this is meaningful only between
  // states of one machine.
  return static_cast<const CCharacterSetMachineState*>(other)->continuation_.get() == continuation_.get();
}

int CCharacterSetMachineState::Compare(const IMachineState* other) const {
  return Morphology::CompareIdentity(continuation_.get(),
                                     static_cast<const CCharacterSetMachineState*>(other)->continuation_.get());
}

void CCharacterSetMachineState::Dump(Corv::CUnicodeString& out) const {
  out += u"\tCCharacterSetMachine\r\n";
  const Corv::CUnicodeSet& characters = machine_->Characters();
  if (characters.IsEmpty()) return;
  out += u"\t\tcharacters: ";
  out += Unicode::NamesUnicodeStr(characters);
  out += u"\r\n";
}
