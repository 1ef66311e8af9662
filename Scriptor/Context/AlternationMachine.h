// The alternation of several machines: its initial state holds one initial
// state per member, and a step leaves only the members' successors.
#pragma once

#include "morphology/MachineInterface.h"

#include "corvel/Containers.h"

class CAlternationMachine : public IMachine {
public:
  // Appends and references a member (null: internal error, line 21).
  void AddMachine(IMachine* machine);
  int GetMachineCount() const { return machines_.GetSize(); }

  void CreateInitialState(Corv::CPtr<IMachineState>& state, IMachineState* continuation) override;
  bool IsDeterministic() const override { return false; }
  // Empties all three sets: the members' sets are not collected.
  void GetCharacterSets(Corv::CUnicodeSet sets[3]) const override;

private:
  Corv::CArray<Corv::CPtr<IMachine>> machines_;
};

class CAlternationMachineState : public IMachineState {
public:
  explicit CAlternationMachineState(CAlternationMachine* machine) : machine_(machine) {}
  // Appends a member state (null: internal error, line 63).
  void AddMemberState(IMachineState* state);

  void Step(const char16_t* candidates, Corv::u32 flags, IAddMachineState* collector) const override;
  bool IsFinal() const override;
  IMachine* GetMachine() const override { return machine_; }
  // Alternation states are never merged.
  bool IsEqual(const IMachineState*) const override { return false; }
  // Member by member; different member counts are an internal error (line 102).
  int Compare(const IMachineState* other) const override;
  void Dump(Corv::CUnicodeString& out) const override;

private:
  CAlternationMachine* machine_;
  Corv::CArray<Corv::CPtr<IMachineState>> members_;
};
