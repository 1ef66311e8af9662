// Relation queries of the interpreter calculator: a sub-element of a
// sequence with look-back 1 whose two relations programs run 20 instructions
// each, against programs of one instruction each, which leave mostly the
// set-up of a query (program states, pushes, hooks).
#include "Shared/Interpreter/InterpreterRelationsCalculator.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "support/CodeAssembler.h"
#include "support/InterpreterAnalyzerDoubles.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace Support;
using Entry = CInterpreterRelationsCalculator::Entry;

namespace {

constexpr int QUERIES = 100000;

// A quality expression of 20 instructions: a result block whose six
// statements assign the score of variable 0 to the result variable (index k).
void TwentyInstructions(CCodeAssembler& code, int k) {
  code.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Literal<PTD_CQuality>(CQuality(0.5));
  for (int i = 0; i < 6; ++i) {
    code.Statement(STATEMENT_EXPRESSION).Operation(PTD_CQuality, NAME_SET_VARIABLE).Word(static_cast<Corv::u32>(k));
    code.Words({INSTRUCTION_OBJECT_FIELD, 0}).ReadVariable(0);
  }
  code.Statement(STATEMENT_END_OF_BLOCK);
}

void OneInstruction(CCodeAssembler& code, int) { code.Literal<PTD_CQuality>(CQuality(0.5)); }

void LoadInterpreter() {
  static bool loaded = false;
  if (loaded) return;
  CInterpreterEnvironment().SetUp();
  loaded = true;
}

template <void (*Program)(CCodeAssembler&, int)> void BM_RelationQueries(benchmark::State& run) {
  LoadInterpreter();
  CInterpreterDoublesScope scope;
  CTestAnalyzerContext context;
  auto* list = new CTestAndClass;
  list->AddAttribute(GetPredefinedTypeDescription(PTD_CQuality), u"a");
  list->SetLookBackCount(1);
  Corv::CPtr<CElement> leaf = MakeReadableLeaf(u"B", {0.5});
  Corv::CPtr<CElement> sequence = MakeInterpreterList(u"S", list, {leaf});
  std::unique_ptr<CElementInstance> root(sequence->CreateInstance(&context, false));
  CElementInstance* child = root->GetFirstChild();
  CHypothesis* h = child->RegisterHypothesis(new CReadableHypothesis(child, 0, 0.5, 0.75));
  auto* partial = static_cast<CTestAndHypothesis*>(root->RegisterHypothesis(new CTestAndHypothesis(root.get())));
  context.PushHypothesis(partial);

  CInterpreterRelationsCalculator& calculator = InterpreterCalculatorOf(*leaf);
  CCodeAssembler code(calculator.GetProgram());
  // Variables: the hypothesis, the partial's attributes, the partial; the result variable is 3.
  calculator.SetEntry(Entry::FirstRelations, code.Offset());
  Program(code, 3);
  calculator.SetEntry(Entry::SecondRelations, code.Offset());
  Program(code, 3);

  double sum = 0;
  for (auto _ : run) {
    for (int i = 0; i < QUERIES; ++i) sum += calculator.CalculateRelationsQuality(h).value;
  }
  benchmark::DoNotOptimize(sum);
  context.ResetStacks();
  run.SetItemsProcessed(run.iterations() * QUERIES);
}

BENCHMARK(BM_RelationQueries<&TwentyInstructions>)->Name("RelationQueries/20instructions")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RelationQueries<&OneInstruction>)->Name("RelationQueries/1instruction")->Unit(benchmark::kMillisecond);

} // namespace
