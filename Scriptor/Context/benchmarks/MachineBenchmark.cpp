// Steps of a framed machine chain: a leading set, a body and a trailing set
// over 12 positions of 3 candidates.
#include "Scriptor/Context/CharacterSetMachine.h"
#include "Scriptor/Context/NondeterministicMachineState.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_NondeterministicStep(benchmark::State& state) {
  CCharacterSetMachine leading(Corv::CUnicodeSet(u"(\"<"));
  CCharacterSetMachine body(Corv::CUnicodeSet(u"abcdefghijklmnopqrstuvwxyz"));
  CCharacterSetMachine trailing(Corv::CUnicodeSet(u".,;)\""));
  Corv::CPtr<IMachineState> end, word, start;
  trailing.CreateInitialState(end, nullptr);
  body.CreateInitialState(word, end.get());
  leading.CreateInitialState(start, word.get());
  const std::vector<std::u16string> positions = {u"(c1", u"abo", u"bdl", u"cei", u"dfa", u"egu", u"fh7",
                                                 u"gio", u"hjp", u"ikq", u"jl.", u".,;"};
  for (auto _ : state) {
    Corv::CPtr<CNondeterministicMachineState> set(new CNondeterministicMachineState);
    set->AddState(start.get());
    for (const std::u16string& candidates : positions) {
      set = CNondeterministicMachineState::NondeterministicStep(*set, candidates.c_str());
      if (!set) break;
    }
    benchmark::DoNotOptimize(set.get());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(positions.size()));
}
BENCHMARK(BM_NondeterministicStep);

} // namespace
