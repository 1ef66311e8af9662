// The character-set machine: reads any number (also none) of characters of
// its set, then goes on as the continuation. The processors frame a word
// body with a leading and a trailing one.
#pragma once

#include "morphology/MachineInterface.h"

class CCharacterSetMachine : public IMachine {
public:
  explicit CCharacterSetMachine(const Corv::CUnicodeSet& characters) : characters_(characters) {}

  void CreateInitialState(Corv::CPtr<IMachineState>& state, IMachineState* continuation) override;
  bool IsDeterministic() const override { return true; }
  // Assigns the set to the first of the three; the others stay as they are.
  void GetCharacterSets(Corv::CUnicodeSet sets[3]) const override { sets[0] = characters_; }
  const Corv::CUnicodeSet& Characters() const { return characters_; }

private:
  Corv::CUnicodeSet characters_;
};

class CCharacterSetMachineState : public IMachineState {
public:
  CCharacterSetMachineState(CCharacterSetMachine* machine, IMachineState* continuation)
      : machine_(machine), continuation_(continuation) {}

  // Keeps this state when a candidate is in the set, and steps the
  // continuation over the same candidates; both can happen at once.
  void Step(const char16_t* candidates, Corv::u32 flags, IAddMachineState* collector) const override;
  // Final without continuation, else as final as the continuation.
  bool IsFinal() const override { return !continuation_ || continuation_->IsFinal(); }
  IMachine* GetMachine() const override { return machine_; }
  // The same continuation object.
  bool IsEqual(const IMachineState* other) const override;
  // By the identity of the continuations (none first).
  int Compare(const IMachineState* other) const override;
  void Dump(Corv::CUnicodeString& out) const override;
  IMachineState* Continuation() const { return continuation_.get(); }

private:
  CCharacterSetMachine* machine_;
  Corv::CPtr<IMachineState> continuation_;
};
