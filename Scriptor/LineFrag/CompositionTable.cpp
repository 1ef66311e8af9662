/*
 * Holds the pairs of graphemes that can be joined into one, with flag bits and bonuses for the
 * separate and the joined reading. The constructor turns names into codes, sorts the rows and
 * builds an index by first grapheme, so a lookup is two array reads. One shared table is built on
 * first use and is constant afterwards.
 */
#include "Scriptor/LineFrag/CompositionTable.h"

#include "Shared/RecTools/CodeIndex.h"

#include <algorithm>

namespace {

struct CCompositionText {
  const char* First;
  const char* Second;
  const char* Joined;
  Corv::u32 Bits;
  Corv::i32 BonusSeparate;
  Corv::i32 BonusJoined;
};

// Different first graphemes may share a result: "U" and "u1" with a comma both give "u,". Row
// order is free, as the constructor sorts.
constexpr CCompositionText kRows[] = {
    // The first two rows join a soft sign and a stroke or an apostrophe into a yery.
    {"\xFC", "|", "\xFB", 0x200, 6, 6},  {"\xFC", "'", "\xFB", 0x6, -1, -1},  {"'", "'", "\"", 0x0, 5, 5},
    {"<", "<", "<<", 0x0, 5, 5},   {">", ">", ">>", 0x0, 5, 5},   {"U", ",", "u,", 0x6, 1, 1},
    {"u1", ",", "u,", 0x6, 1, 1},  {"a1", ",", "a1,", 0x6, 1, 1}, {"i", ",", "i,", 0x6, 1, 1},
    {"E", ",", "E,", 0x6, 1, 1},   {"E1", ",", "E,", 0x6, 1, 1},  {"e", ",", "e,", 0x6, 1, 1},
    {"I", ",", "I,", 0x6, 1, 1},   {"A", ",", "A,", 0x6, 1, 1},   {"I", "'", "I/", 0x6, 1, 1},
    {"A", "'", "A/", 0x6, 1, 1},   {"a", "'", "a/", 0x6, 1, 1},   {"a1", "'", "a1/", 0x6, 1, 1},
    {"O", "'", "O/", 0x6, 1, 1},   {"E", "'", "E/", 0x6, 1, 1},   {"Y", "'", "Y/", 0x6, 1, 1},
    {"U", "'", "U/", 0x6, 1, 1},   {"u1", "'", "u1/", 0x6, 1, 1}, {"e", "'", "e/", 0x6, 1, 1},
    {"y", "'", "y/", 0x6, 1, 1},   {"d", "'", "d'", 0x6, 1, 1},   {"t", "'", "t'", 0x6, 1, 1},
    {"l", "'", "l'", 0x6, 1, 1},   {",", ",", "\"1", 0x0, 5, 5},
};

constexpr const char* kNoClasses[] = {nullptr};

} // namespace

CCompositionTable::CCompositionTable() : classes_(kNoClasses) {
  for (const CCompositionText& t : kRows)
    rows_.Add(CCompositionRow{GraphemeCodeByName(t.First), GraphemeCodeByName(t.Second),
                              GraphemeCodeByName(t.Joined), t.Bits, t.BonusSeparate, t.BonusJoined});
  // The index needs rows with the same first code side by side, so sorting must come before it.
  std::stable_sort(rows_.begin(), rows_.end(), [](const CCompositionRow& a, const CCompositionRow& b) {
    return a.First != b.First ? a.First < b.First : a.Second < b.Second;
  });
  // The extra entry lets start_[g + 1] be read for the last code too.
  BuildCodeIndex(start_, GraphemeCodesCount + 1, rows_.GetSize(), [&](int i) { return rows_[i].First; });
  for (const CCompositionRow& r : rows_) {
    records_.Add(CGraphemeJoinRecord{r.First, r.Second, r.Joined});
    seconds_.Include(r.Second);
  }
}

const CCompositionRow* CCompositionTable::RowsOf(TGraphemeCode g, Corv::i32& count) const {
  // The cast turns a negative code into a large one, so one comparison guards both ends of the
  // index.
  if (static_cast<Corv::u16>(g) >= GraphemeCodesCount) {
    count = 0;
    return nullptr;
  }
  // A valid code without rows gives count 0 but not a null pointer, so callers must go by the
  // count.
  count = start_[g + 1] - start_[g];
  return rows_.Data() + start_[g];
}

bool CCompositionTable::IsFirst(TGraphemeCode g) const {
  Corv::i32 n = 0;
  RowsOf(g, n);
  return n > 0;
}

const CCompositionTable& GetCompositionTable() {
  static const CCompositionTable table;
  return table;
}
