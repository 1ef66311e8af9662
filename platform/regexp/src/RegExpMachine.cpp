/*
 * Runs a built automaton as a machine whose states hold a set of nodes and the state to continue
 * with. A step turns the whole set into at most one successor of its own, and an accepting set
 * also passes the candidates on to the continuation. Equality and order use the nodes, the
 * accepting flag and the continuation's identity.
 */
#include "regexp/RegExpMachine.h"

#include <string>

namespace RegExp {

CRegExpMachine::CRegExpMachine(std::shared_ptr<const CAutomaton> automaton)
    : automaton_(std::move(automaton)) {
  automaton_->CollectCharacters(characters_);
}

void CRegExpMachine::CreateInitialState(Corv::CPtr<IMachineState>& state, IMachineState* continuation) {
  state = Corv::CPtr<IMachineState>(new CRegExpMachineState(this, automaton_->Start(), continuation));
}

void CRegExpMachineState::Step(const char16_t* candidates, Corv::u32 flags, IAddMachineState* collector) const {
  if (!nodes_.nodes.empty()) {
    CAutomaton::CNodeSet next;
    machine_->Automaton().Step(nodes_, candidates, next);
    if (!next.IsEmpty()) {
      Corv::CPtr<IMachineState> successor(new CRegExpMachineState(machine_, std::move(next), continuation_.get()));
      collector->AddState(successor.get());
    }
  }
  // The word may already have ended before this position, so the continuation reads the same
  // candidates, not the next ones.
  if (nodes_.accepts && continuation_) continuation_->Step(candidates, flags, collector);
}

bool CRegExpMachineState::IsEqual(const IMachineState* other) const {
  const auto& that = static_cast<const CRegExpMachineState&>(*other);
  return that.nodes_ == nodes_ && that.continuation_.get() == continuation_.get();
}

// other must be a CRegExpMachineState. Shorter node lists come first, then the first differing
// node decides; this relies on the lists being sorted.
int CRegExpMachineState::Compare(const IMachineState* other) const {
  const auto& that = static_cast<const CRegExpMachineState&>(*other);
  if (nodes_.nodes.size() != that.nodes_.nodes.size()) return nodes_.nodes.size() < that.nodes_.nodes.size() ? -1 : 1;
  for (std::size_t i = 0; i < nodes_.nodes.size(); ++i)
    if (nodes_.nodes[i] != that.nodes_.nodes[i]) return nodes_.nodes[i] < that.nodes_.nodes[i] ? -1 : 1;
  if (nodes_.accepts != that.nodes_.accepts) return nodes_.accepts ? 1 : -1;
  return Morphology::CompareIdentity(continuation_.get(), that.continuation_.get());
}

void CRegExpMachineState::Dump(Corv::CUnicodeString& out) const {
  out += u"\tCRegExpMachineState {";
  for (int n : nodes_.nodes) {
    out += Corv::CUnicodeString::FromAscii(std::to_string(n));
    out += u' ';
  }
  out += nodes_.accepts ? u"final}\r\n" : u"}\r\n";
}

} // namespace RegExp
