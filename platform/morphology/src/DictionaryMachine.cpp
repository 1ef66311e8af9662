/*
 * Walks an engine dictionary one position at a time: each step folds the candidates, extends the
 * prefix read so far and hands on the extensions that MayBegin lets through. Whether a prefix is a
 * whole word is asked of the dictionary apart from that, and a complete word also lets the
 * continuation read the same position. The machine holds a counted reference to its dictionary,
 * while states point to the machine uncounted, so the machine must outlive them.
 */
#include "DictionaryMachine.h"

#include <climits>

namespace Morphology {

void CEngineDictionary::CreateMachine(Corv::CPtr<IMachine>& machine, Corv::i32, Corv::i32) {
  machine = Corv::CPtr<IMachine>(new CDictionaryMachine(this));
}

void CDictionaryMachine::CreateInitialState(Corv::CPtr<IMachineState>& state, IMachineState* continuation) {
  state = Corv::CPtr<IMachineState>(new CDictionaryMachineState(this, {}, continuation));
}

void CDictionaryMachineState::Step(const char16_t* candidates, Corv::u32 flags, IAddMachineState* collector) const {
  if (prefix_.size() < CDictionaryMachine::MAX_PREFIX) {
    std::u16string seen;
    for (const char16_t* c = candidates; *c != 0; ++c) {
      const char16_t folded = Fold(*c);
      // Candidates that differ only in case give one successor: "Aa" adds the prefix once.
      if (seen.find(folded) != std::u16string::npos) continue;
      seen += folded;
      std::u16string next = prefix_ + folded;
      if (!machine_->Dictionary().MayBegin(next)) continue;
      Corv::CPtr<IMachineState> successor(new CDictionaryMachineState(machine_, std::move(next), continuation_.get()));
      collector->AddState(successor.get());
    }
  }
  // This stays outside the length limit, so a full prefix can still end its word and go on.
  if (continuation_ && IsWord()) continuation_->Step(candidates, flags, collector);
}

bool CDictionaryMachineState::IsWord() const {
  // Worked out on first use and kept, since the prefix never changes and spelling is the costly
  // part.
  if (!word_) {
    int budget = INT_MAX;
    word_ = machine_->Dictionary().Accepts(prefix_, budget);
  }
  return *word_;
}

bool CDictionaryMachineState::IsEqual(const IMachineState* other) const {
  const auto& that = static_cast<const CDictionaryMachineState&>(*other);
  return that.prefix_ == prefix_ && that.continuation_.get() == continuation_.get();
}

int CDictionaryMachineState::Compare(const IMachineState* other) const {
  const auto& that = static_cast<const CDictionaryMachineState&>(*other);
  if (const int order = prefix_.compare(that.prefix_); order != 0) return order < 0 ? -1 : 1;
  // Creation numbers rather than addresses keep the order the same from run to run; the result is
  // 0 just when IsEqual holds.
  return CompareIdentity(continuation_.get(), that.continuation_.get());
}

void CDictionaryMachineState::Dump(Corv::CUnicodeString& out) const {
  out += u"\tCDictionaryMachineState \"";
  out += prefix_;
  out += u"\"\r\n";
}

} // namespace Morphology
