// The global operation table after load and numbering: every row against what
// the registry answers and the number it receives, the table's own counts,
// the conversion table against the conversion rows, the numbers stored code
// relies on, and calls of operations whose handlers are not built yet.
#include "Shared/RecTools/Calligraph/GlobalOperationTable.h"
#include "Shared/Interpreter/PredefinedFunctions.h"
#include "Shared/Interpreter/tests/TestHelpers.h"
#include "support/CodeAssembler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace InterpreterTests;

namespace {

// The registries as the module's load leaves them, numbered.
class CGlobalOperationsEnvironment : public Support::CInterpreterEnvironment {
public:
  // Registration has to come before numbering, because InitBuiltInInstructions can number just
  // what the registries hold at that moment. The tests below then read the shared registries
  // without setting them up again.
  void SetUp() override {
    CInterpreterEnvironment::SetUp();
    RegisterGlobalOperations();
    InitBuiltInInstructions();
  }
};
// The initializer runs before main, early enough for the test runner to call SetUp ahead of the
// first test. The framework takes ownership of the environment and deletes it, so the pointer is
// not freed here.
[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new CGlobalOperationsEnvironment);

// An operator's name carries a code and no text, so it must be asked for before the name is read
// as a string. Operators come back as an empty view.
std::u16string_view Text(TNameRef name) { return IsOperatorName(name) ? std::u16string_view() : name; }

const CPredefinedFunctionDescription& Global(Corv::i32 id) {
  const CPredefinedFunctionDescription* d = PredefinedGlobalFunctions.FindById(id);
  if (!d) ADD_FAILURE() << "no global descriptor " << id;
  // A missing id is recorded as a failure, but the caller still gets a reference to an empty
  // descriptor and can go on to its other checks. Being static, the descriptor outlives the call.
  // Its fields may be null, so callers that look behind ResultType have to expect that.
  static const CPredefinedFunctionDescription none;
  return d ? *d : none;
}

TEST(GlobalOperationTable, EveryRowIsRegisteredAndNumberedAsItsRowSays) {
  std::set<TInstructionHandler> implementations;
  for (const CGlobalOperationRow& row : GlobalOperationRows()) {
    SCOPED_TRACE(row.Id);
    const CPredefinedFunctionDescription* d = PredefinedGlobalFunctions.FindById(row.Id);
    ASSERT_NE(d, nullptr);
    if (row.Keyword) {
      ASSERT_FALSE(IsOperatorName(d->Name));
      EXPECT_EQ(Text(d->Name), std::u16string_view(row.Keyword));
    } else {
      EXPECT_EQ(d->Name, OperatorName(row.OperatorCode));
    }
    EXPECT_EQ(d->Flags, row.Flags);
    EXPECT_EQ(d->ResultType->Id, row.Result);
    ASSERT_EQ(d->ArgumentCount, row.ArgumentCount);
    EXPECT_EQ(d->Arguments == nullptr, row.ArgumentCount == 0);
    for (int a = 0; a < row.ArgumentCount; ++a) {
      EXPECT_EQ(d->Arguments[a].Type->Id, row.Arguments[a].Type);
      const CPredefinedParameterDescription* parameter = d->Arguments[a].Parameter;
      // Both sides must agree on whether the argument is named before either name is read; an
      // unnamed argument has nothing more to compare.
      ASSERT_EQ(parameter != nullptr, row.Arguments[a].ParameterName != nullptr);
      if (!parameter) continue;
      EXPECT_EQ(std::u16string_view(parameter->Name), std::u16string_view(row.Arguments[a].ParameterName));
      // No global argument has a default.
      EXPECT_EQ(parameter->DefaultText, nullptr);
      EXPECT_EQ(parameter->HasDefault, 0);
      EXPECT_EQ(parameter->DefaultProvider, nullptr);
    }
    ASSERT_EQ(d->CodeTemplate != nullptr, row.CodeTemplate != nullptr);
    if (row.CodeTemplate) {
      EXPECT_STREQ(d->CodeTemplate, row.CodeTemplate);
    }
    // The number the rule gives is the one stored code names.
    EXPECT_EQ(d->Instruction.InstructionNumber, row.Instruction);
    // An operation is numbered in the table of its result type, so a number is unique within one
    // result type and not across the registry. The bounds check has to stop the test before the
    // number is used as an index.
    ASSERT_EQ(d->InstructionTable, d->ResultType->Interpreter);
    ASSERT_LT(row.Instruction, d->InstructionTable->GetInstructionCount());
    EXPECT_EQ(d->InstructionTable->GetInstructions()[row.Instruction], d->Instruction.Implementation);
    EXPECT_EQ(d->Instruction.Implementation, GlobalOperationHandler(row.Id));
    // Operations without a handler must be distinct as well, or the size check below fails. That
    // is why NotBuiltYetHandler is made per id and not shared.
    implementations.insert(d->Instruction.Implementation);
  }
  // One distinct implementation per descriptor.
  EXPECT_EQ(implementations.size(), static_cast<std::size_t>(GLOBAL_OPERATIONS_COUNT));
}

TEST(GlobalOperationTable, TheGlobalRegistryHoldsConditionalsProvidersAndGlobalsInIdOrder) {
  // 73 conditionals, 33 default providers and 431 global operations make 537.
  ASSERT_EQ(PredefinedGlobalFunctions.GetSize(), 537);
  int conditionals = 0, providers = 0, globals = 0;
  for (int i = 0; i < PredefinedGlobalFunctions.GetSize(); ++i) {
    const CPredefinedFunctionDescription* d = PredefinedGlobalFunctions[i];
    SCOPED_TRACE(d->Id);
    if (i > 0) {
      EXPECT_LT(PredefinedGlobalFunctions[i - 1]->Id, d->Id);
    }
    if (d->Id >= GLOBAL_OPERATIONS_FIRST_ID) {
      // The ids of the globals have no gaps: the n-th one found, counted from 0, is the first id
      // plus n.
      EXPECT_EQ(d->Id, GLOBAL_OPERATIONS_FIRST_ID + globals);
      ++globals;
    } else if (d->Name == NAME_IF) {
      EXPECT_EQ(d, ConditionalOperation(d->ResultType->Id));
      ++conditionals;
    } else {
      // Stops the test before the counter runs past the id array, should the registry hold an
      // unexpected entry that is neither a conditional nor a global.
      ASSERT_LT(providers, HIDDEN_DEFAULT_PROVIDERS_COUNT);
      EXPECT_EQ(d->Id, HIDDEN_DEFAULT_PROVIDER_IDS[providers]);
      EXPECT_EQ(Text(d->Name), u"");
      EXPECT_EQ(d->Flags, FUNCTION_FLAG_SOURCE_ORDER);
      EXPECT_EQ(d->ResultType->Id, PTD_TDistance);
      EXPECT_EQ(d->ArgumentCount, 0);
      EXPECT_EQ(d->Arguments, nullptr);
      EXPECT_EQ(d->CodeTemplate, nullptr);
      // The providers take TDistance 9..41, before every global TDistance.
      EXPECT_EQ(d->Instruction.InstructionNumber, 9 + providers);
      ++providers;
    }
  }
  EXPECT_EQ(conditionals, 73);
  EXPECT_EQ(providers, HIDDEN_DEFAULT_PROVIDERS_COUNT);
  EXPECT_EQ(globals, GLOBAL_OPERATIONS_COUNT);

  // No id is in two registries.
  std::map<Corv::i32, int> owners;
  // Counts owners over the global registry and the methods of the predefined types, since an id
  // has to name one descriptor across all of them.
  auto collect = [&](const CPredefinedFunctionArray& registry) {
    for (int i = 0; i < registry.GetSize(); ++i) ++owners[registry[i]->Id];
  };
  collect(PredefinedGlobalFunctions);
  for (const CPredefinedTypeDescription* type : PredefinedTypesTable) collect(type->Methods);
  for (const auto& [id, count] : owners) EXPECT_EQ(count, 1) << "id " << id;
}

TEST(GlobalOperationTable, ASecondNumberingChangesNothing) {
  std::vector<int> counts;
  for (const CPredefinedTypeDescription* type : PredefinedTypesTable)
    counts.push_back(type->Interpreter->GetInstructionCount());
  std::vector<Corv::i32> numbers;
  for (int i = 0; i < PredefinedGlobalFunctions.GetSize(); ++i)
    numbers.push_back(PredefinedGlobalFunctions[i]->Instruction.InstructionNumber);
  // Numbering has to be repeatable: a second call may neither append instructions to a type's
  // table nor hand out new numbers. The counts and numbers taken above are compared one by one.
  InitBuiltInInstructions();
  for (int t = 0; t < PREDEFINED_TYPES_COUNT; ++t)
    EXPECT_EQ(PredefinedTypesTable[t]->Interpreter->GetInstructionCount(), counts[t]) << t;
  for (int i = 0; i < PredefinedGlobalFunctions.GetSize(); ++i)
    EXPECT_EQ(PredefinedGlobalFunctions[i]->Instruction.InstructionNumber, numbers[i]);
}

// The table's own counts check the transcription of its rows.
TEST(GlobalOperationTable, TheTablesOwnCountsHold) {
  std::map<int, int> byFlags;
  std::map<std::pair<Corv::i32, int>, int> byOperator;
  std::vector<Corv::i32> withoutTemplate;
  int parameters = 0;
  for (const CGlobalOperationRow& row : GlobalOperationRows()) {
    const CPredefinedFunctionDescription& d = Global(row.Id);
    ++byFlags[d.Flags];
    for (int a = 0; a < d.ArgumentCount; ++a) parameters += d.Arguments[a].Parameter != nullptr;
    if (IsOperatorName(d.Name)) {
      // "-" is counted apart with one and with two operands.
      int arity = OperatorNameCode(d.Name) == -45 ? d.ArgumentCount : 0;
      ++byOperator[{OperatorNameCode(d.Name), arity}];
    }
    if (!d.CodeTemplate) {
      EXPECT_EQ(Text(d.Name), u"Печать") << row.Id;
      withoutTemplate.push_back(row.Id);
    }
  }
  // 184 + 243 + 4 = 431, the number of global operations. The four with both bits set are the lazy
  // logical operators, ids 1807 to 1810.
  EXPECT_EQ(byFlags, (std::map<int, int>{{0, 184}, {1, 243}, {3, 4}}));
  EXPECT_EQ(parameters, 54);
  // Single-character operators are keyed by their negated character code, for example -43 for "+"
  // and -45 for "-". The counts add up to 163, which leaves 268 of the 431 rows with a keyword.
  const std::map<std::pair<Corv::i32, int>, int> operators = {
      {{-43, 0}, 20},     {{-45, 2}, 17},     {{-45, 1}, 6},      {{-42, 0}, 21},     {{-47, 0}, 11},
      {{-60, 0}, 14},     {{-62, 0}, 14},     {{-65547, 0}, 2},   {{-65548, 0}, 2},   {{-65549, 0}, 2},
      {{-65550, 0}, 24},  {{-65551, 0}, 14},  {{-65552, 0}, 8},   {{-65553, 0}, 8},
  };
  EXPECT_EQ(byOperator, operators);
  // 1759 - 1744 + 1 = 16, so with rows in id order the operations without a template form one
  // unbroken run.
  EXPECT_EQ(withoutTemplate.size(), 16u);
  EXPECT_EQ(withoutTemplate.front(), 1744);
  EXPECT_EQ(withoutTemplate.back(), 1759);

  // Over the whole global registry: bit 0 on 353, bit 1 on the "@if" and the
  // lazy "&&" and "||" only.
  int sourceOrder = 0;
  for (int i = 0; i < PredefinedGlobalFunctions.GetSize(); ++i) {
    const CPredefinedFunctionDescription* d = PredefinedGlobalFunctions[i];
    sourceOrder += (d->Flags & FUNCTION_FLAG_SOURCE_ORDER) != 0;
    bool lazy = d->Name == NAME_IF || (d->Id >= 1807 && d->Id <= 1810);
    EXPECT_EQ((d->Flags & FUNCTION_FLAG_LAZY) != 0, lazy) << d->Id;
  }
  // 243 + 4 among the global operations, the 33 providers and the 73 conditionals give 353, so
  // these last two groups carry the bit throughout.
  EXPECT_EQ(sourceOrder, 353);
}

TEST(GlobalOperationTable, ConversionEntriesAreTheConversionOperationsInTableOrder) {
  for (int k = 0; k < TYPE_CONVERSIONS_COUNT; ++k) {
    SCOPED_TRACE(k);
    const CTypeConversion& entry = TypeConversionTable[k];
    const CPredefinedFunctionDescription* d = entry.GetConversion();
    ASSERT_NE(d, nullptr);
    // An entry's position in the conversion table fixes its operation's id. Inserting or moving an
    // entry without moving the operation rows alike breaks this link.
    EXPECT_EQ(d->Id, FIRST_CONVERSION_ID + k);
    EXPECT_EQ(d->Flags, FUNCTION_FLAG_SOURCE_ORDER);
    ASSERT_EQ(d->ArgumentCount, 1);
    EXPECT_EQ(d->Arguments[0].Type, entry.Source);
    EXPECT_EQ(d->ResultType, entry.Target);
    // The lookup has to return this very entry, so a second entry for the same pair of types,
    // hidden behind the first, would be noticed.
    EXPECT_EQ(entry.Source->FindConversion(entry.Target), &entry);
  }
  // "Оценка" converts a fixed number to a quality too, but is no entry.
  const CPredefinedFunctionDescription& estimate = Global(1629);
  EXPECT_EQ(Text(estimate.Name), u"Оценка");
  // The pair has two operations, and the lookup must settle on 1594, the one listed in the table.
  const CTypeConversion* toQuality =
      GetPredefinedTypeDescription(PTD_CFixedNumber)->FindConversion(GetPredefinedTypeDescription(PTD_CQuality));
  ASSERT_NE(toQuality, nullptr);
  EXPECT_EQ(toQuality->GetConversion()->Id, 1594);
  for (const CTypeConversion& entry : TypeConversionTable) EXPECT_NE(entry.ConversionId, 1629);
}

// Closed under chaining; a direct conversion costs 512 or 1024 (a fixed
// number to a quality 20480); one with intermediate types the cheapest
// chain, except an or-hypothesis to its rectangle.
TEST(GlobalOperationTable, ConversionCostsFollowTheChainRule) {
  std::map<std::pair<int, int>, Corv::i32> cost;
  for (const CTypeConversion& entry : TypeConversionTable) {
    auto key = std::make_pair(static_cast<const CPredefinedTypeDescription*>(entry.Source)->Id,
                              static_cast<const CPredefinedTypeDescription*>(entry.Target)->Id);
    // emplace refuses a key that is already there, so a pair listed twice shows up here and does
    // not silently overwrite the first cost.
    EXPECT_TRUE(cost.emplace(key, entry.Cost).second) << "two entries for one pair";
  }
  // For x to y and y to z there must also be an entry x to z, so a conversion never needs chaining
  // at run time. Chains that lead back to their start are left out.
  for (const auto& [xy, c1] : cost)
    for (const auto& [yz, c2] : cost)
      if (xy.second == yz.first && xy.first != yz.second) {
        EXPECT_TRUE(cost.count({xy.first, yz.second})) << xy.first << " to " << yz.second;
      }
  int direct = 0;
  for (const auto& [st, c] : cost) {
    SCOPED_TRACE(testing::Message() << st.first << " to " << st.second);
    // 0 stands for "no chain found", which works because the costs are positive.
    Corv::i32 cheapest = 0;
    for (const auto& [sy, c1] : cost) {
      if (sy.first != st.first || sy.second == st.second) continue;
      auto yt = cost.find({sy.second, st.second});
      // Trying one intermediate type is enough: the table is closed under chaining, so the rest of
      // a longer chain is itself an entry with its own cost. Two steps of 512 and 1024, for
      // example, make 1536.
      if (yt != cost.end() && (cheapest == 0 || c1 + yt->second < cheapest)) cheapest = c1 + yt->second;
    }
    if (cheapest == 0) {
      ++direct;
      // The high cost keeps this conversion behind others when costs are compared, although it is
      // a single step.
      if (st == std::make_pair(int{PTD_CFixedNumber}, int{PTD_CQuality}))
        EXPECT_EQ(c, 20480);
      else
        EXPECT_TRUE(c == 512 || c == 1024) << c;
    } else if (st == std::make_pair(int{PTD_P_CCalligraphOrHypothesis}, int{PTD_CImageRect})) {
      EXPECT_EQ(c, 1024);
    } else {
      EXPECT_EQ(c, cheapest);
    }
  }
  EXPECT_EQ(direct, 45);
}

// Numbers stored code relies on, taken apart from the rows.
TEST(GlobalOperationTable, InstructionNumbersStoredCodeReliesOn) {
  struct CAnchor {
    Corv::i32 id;
    int result;
    Corv::i32 instruction;
  };
  // The numbers are written out by hand, so a change in the rows or in the numbering rule cannot
  // move the expectation along with it. For TDistance, 9 and 41 are the first and last provider
  // and 42 is the first global behind them; for Void, ids 1744 to 1759 fill 8 to 23.
  const CAnchor globals[] = {
      {1536, PTD_Logic, 9},          {1539, PTD_CQuality, 9},  {1558, PTD_P_CHypothesisGenerator, 16},
      {1616, PTD_TDirection, 12},    {569, PTD_TDistance, 9},  {1166, PTD_TDistance, 41},
      {1672, PTD_TDistance, 42},     {1800, PTD_TDistance, 81}, {1744, PTD_Void, 8},
      {1759, PTD_Void, 23},          {1810, PTD_CQuality, 26}, {1809, PTD_CQuality, 25},
      {1807, PTD_Logic, 27},         {1808, PTD_Logic, 28},    {1929, PTD_Logic, 61},
      {1966, PTD_CQuality, 46},
  };
  for (const CAnchor& a : globals) {
    const CPredefinedFunctionDescription& d = Global(a.id);
    // Global returns an empty descriptor for a missing id; -1 then fails the comparison and avoids
    // a read through null.
    EXPECT_EQ(d.ResultType ? d.ResultType->Id : -1, a.result) << a.id;
    EXPECT_EQ(d.Instruction.InstructionNumber, a.instruction) << a.id;
  }
  const std::pair<int, Corv::i32> thunks[] = {{PTD_CString, 9},  {PTD_CUnicodeString, 10}, {PTD_int, 22},
                                              {PTD_Logic, 91},   {PTD_TDistance, 92},     {PTD_CQuality, 47}};
  for (const auto& [type, number] : thunks)
    EXPECT_EQ(GenericOperation(type, 5).Instruction.InstructionNumber, number) << type;
  // The operations 0 to 4 of a type take consecutive numbers: 90 to 94 for an image point, 125 to
  // 129 for a quality. Number 5 is not next to them for a quality, where it has 47.
  for (int g = 0; g < 5; ++g) {
    EXPECT_EQ(GenericOperation(PTD_CImagePoint, g).Instruction.InstructionNumber, 90 + g);
    EXPECT_EQ(GenericOperation(PTD_CQuality, g).Instruction.InstructionNumber, 125 + g);
  }
}

// A program over assembled code.
using CRun = Support::CAssembledRun;

TEST(GlobalOperationTable, AnOperationWithoutItsHandlerFailsAndTracesItsId) {
  std::string traced;
  // The sink captures a local by reference, so the previous one has to be put back before this
  // test ends. An ASSERT added to the loop below could return early and leave the sink pointing at
  // a dead string.
  Corv::TraceSink previous = Corv::SetTraceSink([&](const Corv::CString& text) { traced += text; });
  const CGlobalOperationRow* unbuilt = nullptr;
  for (const CGlobalOperationRow& row : GlobalOperationRows()) {
    if (GlobalOperationHandler(row.Id) != NotBuiltYetHandler(row.Id)) continue;
    // The first unbound operation is remembered for the second half, which reaches it through byte
    // code.
    if (!unbuilt) unbuilt = &row;
    // Cleared for each row, so that an id found in the trace comes from this row's call and not
    // from an earlier one.
    traced.clear();
    CRun run;
    run.assembler.Word(0);
    // A null result is passed on purpose: the handler has to fail before it writes anything.
    ExpectInterpreterError([&] { NotBuiltYetHandler(row.Id)(run.Start(), nullptr); },
                           ERR_INTERPRETER_UNDEFINED_INSTRUCTION);
    EXPECT_NE(traced.find(std::to_string(row.Id)), std::string::npos) << row.Id;
  }
  Corv::SetTraceSink(previous);
  // Skipping comes after the loop and after the old sink is back, so nothing stays installed once
  // all handlers exist.
  if (!unbuilt) GTEST_SKIP() << "every global operation has its handler";

  // Reached through byte code, by its instruction number.
  const CPredefinedFunctionDescription& d = Global(unbuilt->Id);
  CRun run;
  run.assembler.Word(static_cast<Corv::u32>(d.Instruction.InstructionNumber));
  // A Void operation has no value to write, so its result is null; for the other types the result
  // type's own table creates an object of the matching kind.
  std::unique_ptr<CTypifiedObjectBase> result(d.ResultType->Id == PTD_Void ? nullptr
                                                                           : d.InstructionTable->CreateValue());
  ExpectInterpreterError([&] { d.InstructionTable->Evaluate(run.Start(), result.get()); },
                         ERR_INTERPRETER_UNDEFINED_INSTRUCTION);
}

TEST(GlobalOperationTable, AProviderNamedByItsNumberWritesZero) {
  for (Corv::i32 id : HIDDEN_DEFAULT_PROVIDER_IDS) {
    const CPredefinedFunctionDescription& d = Global(id);
    CRun run;
    // A provider takes no arguments, so its instruction number is the whole program, and reading
    // must stop right behind that word.
    run.assembler.Word(static_cast<Corv::u32>(d.Instruction.InstructionNumber));
    CProgramState& state = run.Start();
    EXPECT_EQ(CTypeInterpreter<PTD_TDistance>::EvaluateValue(state), 0) << id;
    EXPECT_EQ(state.GetCodeOffset(), run.code.GetCodeLength());
  }
}

} // namespace
