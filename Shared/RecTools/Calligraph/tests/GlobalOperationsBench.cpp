// The speed of the global operations in a description-like program: one
// CQuality block (instruction 5, "@defaultValue") whose items, folded by
// "@adapter", judge point distances against distance thresholds and angle
// sums against angle intervals; about 10,000 operations per run.
#include "Shared/Interpreter/Interpreter.h"
#include "support/GlobalOperationRun.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using Support::GlobalInstruction;
using Support::Operator;

// Even and odd items both emit seven counted instructions, so one run evaluates 2 + 1430 * 7 =
// 10012 operations.
constexpr int ITEMS = 1430;          // half distances, half angles
constexpr int ITEM_INSTRUCTIONS = 7; // adapter, comparison, operation, three literals, the fold variable

// The benchmark library may call the function again while it settles the iteration count, so the
// flag keeps SetUp to one call.
void Load() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  Support::CGlobalOperationsEnvironment().SetUp();
}

void BM_DescriptionBlock(benchmark::State& run) {
  Load();
  CCompiledExpression code;
  Support::CCodeAssembler a(code);
  const Corv::u32 adapter = GlobalInstruction(PTD_Logic, NAME_ADAPTER, {PTD_CQuality, PTD_CQuality});
  const Corv::u32 less = GlobalInstruction(PTD_CQuality, Operator('<'), {PTD_TDistance, PTD_CFuzzyDistanceBoundary});
  const Corv::u32 distance = GlobalInstruction(PTD_TDistance, u"расстояние", {PTD_CImagePoint, PTD_CImagePoint});
  const Corv::u32 within = GlobalInstruction(PTD_CQuality, Operator(Support::OP_EQ), {PTD_TAngle, PTD_CFuzzyAngleRange});
  const Corv::u32 sum = GlobalInstruction(PTD_TAngle, Operator('+'), {PTD_TAngle, PTD_TAngle});

  a.Word(INSTRUCTION_RESULT_VARIABLE_BLOCK).Word(GlobalInstruction(PTD_CQuality, NAME_DEFAULT_VALUE, {}));
  std::vector<int> exits;
  for (int i = 0; i < ITEMS; ++i) {
    a.Statement(STATEMENT_JUMP_IF_FALSE).Word(adapter);
    // Both kinds of item reach full quality: the farthest point, (6, 3), lies about 6.7 pixels
    // away, under the 10 where the boundary starts, and the sums run from 185 to 189, inside
    // 180..200.
    if (i % 2 == 0)
      a.Word(less)
          .Word(distance)
          .Literal<PTD_CImagePoint>({static_cast<Corv::i16>(i % 7), 3})
          .Literal<PTD_CImagePoint>({0, 0})
          .Literal<PTD_CFuzzyDistanceBoundary>({1024 * 10, 1024 * 20, 0.5});
    else
      a.Word(within)
          .Word(sum)
          .Literal<PTD_TAngle>(170 + i % 5)
          .Literal<PTD_TAngle>(15)
          .Literal<PTD_CFuzzyAngleRange>({{170, 180, 200, 210, 0.5, 0.5}});
    a.ReadVariable(0).Word(0);
    // A false condition goes to the next item, and a true one falls through to the jump out of the
    // block. Both targets are absolute offsets, patched once known.
    int next = a.Placeholder();
    a.Statement(STATEMENT_JUMP);
    exits.push_back(a.Placeholder());
    a.Patch(next, static_cast<Corv::u32>(a.Offset()));
  }
  // Patched before the closing statement is emitted, so that an early exit lands on it.
  for (int at : exits) a.Patch(at, static_cast<Corv::u32>(a.Offset()));
  a.Statement(STATEMENT_END_OF_BLOCK);

  for (auto _ : run) {
    CProgramState state(code);
    CQuality fold = CTypeInterpreter<PTD_CQuality>::EvaluateValue(state);
    if (fold.value != 1.0) run.SkipWithError("wrong fold");
    benchmark::DoNotOptimize(fold);
  }
  // The 2 counts the block and its default value. The total holds only while no item leaves the
  // block early.
  run.SetItemsProcessed(run.iterations() * (2 + ITEMS * ITEM_INSTRUCTIONS));
}
BENCHMARK(BM_DescriptionBlock);

} // namespace
