// The machine of an engine dictionary: a state holds the folded prefix read
// so far (at most 64 characters) and is final when the dictionary accepts it;
// where a word may end, the continuation steps too.
#pragma once

#include "EngineDictionary.h"

namespace Morphology {

class CDictionaryMachine final : public IMachine {
public:
  static constexpr std::size_t MAX_PREFIX = 64;

  explicit CDictionaryMachine(CEngineDictionary* dictionary) : dictionary_(dictionary) {}
  void CreateInitialState(Corv::CPtr<IMachineState>& state, IMachineState* continuation) override;
  // A state has one successor per distinct candidate.
  bool IsDeterministic() const override { return false; }
  void GetCharacterSets(Corv::CUnicodeSet sets[3]) const override { sets[0] = dictionary_->Characters(); }
  const CEngineDictionary& Dictionary() const { return *dictionary_; }

private:
  Corv::CPtr<CEngineDictionary> dictionary_;
};

class CDictionaryMachineState final : public IMachineState {
public:
  CDictionaryMachineState(CDictionaryMachine* machine, std::u16string prefix, IMachineState* continuation)
      : machine_(machine), prefix_(std::move(prefix)), continuation_(continuation) {}

  void Step(const char16_t* candidates, Corv::u32 flags, IAddMachineState* collector) const override;
  bool IsFinal() const override { return IsWord() && (!continuation_ || continuation_->IsFinal()); }
  IMachine* GetMachine() const override { return machine_; }
  bool IsEqual(const IMachineState* other) const override;
  int Compare(const IMachineState* other) const override;
  void Dump(Corv::CUnicodeString& out) const override;

private:
  bool IsWord() const;

  CDictionaryMachine* machine_;
  std::u16string prefix_;
  Corv::CPtr<IMachineState> continuation_;
  mutable std::optional<bool> word_;
};

} // namespace Morphology
