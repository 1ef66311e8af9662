/*
 * Builds the dense table that maps each built-in operation id to its instruction handler. Every
 * slot starts with a placeholder that raises an interpreter error, and the seven units then
 * replace slots by id. A lookup subtracts the first id, so an id outside the range is an internal
 * error.
 */
#include "Shared/RecTools/Calligraph/GlobalOperationHandlers.h"
#include "Shared/RecTools/Calligraph/GlobalOperationUnits.h"

#include "Shared/Interpreter/InterpreterError.h"
#include "corvel/Exception.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

constexpr char SOURCE[] = "Shared\\RecTools\\Calligraph\\GlobalOperationHandlers";

using THandlerTable = std::array<TInstructionHandler, GLOBAL_OPERATIONS_COUNT>;

// The trace names the id, since the error raised next is given only a general code.
[[noreturn]] void RaiseNotBuiltYet(Corv::i32 id) {
  Corv::Trace("built-in operation %d is not built yet\n", static_cast<int>(id));
  ThrowInterpreterError(ERR_INTERPRETER_UNDEFINED_INSTRUCTION);
}

// One distinct handler per id, so that each descriptor has its own.
template <Corv::i32 Id> void NotBuiltYetInstruction(CProgramState&, CTypifiedObjectBase*) { RaiseNotBuiltYet(Id); }

constexpr THandlerTable NotBuiltYetHandlers() {
  return []<std::size_t... I>(std::index_sequence<I...>) {
    // I = 0 stands for the first id, so slot k holds the placeholder of the first id plus k.
    return THandlerTable{&NotBuiltYetInstruction<GLOBAL_OPERATIONS_FIRST_ID + static_cast<Corv::i32>(I)>...};
  }(std::make_index_sequence<GLOBAL_OPERATIONS_COUNT>{});
}

// Filled at compile time, so it can be read even during static initialisation.
constinit const THandlerTable NOT_BUILT_YET = NotBuiltYetHandlers();

std::size_t IndexOf(Corv::i32 id) {
  if (id < GLOBAL_OPERATIONS_FIRST_ID || id >= GLOBAL_OPERATIONS_FIRST_ID + GLOBAL_OPERATIONS_COUNT)
    CORV_INTERNAL_ERROR(SOURCE, 40);
  return static_cast<std::size_t>(id - GLOBAL_OPERATIONS_FIRST_ID);
}

THandlerTable MakeHandlers() {
  THandlerTable table = NotBuiltYetHandlers();
  // The handler units enter their operations here, by id; an id entered
  // twice is an internal error.
  for (TGlobalBindings (*unit)() :
       {&ConversionOperationHandlers, &ConstructorOperationHandlers, &FunctionOperationHandlers,
        &ArithmeticOperationHandlers, &ComparisonOperationHandlers, &PrintingOperationHandlers,
        &FuzzyOperationHandlers})
    for (const BuiltIns::CGlobalBinding& binding : unit()) {
      std::size_t k = IndexOf(binding.Id);
      // A slot that no longer holds its own placeholder has been claimed already.
      if (table[k] != NOT_BUILT_YET[k]) CORV_INTERNAL_ERROR(SOURCE, 58);
      table[k] = binding.Handler;
    }
  return table;
}

// Filled at the first registration, from the units' constant tables.
const THandlerTable& Handlers() {
  // Built once, even if several threads make the first call together.
  static const THandlerTable handlers = MakeHandlers();
  return handlers;
}

} // namespace

TInstructionHandler GlobalOperationHandler(Corv::i32 id) { return Handlers()[IndexOf(id)]; }

// Answers from the constant table, without building the other one.
TInstructionHandler NotBuiltYetHandler(Corv::i32 id) { return NOT_BUILT_YET[IndexOf(id)]; }
