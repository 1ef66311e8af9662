// Grapheme substitution tables and the module's group and pair tables.
#include "Shared/RecTools/SUBSTIT.h"

#include "Shared/RecTools/CodeIndex.h"
#include "Shared/RecTools/GridStr.h"

#include "corvel/Exception.h"

#include <cstring>
#include <memory>

namespace {

constexpr const char* kSource = "Shared/RecTools/SUBSTIT";

// Grapheme, substitute, extra ascending, weight descending: records equal in
// all but weight are neighbours, so the walk of Close finds every duplicate.
bool SortsBefore(const CSubstitutionRecord& a, const CSubstitutionRecord& b) {
  // The three keys ascend so that the records of one grapheme lie together, as the index of Close
  // needs. Only the weight is reversed, which puts the record to keep first among equal ones.
  if (a.Grapheme != b.Grapheme) return a.Grapheme < b.Grapheme;
  if (a.Substitute != b.Substitute) return a.Substitute < b.Substitute;
  if (a.Extra != b.Extra) return a.Extra < b.Extra;
  return a.Weight > b.Weight;
}

// Table A: graphemes written so alike that any member may stand for another.
const CSubstitutionGroupSource kGroups[] = {
#define SUBSTITUTION_GROUP(text) {text, 0, 0},
#include "Shared/RecTools/SubstitutionLists.inc"
#undef SUBSTITUTION_GROUP
    {nullptr, 0, 0},
};

// Table B: single pairs with their weights.
const CSubstitutionPairSource kPairs[] = {
#define SUBSTITUTION_PAIR(grapheme, substitute, weight) {grapheme, substitute, weight, 0},
#include "Shared/RecTools/SubstitutionLists.inc"
#undef SUBSTITUTION_PAIR
    {nullptr, nullptr, 0, 0},
};

// Null before RegisterSubstitutionTables and after UnregisterSubstitutionTables; the getters turn
// a null into an internal error.
std::unique_ptr<CSubstitutionTable> GroupTable;
std::unique_ptr<CSubstitutionTable> PairTable;

} // namespace

void CSubstitutionTable::Add(Corv::u16 grapheme, Corv::u16 substitute, Corv::i32 weight,
                             Corv::i32 extra) {
  if (!open_ || grapheme == substitute) CORV_INTERNAL_ERROR(kSource, 174);
  records_.Add({grapheme, substitute, weight, extra});
}

void CSubstitutionTable::Close() {
  CSubstitutionRecord* r = records_.Data();
  int n = records_.GetSize();
  Corv::QuickSort(r, n, SortsBefore);
  // The walk runs from the end because a removal shifts only records at or above the removed
  // place, so the pairs still to be compared keep their indexes.
  for (int i = n - 1; i > 0; --i) {
    const CSubstitutionRecord& a = r[i - 1];
    const CSubstitutionRecord& b = r[i];
    if (a.Grapheme != b.Grapheme || a.Substitute != b.Substitute || a.Extra != b.Extra) continue;
    // After the sort the weight of b is not above that of a, so the later record goes. Weights 0,
    // -2, -5 under one key lose -5 first, then -2, and 0 stays.
    const int removed = b.Weight > a.Weight ? i - 1 : i;
    std::memmove(r + removed, r + removed + 1, sizeof(CSubstitutionRecord) * static_cast<std::size_t>(n - removed - 1));
    --n;
  }
  records_.SetSize(n);

  index_.Clear();
  index_.SetSize(GraphemeCodesCount + 1);
  if (BuildCodeIndex(index_, GraphemeCodesCount, n, [r](int i) { return r[i].Grapheme; }) != n)
    CORV_INTERNAL_ERROR(kSource, 146);
  // The extra last entry lets GetRecords subtract neighbouring entries for the highest code too.
  index_[GraphemeCodesCount] = n;
  // Until this is set the size is 0, so GetRecords finds nothing in an open table.
  indexSize_ = GraphemeCodesCount;
  open_ = false;
}

// A pair counts in one direction only: the reverse needs its own entry, whereas a group yields
// both.
void CSubstitutionTable::FillFromPairs(const CSubstitutionPairSource* list) {
  for (; list->Grapheme != nullptr; ++list)
    Add(static_cast<Corv::u16>(GraphemeCodeByName(list->Grapheme)),
        static_cast<Corv::u16>(GraphemeCodeByName(list->Substitute)), list->Weight, list->Extra);
}

void CSubstitutionTable::FillFromGroups(const CSubstitutionGroupSource* list) {
  for (; list->Graphemes != nullptr; ++list) {
    const CGridStr group(list->Graphemes);
    // A group of 3 names gives 6 records. The test compares positions, not codes, so a name
    // repeated within a group reaches Add with two equal codes and raises its internal error.
    for (int i = 0; i < group.GetLength(); ++i)
      for (int j = 0; j < group.GetLength(); ++j)
        if (i != j)
          Add(static_cast<Corv::u16>(group[i]), static_cast<Corv::u16>(group[j]), list->Weight,
              list->Extra);
  }
}

const CSubstitutionRecord* CSubstitutionTable::GetRecords(TGraphemeCode grapheme, int& count) const {
  // The unsigned 16-bit value cannot be negative, so one comparison bounds the code at both ends.
  const unsigned g = static_cast<Corv::u16>(grapheme);
  if (g >= static_cast<unsigned>(indexSize_)) {
    count = 0;
    return nullptr;
  }
  count = index_[g + 1] - index_[g];
  // A code inside the index may have no records; count is then 0 and the pointer must not be read.
  return records_.Data() + index_[g];
}

bool CSubstitutionTable::IsSubstitute(TGraphemeCode grapheme, TGraphemeCode substitute) const {
  int count = 0;
  const CSubstitutionRecord* r = GetRecords(grapheme, count);
  for (int i = 0; i < count; ++i)
    if (r[i].Substitute == static_cast<Corv::u16>(substitute)) return true;
  return false;
}

// This is one pass, not a closure. With the set {7} and the records (3, 5), (5, 7), 3 is passed
// over before 5 is added, so the result is {5, 7}.
void CSubstitutionTable::AddSubstitutionsToGridSet(CGridSet& set) const {
  if (open_) CORV_INTERNAL_ERROR(kSource, 154);
  for (const CSubstitutionRecord& r : records_)
    if (set.Has(static_cast<TGraphemeCode>(r.Substitute))) set.Include(static_cast<TGraphemeCode>(r.Grapheme));
}

const CSubstitutionTable& GetGroupSubstitutionTable() {
  if (!GroupTable) CORV_INTERNAL_ERROR(kSource, __LINE__);
  return *GroupTable;
}

const CSubstitutionTable& GetPairSubstitutionTable() {
  if (!PairTable) CORV_INTERNAL_ERROR(kSource, __LINE__);
  return *PairTable;
}

void RegisterSubstitutionTables() {
  auto groups = std::make_unique<CSubstitutionTable>();
  groups->FillFromGroups(kGroups);
  groups->Close();
  auto pairs = std::make_unique<CSubstitutionTable>();
  pairs->FillFromPairs(kPairs);
  pairs->Close();
  // Both tables are complete and closed before either is published, so the getters do not hand out
  // an open one.
  GroupTable = std::move(groups);
  PairTable = std::move(pairs);
}

// References obtained from the getters are invalid from here on.
void UnregisterSubstitutionTables() {
  PairTable.reset();
  GroupTable.reset();
}
