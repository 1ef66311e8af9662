// A machine for tests of the machine sets: it reads exactly one word, one
// character per position, and steps its continuation where the word ends.
// Also the two helpers every machine test steps with.
#pragma once

#include "Scriptor/Context/NondeterministicMachineState.h"
#include "morphology/MachineInterface.h"

#include <string>
#include <vector>

namespace Support {

class CTestWordMachine : public IMachine {
public:
  explicit CTestWordMachine(std::u16string word) : word_(std::move(word)) {}
  void CreateInitialState(Corv::CPtr<IMachineState>& state, IMachineState* continuation) override;
  bool IsDeterministic() const override { return true; }
  void GetCharacterSets(Corv::CUnicodeSet sets[3]) const override { sets[0] = Corv::CUnicodeSet(word_); }
  const std::u16string& Word() const { return word_; }

private:
  std::u16string word_;
};

// The state after the first Position() characters of the word.
class CTestWordMachineState : public IMachineState {
public:
  CTestWordMachineState(CTestWordMachine* machine, int position, IMachineState* continuation)
      : machine_(machine), position_(position), continuation_(continuation) {}
  void Step(const char16_t* candidates, Corv::u32 flags, IAddMachineState* collector) const override;
  bool IsFinal() const override;
  IMachine* GetMachine() const override { return machine_; }
  bool IsEqual(const IMachineState* other) const override;
  int Compare(const IMachineState* other) const override;
  void Dump(Corv::CUnicodeString& out) const override;
  int Position() const { return position_; }

private:
  bool Complete() const { return position_ == static_cast<int>(machine_->Word().size()); }

  CTestWordMachine* machine_;
  int position_;
  Corv::CPtr<IMachineState> continuation_;
};

// The machine's initial state with a continuation (or none).
Corv::CPtr<IMachineState> InitialState(IMachine& machine, IMachineState* continuation = nullptr);
// Steps a set holding only start over the positions (each a string of
// candidates); null once rejected.
Corv::CPtr<CNondeterministicMachineState> StepAll(IMachineState* start, const std::vector<std::u16string>& positions);

} // namespace Support
