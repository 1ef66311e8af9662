/*
 * Builds, for each grapheme, a run of twin pairs in one shared array and an index that finds the
 * run by grapheme code. The constructor compares each grapheme that has readings with every other
 * one, and GetTwins then only looks up the finished run. The U-like classes are a separate object,
 * built on first use.
 */
#include "Scriptor/Context/TwinGraphemesTable.h"

#include "Scriptor/Context/GraphemeClasses.h"

#include "corvel/Exception.h"
#include "corvel/Memory.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr const char* kSource = "Scriptor/Context/TwinGraphemes";

// How typical a reading is for a grapheme: 0 without a record (or for a
// record that is no derived form, or one flagged 32), else 1, 2 or 3 by its
// flags 16 and 8.
int ReadingClass(const CTranslationTable& table, TGraphemeCode g, const char16_t* text) {
  const int found = table.FindRecord(g, text);
  if (found < 0) return 0;
  const Corv::u32 flags = table.GetRecord(found).Flags;
  if ((flags & 2u) == 0 || (flags & 32u) != 0) return 0;
  if (flags & 16u) return 1;
  if (flags & 8u) return 2;
  return 3;
}

} // namespace

CTwinGraphemesTable::CTwinGraphemesTable(const CGridMap& map, const CTranslationTable& table,
                                         const CGridSet& graphemes) {
  auto hasReadings = [&](int g) {
    return graphemes.Has(static_cast<TGraphemeCode>(g)) && map.GetTextCount(static_cast<TGraphemeCode>(g)) != 0;
  };
  for (int g = 0; g < GraphemeCodesCount; ++g) {
    if (!hasReadings(g)) continue;
    const TGraphemeCode code = static_cast<TGraphemeCode>(g);
    const std::size_t start = pairs_.size();
    for (int h = 0; h < GraphemeCodesCount; ++h) {
      if (h == g || !hasReadings(h)) continue;
      const TGraphemeCode twin = static_cast<TGraphemeCode>(h);
      const int length = map.GetTextLength(twin);
      bool covered = true;
      // Lower than the difference of two reading classes can be (-3 to 3), so the first reading
      // replaces it.
      int value = -32768;
      for (int i = 0; i < map.GetTextCount(twin) && covered; ++i) {
        const char16_t* reading = map.GetText(twin, i);
        covered = map.HasText(code, std::u16string_view(reading, static_cast<std::size_t>(length)));
        // The largest difference over the twin's readings is kept: classes 3 against 1 and 2
        // against 2 give 2 and 0, so the value is 2.
        value = std::max(value, ReadingClass(table, code, reading) - ReadingClass(table, twin, reading));
      }
      if (!covered) continue;
      // Start and Count are 16 bits wide and must be able to hold positions in pairs_.
      if (pairs_.size() >= 32766) CORV_INTERNAL_ERROR(kSource, __LINE__);
      pairs_.push_back({static_cast<Corv::u16>(h), static_cast<Corv::i16>(value)});
    }
    if (pairs_.size() == start) continue;
    // Fills the codes without twins with empty entries, so that the next entry lands at index g.
    // If the first grapheme with twins is 5, entries 0 to 4 get a count of 0.
    index_.resize(static_cast<std::size_t>(g), CEntry{0, 0});
    index_.push_back({static_cast<Corv::u16>(pairs_.size() - start), static_cast<Corv::u16>(start)});
  }
}

int CTwinGraphemesTable::GetTwins(TGraphemeCode g, const CPair*& first) const {
  first = nullptr;
  if (static_cast<Corv::u16>(g) >= index_.size()) return 0;
  const CEntry& entry = index_[static_cast<std::size_t>(g)];
  if (entry.Count == 0) return 0;
  // Points into pairs_, so it is valid only while the table lives.
  first = pairs_.data() + entry.Start;
  return entry.Count;
}

const CGraphemeClasses& GetULikeGraphemeClasses() {
  static const char* const strings[] = {"U u1", "U: u1:", "U| u1|", nullptr};
  static const CGraphemeClasses* classes = [] {
    Corv::CMemoryManagerSwitcher runtime(Corv::DefaultManager());
    return new CGraphemeClasses(strings);
  }();
  return *classes;
}
