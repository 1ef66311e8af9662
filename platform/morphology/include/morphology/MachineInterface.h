// Finite-state machines over the positions of a word variant. A position is
// the zero-terminated string of the candidate characters proposed there; a
// step reads it and hands every successor state to a collector. The module,
// the regular-expression compiler and the morphology engine all make machines
// that keep this contract.
//
// A machine reads its own words; where one of them may end, its state also
// steps the continuation it was created with (null: the word ends there), and
// a state whose word is complete is final exactly when its continuation is.
//
// Machines and states carry a per-process creation number: sets of states are
// grouped and ordered by it, so that runs repeat whatever the addresses are.
#pragma once

#include "corvel/Exception.h"
#include "corvel/Object.h"
#include "corvel/String.h"

#include <atomic>

namespace Morphology {

// The next creation number of the process (starts at 1).
inline Corv::u64 NextCreationNumber() {
  static std::atomic<Corv::u64> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Base of the counted machine objects: a creation number, new for a copy.
class CNumberedObject : virtual public Corv::IObject {
public:
  Corv::u64 CreationNumber() const { return number_; }

protected:
  CNumberedObject() = default;
  CNumberedObject(const CNumberedObject&) : Corv::IObject(), number_(NextCreationNumber()) {}
  CNumberedObject& operator=(const CNumberedObject&) { return *this; }

private:
  Corv::u64 number_ = NextCreationNumber();
};

// Orders two numbered objects (null first) by creation number; objects of two
// modules may share a number, and then their addresses decide.
inline int CompareIdentity(const CNumberedObject* a, const CNumberedObject* b) {
  const Corv::u64 na = a ? a->CreationNumber() : 0;
  const Corv::u64 nb = b ? b->CreationNumber() : 0;
  if (na != nb) return na < nb ? -1 : 1;
  if (a == b) return 0;
  return a < b ? -1 : 1;
}

} // namespace Morphology

class IMachineState;

// Collects the successors of a step.
class IAddMachineState : virtual public Corv::IObject {
public:
  virtual void AddState(IMachineState* state) = 0;
};

class IMachine : public Morphology::CNumberedObject {
public:
  // The initial state; it goes on as the continuation where a word may end.
  virtual void CreateInitialState(Corv::CPtr<IMachineState>& state, IMachineState* continuation) = 0;
  // True when a state of the machine itself has at most one successor for a
  // position (successors of a continuation aside).
  virtual bool IsDeterministic() const = 0;
  // Writes the characters the machine reads into three sets; the module
  // fills and reads only the first.
  virtual void GetCharacterSets(Corv::CUnicodeSet sets[3]) const = 0;
};

class IMachineState : public Morphology::CNumberedObject {
public:
  static constexpr const char* kInterfaceSource = "Morphology\\inc\\MachineInterface";

  // Reads one position; every successor goes to the collector.
  virtual void Step(const char16_t* candidates, Corv::u32 flags, IAddMachineState* collector) const = 0;
  // The word read so far is accepted.
  virtual bool IsFinal() const = 0;
  // The quality of the state. The default is for states that supply none:
  // it raises the internal error (line 70).
  virtual double GetQuality() const {
    CORV_INTERNAL_ERROR(kInterfaceSource, 70);
    return -10000.0;
  }
  // The machine the state belongs to (not counted: the machine outlives it).
  virtual IMachine* GetMachine() const = 0;
  // Both take a state of the same machine.
  virtual bool IsEqual(const IMachineState* other) const = 0;
  virtual int Compare(const IMachineState* other) const = 0;
  // Appends a diagnostic description.
  virtual void Dump(Corv::CUnicodeString& out) const = 0;
};
