// The length weights of the language models: W (words), D (mixed with
// digits), N (numbers), U (the upper weights of expressions) and the
// general table G, by body length; and the blend of a model's weight with G
// that the bound test and the length score share.
#pragma once

#include "corvel/Types.h"

enum class TLengthTable {
#define LENGTH_TABLE(name, ...) name,
#include "Scriptor/Context/ContextTables.inc"
#undef LENGTH_TABLE
};

// The table's value at min(length, last index); a negative length counts as 0.
Corv::i32 LengthTableValue(TLengthTable table, Corv::i32 length);
// G(n) = G[min(n, 10)] + 5 x max(n - 10, 0).
Corv::i32 GeneralLengthWeight(Corv::i32 length);
// W(n) + round((U(n) - W(n)) x percent / 100), halves away from zero: the
// weight of an expression model whose description has this weight.
Corv::i32 ExpressionLengthWeight(Corv::i32 length, Corv::i32 percent);
// weight + (general - weight) x percent / 100, the division rounding halves
// away from zero.
Corv::i32 BlendLengthWeight(Corv::i32 weight, Corv::i32 general, Corv::i32 percent);
