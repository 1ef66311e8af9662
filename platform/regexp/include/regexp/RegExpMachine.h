// The machine of a compiled expression. A state is the closed node set of the
// automaton plus the continuation: one step gives at most one own successor,
// the union over all candidates, so the machine is deterministic, and states
// with equal sets and continuations are equal.
#pragma once

#include "regexp/RegExpAutomaton.h"

#include "morphology/MachineInterface.h"

namespace RegExp {

class CRegExpMachine : public IMachine {
public:
  explicit CRegExpMachine(std::shared_ptr<const CAutomaton> automaton);

  void CreateInitialState(Corv::CPtr<IMachineState>& state, IMachineState* continuation) override;
  bool IsDeterministic() const override { return true; }
  // The first set gets every character the expression can read; the other
  // two are left alone.
  void GetCharacterSets(Corv::CUnicodeSet sets[3]) const override { sets[0] = characters_; }
  const CAutomaton& Automaton() const { return *automaton_; }

private:
  std::shared_ptr<const CAutomaton> automaton_;
  Corv::CUnicodeSet characters_;
};

class CRegExpMachineState : public IMachineState {
public:
  CRegExpMachineState(CRegExpMachine* machine, CAutomaton::CNodeSet nodes, IMachineState* continuation)
      : machine_(machine), nodes_(std::move(nodes)), continuation_(continuation) {}

  // The own successor when some node reads a candidate; where the expression
  // may end, the continuation steps over the same candidates too.
  void Step(const char16_t* candidates, Corv::u32 flags, IAddMachineState* collector) const override;
  bool IsFinal() const override { return nodes_.accepts && (!continuation_ || continuation_->IsFinal()); }
  IMachine* GetMachine() const override { return machine_; }
  bool IsEqual(const IMachineState* other) const override;
  // Node count, then the nodes, then the continuation's identity.
  int Compare(const IMachineState* other) const override;
  void Dump(Corv::CUnicodeString& out) const override;

private:
  CRegExpMachine* machine_;
  CAutomaton::CNodeSet nodes_;
  Corv::CPtr<IMachineState> continuation_;
};

} // namespace RegExp
