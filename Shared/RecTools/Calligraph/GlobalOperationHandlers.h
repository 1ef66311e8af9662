// The implementations of the global operations, one handler per id 1536..1966,
// looked up by id when the operations are registered. An operation whose
// handler is not built yet holds its own handler that traces its id and
// raises ERR_INTERPRETER_UNDEFINED_INSTRUCTION: numbering counts it like any
// other, so every instruction number is final, and code that reaches it fails
// cleanly instead of computing a made-up value.
#pragma once

#include "Shared/Interpreter/InstructionHandler.h"
#include "corvel/Types.h"

inline constexpr Corv::i32 GLOBAL_OPERATIONS_FIRST_ID = 1536;
inline constexpr int GLOBAL_OPERATIONS_COUNT = 431;

// The handler of the global operation with that id; an id outside
// 1536..1966 is an internal error.
TInstructionHandler GlobalOperationHandler(Corv::i32 id);
// The "not built yet" handler of that id (what GlobalOperationHandler gives
// until the operation's own handler is entered).
TInstructionHandler NotBuiltYetHandler(Corv::i32 id);
