// Steps of a framed machine chain: a leading set, a body and a trailing set
// over 12 positions of 3 candidates; and building a word variant from a
// path of 12 alternatives.
#include "Scriptor/Context/CharacterSetMachine.h"
#include "Scriptor/Context/ContextVariant.h"
#include "Scriptor/Context/NondeterministicMachineState.h"

#include "support/FieldContextFixtures.h"
#include "support/WordGraphFixtures.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Times the stepping of a state set through 12 positions; the machines, their states and the input
// are built outside the timed loop.
void BM_NondeterministicStep(benchmark::State& state) {
  CCharacterSetMachine leading(Corv::CUnicodeSet(u"(\"<"));
  CCharacterSetMachine body(Corv::CUnicodeSet(u"abcdefghijklmnopqrstuvwxyz"));
  CCharacterSetMachine trailing(Corv::CUnicodeSet(u".,;)\""));
  Corv::CPtr<IMachineState> end, word, start;
  // The chain is built from its end to its start, because each machine's initial state is given
  // the state that follows it.
  trailing.CreateInitialState(end, nullptr);
  body.CreateInitialState(word, end.get());
  leading.CreateInitialState(start, word.get());
  // The first position offers "(" to the leading set and "c" to the body; the eleventh, "jl.",
  // offers letters to the body and a full stop to the trailing set.
  const std::vector<std::u16string> positions = {u"(c1", u"abo", u"bdl", u"cei", u"dfa", u"egu", u"fh7",
                                                 u"gio", u"hjp", u"ikq", u"jl.", u".,;"};
  for (auto _ : state) {
    // Each round starts from a fresh set that holds only the start state.
    Corv::CPtr<CNondeterministicMachineState> set(new CNondeterministicMachineState);
    set->AddState(start.get());
    for (const std::u16string& candidates : positions) {
      set = CNondeterministicMachineState::NondeterministicStep(*set, candidates.c_str());
      // A step can give null, and a null set must not be dereferenced for the next step.
      if (!set) break;
    }
    benchmark::DoNotOptimize(set.get());
  }
  // One item is one position, so a round counts as 12.
  state.SetItemsProcessed(state.iterations() * static_cast<long>(positions.size()));
}
BENCHMARK(BM_NondeterministicStep);

void BM_VariantFromPath(benchmark::State& state) {
  Support::CGraphemeTablesScope tables;
  UpdateGraphemeCharactersForLanguage(Languages::GetId("EnglishUnitedStates"));
  const CGridMap& map = GetGraphemeCharacterMap(0);
  Support::CWordGraph graph("h|b:40|n:30 a|o:45 n|h:40 d|a:30 w:50*300|v r|n:40 i|l:45|\\|:40 t|f:30 i|l e|c:40 "
                            "n|u:40 s|5:30");
  // The path takes a later alternative than the first on six of its 12 arcs: b, o, both l, u and
  // 5.
  const std::vector<CArcAlternative> path = graph.Path("b o n d w r l t l e u 5");
  for (auto _ : state) {
    CContextVariant variant(path.data(), static_cast<Corv::i32>(path.size()), map);
    // Reading the score keeps the compiler from dropping the construction that is being timed.
    benchmark::DoNotOptimize(variant.CharacterScore());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(path.size()));
}
BENCHMARK(BM_VariantFromPath);

} // namespace
