/*
 * Checks that the packed flag fields of a variant do not overlap and that the alternative penalty
 * is rounded as expected.
 */
#include "Scriptor/Context/VariantFlags.h"

#include <gtest/gtest.h>

namespace {

TEST(VariantFlags, FieldsKeepTheirBitsApart) {
  for (const CVariantFlagField& field : VariantFlags::All) {
    CVariantFlags flags;
    // The largest value that fits the field: a width of 2 gives 3. Writing it sets every bit the
    // field owns, so an overlap would show in another field.
    const Corv::u32 full = (1u << field.Width) - 1;
    flags.Set(field, full);
    for (const CVariantFlagField& other : VariantFlags::All) {
      const bool same = other.Byte == field.Byte && other.Shift == field.Shift;
      EXPECT_EQ(flags.Get(other), same ? full : 0u) << field.Byte << ":" << field.Shift;
    }
    flags.Set(field, 0);
    EXPECT_EQ(flags.Get(field), 0u);
  }
  CVariantFlags flags;
  flags.Set(VariantFlags::CannotWin, 1);
  flags.Set(VariantFlags::TrailingCommaMark, 1);
  EXPECT_EQ(flags.Bytes[2], 0x10);
  EXPECT_EQ(flags.Word, 0x100);
}

TEST(VariantFlags, PenaltiesRoundHalvesAwayFromZero) {
  struct Case {
    int confidence, factor, penalty;
  } cases[] = {{40, 300, 18}, {55, 300, 0}, {0, 256, 55}, {54, 128, 1}, {54, 127, 0}, {53, 64, 1}};
  // The rows fit (55 - confidence) * factor / 256: 15 * 300 / 256 is 17.6 and gives 18, 128 / 256
  // is a half and gives 1, and 127 / 256 gives 0.
  for (const Case& c : cases) EXPECT_EQ(AlternativePenalty(c.confidence, c.factor), c.penalty);
}

} // namespace
