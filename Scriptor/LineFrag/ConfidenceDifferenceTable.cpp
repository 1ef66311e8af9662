// The confidence-difference table: 687 x 687 bytes, every pair 0 except the
// listed records, the entry of (a, b) at b x 687 + a.
//
// Only the records below are known to this build; every other pair stays 0,
// so highlight levels trust the better of two readings more readily than a
// full table would let them.
#include "Scriptor/LineFrag/ConfidenceDifferenceTable.h"

#include "corvel/Exception.h"

#include <cmath>
#include <memory>

namespace {

constexpr Corv::i32 kSide = 687;

struct CDifferenceRecord {
  Corv::i16 First;
  Corv::i16 Second;
  double Value;
};

constexpr CDifferenceRecord kRecords[] = {
    {10, 17, 38}, {10, 20, 8},  {10, 21, 7},   {10, 22, 1},   {10, 23, 0},   {10, 24, 1},
    {10, 26, 12}, {10, 27, 16}, {686, 73, 3},  {686, 264, 3}, {686, 303, 3},
};

const Corv::u8* Table() {
  static const std::unique_ptr<Corv::u8[]> table = [] {
    auto t = std::make_unique<Corv::u8[]>(static_cast<size_t>(kSide) * kSide);
    for (const CDifferenceRecord& r : kRecords)
      t[static_cast<size_t>(r.Second) * kSide + r.First] = static_cast<Corv::u8>(std::lround(r.Value));
    return t;
  }();
  return table.get();
}

} // namespace

Corv::i32 GetConfidenceDifference(TGraphemeCode first, TGraphemeCode second) {
  if (!IsValidGrapheme(first) || !IsValidGrapheme(second))
    CORV_INTERNAL_ERROR("LineFrag\\ConfidenceDifferenceTable", 58);
  if (first >= kSide || second >= kSide) return 10;
  return Table()[static_cast<size_t>(second) * kSide + first];
}
