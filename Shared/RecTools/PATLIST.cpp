/*
 * Answers whether a pattern is admitted and combines two lists into one. Each lookup starts at the
 * grapheme set: a code inside it is decided by the excluded ids, a code outside it by the included
 * ids. The id arrays are unsorted and scanned linearly. Check enforces this split; comparison runs
 * it first and Intersect runs it at the end.
 */
#include "Shared/RecTools/PATLIST.h"

#include "corvel/Exception.h"

namespace {

constexpr const char* kSource = "RecTools\\PATLIST";

bool Contains(const CPatternList::CIds& ids, const CPatternId& id) {
  for (const CPatternId& held : ids)
    if (held == id) return true;
  return false;
}

bool HasIdOf(const CPatternList::CIds& ids, TGraphemeCode code) {
  for (const CPatternId& held : ids)
    if (held.Code == code) return true;
  return false;
}

// Shifts the later ids down and keeps their order. Callers walk the indexes downwards, so no id is
// skipped after a removal.
void RemoveAt(CPatternList::CIds& ids, int index) {
  for (int i = index + 1; i < ids.GetSize(); ++i) ids[i - 1] = ids[i];
  ids.SetSize(ids.GetSize() - 1);
}

bool SameIds(const CPatternList::CIds& a, const CPatternList::CIds& b) {
  if (a.GetSize() != b.GetSize()) return false;
  // With equal sizes one direction is enough, provided that a holds no id twice.
  for (const CPatternId& id : a)
    if (!Contains(b, id)) return false;
  return true;
}

} // namespace

bool CPatternList::HasPattern(const CPatternId& id) const {
  if (id.Variant == CPatternId::AllVariants) CORV_INTERNAL_ERROR(kSource, 39);
  if (graphemes_.Has(id.Code)) return !Contains(excluded_, id);
  return Contains(included_, id);
}

int CPatternList::GetGraphemeState(TGraphemeCode code) const {
  // One excluded id already gives SomePatterns; whether another variant is left is not tested.
  if (graphemes_.Has(code)) return HasIdOf(excluded_, code) ? SomePatterns : AllPatterns;
  return HasIdOf(included_, code) ? SomePatterns : NoPatterns;
}

void CPatternList::GetGraphemes(CGridSet& graphemes) const {
  graphemes = graphemes_;
  for (const CPatternId& id : included_) graphemes.Include(id.Code);
}

bool CPatternList::IsAll() const {
  return included_.IsEmpty() && excluded_.IsEmpty() && graphemes_ == SharedGraphemeSets().AllGraphemes;
}

void CPatternList::Check() const {
  for (const CPatternId& id : included_) {
    if (graphemes_.Has(id.Code)) CORV_INTERNAL_ERROR(kSource, 26);
    if (id.Variant == CPatternId::AllVariants) CORV_INTERNAL_ERROR(kSource, 27);
  }
  for (const CPatternId& id : excluded_) {
    if (!graphemes_.Has(id.Code)) CORV_INTERNAL_ERROR(kSource, 30);
    if (id.Variant == CPatternId::AllVariants) CORV_INTERNAL_ERROR(kSource, 31);
  }
}

bool CPatternList::operator==(const CPatternList& other) const {
  Check();
  other.Check();
  return graphemes_ == other.graphemes_ && SameIds(included_, other.included_) &&
         SameIds(excluded_, other.excluded_);
}

void CPatternList::Intersect(const CPatternList& other) {
  // Included ids: those that the other list admits by its set or its ids stay.
  for (int i = included_.GetSize() - 1; i >= 0; --i) {
    const CPatternId& id = included_[i];
    if (!other.graphemes_.Has(id.Code) && !Contains(other.included_, id)) RemoveAt(included_, i);
  }
  // The other list's included ids that this list admits by its set.
  for (const CPatternId& id : other.included_)
    if (graphemes_.Has(id.Code) && !Contains(included_, id)) included_.Add(id);
  // The loops above test the old set and those below the new one, so the narrowing must stand
  // between them. An id just added has a code the other set lacks, so it ends up outside the
  // result: sets {5, 6} and {6, 7}, with variant 3 of code 5 included by the other list, give the
  // set {6} and that id.
  graphemes_ = graphemes_ & other.graphemes_;
  for (int i = excluded_.GetSize() - 1; i >= 0; --i)
    if (!graphemes_.Has(excluded_[i].Code)) RemoveAt(excluded_, i);
  for (const CPatternId& id : other.excluded_)
    if (graphemes_.Has(id.Code) && !Contains(excluded_, id)) excluded_.Add(id);
  Check();
}

CPatternList IntersectPatternLists(const CPatternList& a, const CPatternList& b) {
  CPatternList result(a);
  result.Intersect(b);
  return result;
}

CPatternList GetAllGraphemesPatternList() { return CPatternList(SharedGraphemeSets().AllGraphemes); }
