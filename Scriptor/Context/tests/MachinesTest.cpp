/*
 * Drives character-set, word and alternation machines through StepAll, which feeds a start state
 * one string of candidate characters per position and returns the set of live states, or null when
 * none is left or there are too many. InitialState makes the start states and can link one to a
 * continuation, so chains are built from their last machine backwards. The tests then check
 * finality, the order and merging inside a state set, misuse errors and the block count of a state
 * session. Machines are declared before the states made from them, because a state points back to
 * its machine.
 */
#include "Scriptor/Context/AlternationMachine.h"
#include "Scriptor/Context/CharacterSetMachine.h"
#include "Scriptor/Context/NondeterministicMachineState.h"

#include "support/InternalErrorCheck.h"
#include "support/MachineFixtures.h"

#include <gtest/gtest.h>

#include <vector>

using Support::CTestWordMachine;
using Support::ExpectInternalError;

namespace {

using StatePtr = Corv::CPtr<CNondeterministicMachineState>;

using Support::InitialState;
using Support::StepAll;

// Leading punctuation, a word body, trailing punctuation, made inside out.
struct FramedChain {
  CCharacterSetMachine leading{Corv::CUnicodeSet(u"(\"")};
  CTestWordMachine body{u"ab"};
  CCharacterSetMachine trailing{Corv::CUnicodeSet(u".,)")};
  Corv::CPtr<IMachineState> Start() {
    // Built from the end, because each state needs its continuation at creation. The trailing
    // state has none, which makes the end of the chain final.
    Corv::CPtr<IMachineState> end = InitialState(trailing);
    Corv::CPtr<IMachineState> word = InitialState(body, end.get());
    return InitialState(leading, word.get());
  }
};

TEST(Machines, CharacterSetStateWithoutContinuationIsFinalAndRejectsForeignCharacters) {
  CCharacterSetMachine digits(Corv::CUnicodeSet(u"0123456789"));
  Corv::CPtr<IMachineState> state = InitialState(digits);
  EXPECT_TRUE(state->IsFinal());
  EXPECT_TRUE(digits.IsDeterministic());
  // One matching candidate per position is enough: "x7" passes through "7" and "1" passes
  // directly. The set loops on itself, so the single successor is the very state the run began
  // with.
  StatePtr kept = StepAll(state.get(), {u"x7", u"1"});
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->GetCount(), 1);
  EXPECT_EQ(kept->GetState(0), state.get());
  // Neither "x" nor "y" is a digit, so no state survives and the result is null, not an empty set.
  EXPECT_FALSE(StepAll(state.get(), {u"xy"}));
}

TEST(Machines, FramedChainAcceptsAFramedBodyAndRejectsAForeignCharacter) {
  FramedChain chain;
  Corv::CPtr<IMachineState> start = chain.Start();
  // The leading set may be skipped, but the body still needs "ab", so the start cannot be final.
  EXPECT_FALSE(start->IsFinal());

  struct Case {
    std::vector<std::u16string> positions;
    bool accepted;
  } cases[] = {
      {{u"(", u"\"", u"a", u"b", u")", u"."}, true},
      {{u"a", u"b"}, true},
      {{u"(a", u"b"}, true}, // "(" stays leading while the body reads "a"
      {{u"\"", u"(", u"a"}, false}, // the body still waits for "b"
      {{u"a", u"b", u"."}, true},
  };
  for (const Case& c : cases) {
    // A refused case still ends in a live, non-null set; it merely holds no final state. That
    // differs from the null results below, where a character fits no machine at all.
    StatePtr end = StepAll(start.get(), c.positions);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->IsFinal(), c.accepted);
  }
  EXPECT_FALSE(StepAll(start.get(), {u"(", u"a", u"x"}));
  // After "." the run is in the trailing set, which has no way back to the body, so the last "a"
  // leaves nothing.
  EXPECT_FALSE(StepAll(start.get(), {u"a", u"b", u".", u"a"}));
}

TEST(Machines, LeadingSetBeforeABodyThatTakesTheEmptyWordIsFinalAtOnce) {
  CCharacterSetMachine leading(Corv::CUnicodeSet(u"("));
  CCharacterSetMachine body(Corv::CUnicodeSet(u"abc"));
  Corv::CPtr<IMachineState> word = InitialState(body);
  // Finality passes through the continuation: the leading set takes nothing, the body set takes
  // nothing, and both are satisfied.
  EXPECT_TRUE(InitialState(leading, word.get())->IsFinal());
  // Only the second candidate is in the leading set: the state stays and
  // the body reads both candidates.
  StatePtr next = StepAll(InitialState(leading, word.get()).get(), {u"a("});
  ASSERT_TRUE(next);
  // One state is the leading set kept by "(", the other is the body reached by skipping the
  // leading set and reading "a".
  EXPECT_EQ(next->GetCount(), 2);
}

TEST(Machines, AlternationStepLeavesOnlyMemberSuccessorsGroupedByMachine) {
  // Members are counted: they live on the heap.
  Corv::CPtr<CCharacterSetMachine> second(new CCharacterSetMachine(Corv::CUnicodeSet(u"ab"))); // lower identity
  Corv::CPtr<CTestWordMachine> first(new CTestWordMachine(u"ab"));
  CAlternationMachine alternation;
  alternation.AddMachine(first.get());
  alternation.AddMachine(second.get());
  // Adding the same machine again gives its successor twice, which is what the merge below needs
  // as input.
  alternation.AddMachine(first.get());
  Corv::CPtr<IMachineState> start = InitialState(alternation);
  EXPECT_FALSE(alternation.IsDeterministic());
  EXPECT_TRUE(start->IsFinal()); // the character set takes the empty word

  StatePtr next = StepAll(start.get(), {u"a"});
  ASSERT_TRUE(next);
  // Two successors of the word machine are equal and merge; the set's state
  // stays apart from them.
  ASSERT_EQ(next->GetCount(), 2);
  // Order follows machine identity, not the order of AddMachine: the set was created first and so
  // comes first, although it was added second.
  EXPECT_EQ(next->GetState(0)->GetMachine(), second.get());
  EXPECT_EQ(next->GetState(1)->GetMachine(), first.get());
  for (int i = 0; i < next->GetCount(); ++i) EXPECT_NE(next->GetState(i)->GetMachine(), &alternation);

  // Two alternation states are never merged.
  StatePtr both(new CNondeterministicMachineState);
  both->AddState(start.get());
  both->AddState(InitialState(alternation).get());
  both->Normalize();
  // Both states belong to the same alternation and come from the same call, yet Normalize keeps
  // the two, unlike the equal word states above.
  EXPECT_EQ(both->GetCount(), 2);

  Corv::CUnicodeString dump;
  start->Dump(dump);
  // The opening is 26 characters: a tab, 19 letters of the class name, a line end, a tab with the
  // brace, and another line end. The members' own dumps lie between it and the 4-character close.
  EXPECT_EQ(dump.substr(0, 26), u"\tCAlternationMachine\r\n\t{\r\n");
  EXPECT_EQ(dump.substr(dump.size() - 4), u"\t}\r\n");
}

// Each member is a separate machine, so none of the successors merge and the count equals the
// number of members. 64 is the last size that fits; with 65 the step gives null although every
// member accepts "x".
TEST(Machines, MoreThanSixtyFourSuccessorsGiveNull) {
  for (int members : {64, 65}) {
    std::vector<Corv::CPtr<CCharacterSetMachine>> machines;
    CAlternationMachine alternation;
    for (int i = 0; i < members; ++i) {
      machines.emplace_back(new CCharacterSetMachine(Corv::CUnicodeSet(u"x")));
      alternation.AddMachine(machines.back().get());
    }
    StatePtr next = StepAll(InitialState(alternation).get(), {u"x"});
    if (members == 64) {
      ASSERT_TRUE(next);
      EXPECT_EQ(next->GetCount(), 64);
    } else {
      EXPECT_FALSE(next);
    }
  }
}

TEST(Machines, NormalizeAndCompareOrderByMachineThenState) {
  CTestWordMachine a(u"x"), b(u"y"), c(u"z");
  CNondeterministicMachineState empty;
  empty.Normalize();
  EXPECT_EQ(empty.GetCount(), 0);

  CNondeterministicMachineState three;
  for (IMachine* m : {static_cast<IMachine*>(&c), static_cast<IMachine*>(&a), static_cast<IMachine*>(&b),
                      static_cast<IMachine*>(&a)})
    three.AddState(InitialState(*m).get());
  // The members go in as c, a, b, a and come out as a, b, c: sorted by machine, with the equal
  // second state of a dropped.
  three.Normalize();
  ASSERT_EQ(three.GetCount(), 3);
  EXPECT_EQ(three.GetState(0)->GetMachine(), &a);
  EXPECT_EQ(three.GetState(1)->GetMachine(), &b);
  EXPECT_EQ(three.GetState(2)->GetMachine(), &c);

  CNondeterministicMachineState two;
  two.AddState(InitialState(a).get());
  two.AddState(InitialState(b).get());
  // {a, b} sorts before {a, b, c}, and swapping the operands swaps the sign.
  EXPECT_LT(two.Compare(three), 0);
  EXPECT_GT(three.Compare(two), 0);

  CNondeterministicMachineState same;
  same.AddState(InitialState(b).get());
  same.AddState(InitialState(a).get());
  // Filled as b then a, and without a Normalize call here, the set still equals {a, b}: insertion
  // order does not affect the comparison.
  EXPECT_EQ(two.Compare(same), 0);
  CNondeterministicMachineState other;
  other.AddState(InitialState(a).get());
  other.AddState(InitialState(c).get());
  // The first members are equal, so b against c decides.
  EXPECT_LT(two.Compare(other), 0);

  // Merging moves the members and normalises.
  two.AddStates(&same);
  // The source is emptied by the merge, so its states must not be expected there afterwards; the
  // equal members collapse, leaving two and not four.
  EXPECT_EQ(same.GetCount(), 0);
  EXPECT_EQ(two.GetCount(), 2);
  ExpectInternalError([&] { two.AddStates(nullptr); }, "Context\\NondeterministicMachineState", 174);
}

TEST(Machines, MisuseIsAnInternalError) {
  CAlternationMachine alternation;
  ExpectInternalError([&] { alternation.AddMachine(nullptr); }, "Context\\AlternationMachine", 21);
  CAlternationMachineState state(&alternation);
  ExpectInternalError([&] { state.AddMemberState(nullptr); }, "Context\\AlternationMachine", 63);
  Corv::CPtr<CTestWordMachine> word(new CTestWordMachine(u"a"));
  CAlternationMachine one;
  one.AddMachine(word.get());
  // The two states belong to different alternations, and comparing across machines is refused.
  ExpectInternalError([&] { InitialState(one)->Compare(&state); }, "Context\\AlternationMachine", 102);
  ExpectInternalError([&] { InitialState(*word)->GetQuality(); }, "Morphology\\inc\\MachineInterface", 70);
}

TEST(Machines, SessionEndLeavesNoStateAndRejectsALiveOne) {
  FramedChain chain;
  BeginMachineStateSession();
  {
    // The states live in this inner scope so that they are released before the session ends.
    StatePtr end = StepAll(chain.Start().get(), {u"(", u"a", u"b"});
    EXPECT_GT(MachineStateBlocksInUse(), 0u);
  }
  EndMachineStateSession();
  EXPECT_EQ(MachineStateBlocksInUse(), 0u);

  BeginMachineStateSession();
  StatePtr alive = StepAll(chain.Start().get(), {u"a"});
  // The state held by "alive" makes the end of the session an error. Releasing it afterwards
  // brings the block count back to zero.
  ExpectInternalError([] { EndMachineStateSession(); }, "Context\\NondeterministicMachineState");
  alive = nullptr;
  EXPECT_EQ(MachineStateBlocksInUse(), 0u);
}

} // namespace
