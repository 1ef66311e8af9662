// The calling form of every global operation, generated from its row: the
// result type id, the flags and the operand type ids of operation Id, so that
// a handler unit states only what an operation computes.
// GlobalHandler<Id, Function> is the built-in frame over that row;
// GLOBAL_HANDLER(id, function) makes the entry of the id-indexed handler table.
#pragma once

#include "Shared/RecTools/Calligraph/BuiltInHandler.h"
#include "Shared/RecTools/Calligraph/GlobalOperationHandlers.h"

namespace BuiltIns {

template <Corv::i32 Id> struct CGlobalSignature;

// The frame as operation Id's own handler: each descriptor has its own
// implementation even where two rows compute alike.
template <Corv::i32 Id, TInstructionHandler Frame>
void OwnHandler(CProgramState& state, CTypifiedObjectBase* result) {
  Frame(state, result);
}

#define ARGUMENT(type, name) PTD_##type
#define GLOBAL_OPERATION(id, keyword, code, flags, result, instruction, codeTemplate, count, ...)           \
  template <> struct CGlobalSignature<id> {                                                                \
    static constexpr int Result = PTD_##result;                                                            \
    static constexpr Corv::u16 Flags = flags;                                                              \
    template <auto Function>                                                                               \
    static constexpr TInstructionHandler Handler =                                                         \
        &OwnHandler<id, &BuiltInHandler<PTD_##result, flags, Function __VA_OPT__(, ) __VA_ARGS__>>;        \
  };
#include "Shared/RecTools/Calligraph/GlobalOperations.inc"
#undef GLOBAL_OPERATION
#undef ARGUMENT

// The handler of operation Id computing Function over the row's operands.
template <Corv::i32 Id, auto Function>
inline constexpr TInstructionHandler GlobalHandler = CGlobalSignature<Id>::template Handler<Function>;

// One entry of the handler table.
struct CGlobalBinding {
  Corv::i32 Id;
  TInstructionHandler Handler;
};

} // namespace BuiltIns

// The entry of operation id computing the function (a function or a
// captureless lambda) over the row's operands.
#define GLOBAL_HANDLER(id, ...) ::BuiltIns::CGlobalBinding{id, ::BuiltIns::GlobalHandler<id, __VA_ARGS__>}
// The entry of operation id with a handler of its own.
#define GLOBAL_OWN_HANDLER(id, handler) ::BuiltIns::CGlobalBinding{id, handler}
