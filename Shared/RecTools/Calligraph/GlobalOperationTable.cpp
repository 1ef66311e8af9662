/*
 * Turns the generated operation rows into a constant table and, at registration, into the
 * descriptors that are passed to the global registry together with their handlers. The records
 * live in static arrays sized from that same table: a descriptor points at its slice of Arguments,
 * and a named argument points at its own entry of Parameters. The providers go in before the rows,
 * which keeps the ids rising.
 */
#include "Shared/RecTools/Calligraph/GlobalOperationTable.h"

#include "Shared/Interpreter/Interpreter.h"
#include "Shared/Interpreter/PredefinedFunctions.h"
#include "Shared/Interpreter/TypeDescription.h"
#include "Shared/RecTools/Calligraph/BuiltInHandler.h"

namespace {

constexpr CGlobalOperationRow ROWS[] = {
#define ARGUMENT(type, name) {PTD_##type, name}
#define GLOBAL_OPERATION(id, keyword, code, flags, result, instruction, codeTemplate, count, ...)           \
  {id, keyword, code, flags, PTD_##result, instruction, codeTemplate, count, {__VA_ARGS__}},
#include "Shared/RecTools/Calligraph/GlobalOperations.inc"
#undef GLOBAL_OPERATION
#undef ARGUMENT
};
static_assert(sizeof ROWS / sizeof ROWS[0] == GLOBAL_OPERATIONS_COUNT);
// The ids must run without gap or repeat, so that row k is operation 1536 + k and the last, row
// 430, is 1966.
static_assert([] {
  for (int k = 0; k < GLOBAL_OPERATIONS_COUNT; ++k)
    if (ROWS[k].Id != GLOBAL_OPERATIONS_FIRST_ID + k) return false;
  return true;
}());

// Evaluated at compile time to size the arrays below: false counts every argument, true only the
// named ones, since RegisterRows takes a parameter record for those alone.
constexpr int CountArguments(bool namedOnly) {
  int count = 0;
  for (const CGlobalOperationRow& row : ROWS)
    for (int a = 0; a < row.ArgumentCount; ++a) count += !namedOnly || row.Arguments[a].ParameterName != nullptr;
  return count;
}

constexpr char16_t EMPTY_NAME[] = u"";

CPredefinedFunctionDescription ProviderDescriptors[HIDDEN_DEFAULT_PROVIDERS_COUNT];
CPredefinedFunctionDescription Descriptors[GLOBAL_OPERATIONS_COUNT];
CPredefinedFunctionArgument Arguments[CountArguments(false)];
CPredefinedParameterDescription Parameters[CountArguments(true)];

void RegisterProviders() {
  CPredefinedTypeDescription* distance = GetPredefinedTypeDescription(PTD_TDistance);
  for (int k = 0; k < HIDDEN_DEFAULT_PROVIDERS_COUNT; ++k) {
    CPredefinedFunctionDescription& d = ProviderDescriptors[k];
    d = CPredefinedFunctionDescription{};
    d.Id = HIDDEN_DEFAULT_PROVIDER_IDS[k];
    d.Name = EMPTY_NAME;
    d.ResultType = distance;
    d.Flags = FUNCTION_FLAG_SOURCE_ORDER;
    RegisterPredefinedFunction(d, BuiltIns::DefaultDistanceProvider, PredefinedGlobalFunctions);
  }
}

void RegisterRows() {
  int nextArgument = 0, nextParameter = 0;
  for (int k = 0; k < GLOBAL_OPERATIONS_COUNT; ++k) {
    const CGlobalOperationRow& row = ROWS[k];
    // Taken before the inner loop moves nextArgument on: after rows of 2 and 3 arguments the next
    // slice starts at Arguments[5]. A row without arguments gets null, not the start of the next
    // row's slice.
    CPredefinedFunctionArgument* arguments = row.ArgumentCount ? &Arguments[nextArgument] : nullptr;
    for (int a = 0; a < row.ArgumentCount; ++a) {
      CPredefinedParameterDescription* parameter = nullptr;
      if (row.Arguments[a].ParameterName) {
        parameter = &Parameters[nextParameter++];
        *parameter = {row.Arguments[a].ParameterName, nullptr, 0, nullptr};
      }
      Arguments[nextArgument++] = {GetPredefinedTypeDescription(row.Arguments[a].Type), parameter};
    }
    CPredefinedFunctionDescription& d = Descriptors[k];
    // Starts from a default descriptor, so fields not set below keep nothing from an earlier
    // registration.
    d = CPredefinedFunctionDescription{};
    d.Id = row.Id;
    d.CodeTemplate = row.CodeTemplate;
    d.Name = row.Keyword ? row.Keyword : OperatorName(row.OperatorCode);
    d.ResultType = GetPredefinedTypeDescription(row.Result);
    d.Flags = row.Flags;
    d.ArgumentCount = row.ArgumentCount;
    d.Arguments = arguments;
    RegisterPredefinedFunction(d, GlobalOperationHandler(row.Id), PredefinedGlobalFunctions);
  }
}

} // namespace

std::span<const CGlobalOperationRow> GlobalOperationRows() { return ROWS; }

void RegisterGlobalOperations() {
  // Every provider id lies below the first global operation.
  static_assert(HIDDEN_DEFAULT_PROVIDER_IDS[HIDDEN_DEFAULT_PROVIDERS_COUNT - 1] < GLOBAL_OPERATIONS_FIRST_ID);
  RegisterProviders();
  RegisterRows();
}
