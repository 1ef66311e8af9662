/*
 * Looks up length weights by table and body length, and blends a model's weight with a general one
 * in integer arithmetic.
 */
#include "Scriptor/Context/Models/LengthTables.h"

#include <algorithm>
#include <span>

namespace {

#define LENGTH_TABLE(name, ...) constexpr Corv::i32 k##name[] = {__VA_ARGS__};
#include "Scriptor/Context/ContextTables.inc"
#undef LENGTH_TABLE

// The same include expands in the same order here and in TLengthTable, so the enum value is the
// index of its table.
constexpr std::span<const Corv::i32> kTables[] = {
#define LENGTH_TABLE(name, ...) k##name,
#include "Scriptor/Context/ContextTables.inc"
#undef LENGTH_TABLE
};

Corv::i32 DivideRounded(Corv::i32 value, Corv::i32 divisor) {
  // Integer division truncates toward zero, so half the divisor is first added away from zero: 250
  // / 100 gives 3 and -250 / 100 gives -3.
  return (value > 0 ? value + divisor / 2 : value - divisor / 2) / divisor;
}

} // namespace

Corv::i32 LengthTableValue(TLengthTable table, Corv::i32 length) {
  const std::span<const Corv::i32> values = kTables[static_cast<int>(table)];
  const auto last = static_cast<Corv::i32>(values.size()) - 1;
  return values[static_cast<std::size_t>(std::clamp(length, 0, last))];
}

Corv::i32 GeneralLengthWeight(Corv::i32 length) {
  return LengthTableValue(TLengthTable::G, length) + 5 * std::max(length - 10, 0);
}

Corv::i32 ExpressionLengthWeight(Corv::i32 length, Corv::i32 percent) {
  return BlendLengthWeight(LengthTableValue(TLengthTable::W, length), LengthTableValue(TLengthTable::U, length),
                           percent);
}

Corv::i32 BlendLengthWeight(Corv::i32 weight, Corv::i32 general, Corv::i32 percent) {
  // Weight 10, general 15 and 50 percent give 10 + round(250 / 100) = 13.
  return weight + DivideRounded((general - weight) * percent, 100);
}
