// ProcessWide of 64 words (8 positions, 2-3 candidates, one "UNKNOWN") on the
// installed en_US pair, and steps of a compiled expression.
#include "morphology/EngineInterface.h"
#include "morphology/EngineRegistration.h"
#include "regexp/RegExpMachine.h"

#include "corvel/Setup.h"
#include "glyphbase/Glyphbase.h"
#include "support/MorphologyDoubles.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Morphology;

class CCounter final : public IRecognitionRequestCallback {
public:
  void OnResult(const CRecognitionResult&) override { ++count; }
  long count = 0;
};

void ProcessWide(benchmark::State& state) {
  RegisterEngine();
  Corv::SetSetting("Morphology", "DictionaryFolder", "/usr/share/hunspell");
  auto engine = Corv::CreateObject<IEngine>(ENGINE_CLASS);
  auto processor = Corv::CreateObject<IRecognitionRequestProcessor>(REQUEST_PROCESSOR_CLASS);
  CLanguageSupport info;
  engine->GetLanguageSupport(Languages::GetId("English"), info);
  // Without a usable dictionary the run is skipped, and the engine is unregistered on this path
  // too.
  if (info.level < 2) {
    state.SkipWithError("en_US is not installed");
    UnregisterEngine();
    return;
  }
  Corv::CPtr<IDictionary> dictionary;
  engine->OpenStandardDictionary(dictionary, info.parameter);
  // Eight-letter words, each position with look-alike rivals, one unknown.
  const char16_t* words[] = {u"children", u"question", u"standard", u"building",
                             u"strength", u"together", u"absolute", u"mountain"};
  const std::u16string rivals = u"oacleinrstbhdgmu";
  const char16_t unknown = Unicode::GetSymbol("UNKNOWN");
  std::vector<std::vector<std::u16string>> text;
  for (int w = 0; w < 64; ++w) {
    std::vector<std::u16string> positions;
    for (int p = 0; p < 8; ++p) {
      std::u16string candidates(1, words[w % 8][p]);
      candidates += rivals[static_cast<std::size_t>((w + p) % 16)];
      // An even w + p adds a third candidate. Word 1 at position 3 gets "s" from "question", then
      // rivals 4 and 6, which makes "sen".
      if ((w + p) % 2 == 0) candidates += rivals[static_cast<std::size_t>((w * 3 + p) % 16)];
      // Replaces all candidates at one position of each word, moving one place on with each word.
      if (p == w % 8) candidates = std::u16string(1, unknown);
      positions.push_back(candidates);
    }
    text.push_back(positions);
  }
  std::vector<std::vector<char16_t*>> pointers;
  std::vector<CRequestWord> entries;
  for (auto& word : text) {
    pointers.emplace_back();
    // Taken only once text is complete: growing its vectors could move the strings and leave these
    // pointers dangling. From here on text must not change.
    for (auto& position : word) pointers.back().push_back(position.data());
  }
  // The 8 must match the number of positions built above; the entries point into pointers, which
  // must stay unchanged while requests run.
  for (auto& p : pointers) entries.push_back({8, p.data()});
  Corv::CPtr<IRecRequestLanguage> language(
      new Support::CRequestLanguage(dictionary.get(), Corv::CUnicodeSet(u"abcdefghijklmnopqrstuvwxyz")));
  CRecognitionRequest request;
  request.languageCount = request.languageCapacity = 1;
  // The address of the smart pointer serves as an array of one language, so the variable must
  // outlive the loop.
  request.languages = &language;
  request.wordCount = 64;
  request.words = entries.data();
  Corv::CPtr<CCounter> counter(new CCounter);
  for (auto _ : state) processor->ProcessWide(request, counter.get());
  state.SetItemsProcessed(state.iterations() * 64);
  // The counter adds up over all iterations, so the division gives the results of one request.
  state.counters["matches/request"] = static_cast<double>(counter->count) / static_cast<double>(state.iterations());
  // Dropped by hand because these variables would otherwise release their objects after
  // UnregisterEngine.
  language = nullptr;
  dictionary = nullptr;
  UnregisterEngine();
}
BENCHMARK(ProcessWide)->Unit(benchmark::kMillisecond);

// Steps of a date-like expression over a 10-position word, 3 candidates each.
void RegExpSteps(benchmark::State& state) {
  Corv::CUnicodeString error;
  auto automaton = RegExp::CAutomaton::Build(u"[0-3]?[0-9][./-][01]?[0-9][./-]([0-9]{2}|[0-9]{4})", nullptr, 0, error);
  Corv::CPtr<IMachine> machine(new RegExp::CRegExpMachine(automaton));
  // The first candidates alone spell two digits, a dot, two digits, a slash and four digits, so
  // the expression can be followed through all ten positions by its four-digit ending.
  const std::u16string positions[] = {u"1l7", u"2z", u".,", u"0o", u"5s", u"/1", u"2z", u"0o", u"2z", u"4A"};
  struct CCollect final : IAddMachineState {
    // Keeps just the last state offered in a step.
    void AddState(IMachineState* s) override { next = s; }
    Corv::CPtr<IMachineState> next;
  };
  Corv::CPtr<CCollect> collect(new CCollect);
  for (auto _ : state) {
    Corv::CPtr<IMachineState> current;
    machine->CreateInitialState(current, nullptr);
    for (const std::u16string& p : positions) {
      // Cleared before each step, so that a step which offers nothing shows as null instead of
      // leaving the previous state in place.
      collect->next = nullptr;
      current->Step(p.c_str(), 0, collect.get());
      if (!collect->next) break;
      current = collect->next;
    }
    // Uses the outcome, so the compiler cannot drop the steps as dead code.
    benchmark::DoNotOptimize(current->IsFinal());
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(RegExpSteps);

} // namespace
