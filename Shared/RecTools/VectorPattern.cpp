/*
 * Keeps pattern records in code order beside an index of first positions, so that a lookup
 * subtracts two neighbouring index entries instead of searching; whoever fills the records must
 * rebuild the index before the next lookup.
 */
#include "Shared/RecTools/VectorPattern.h"

#include "Shared/RecTools/CodeIndex.h"

#include "corvel/Exception.h"

namespace {
constexpr const char* kSource = "Shared/RecTools/VectorPattern";
}

CVectorPatternRecordTable::CVectorPatternRecordTable(Corv::u8 kind) : kind_(kind) { index_.SetSize(CodeCount); }

CVectorPatternRecordTable::CVectorPatternRecordTable(const CVectorPatternRecordTable& other, const CPatternList* list)
    : kind_(other.kind_), codeCount_(other.codeCount_) {
  if (list == nullptr) {
    records_ = other.records_;
    index_ = other.index_;
    return;
  }
  for (const CVectorPatternRecord& record : other.records_)
    if (record.Variant != CPatternId::AllVariants && IsValidGrapheme(static_cast<TGraphemeCode>(record.Code)) &&
        list->HasPattern(record.GetPatternId()))
      records_.Add(record);
  BuildIndex();
}

void CVectorPatternRecordTable::BuildIndex() {
  index_.SetSize(CodeCount);
  const int n = records_.GetSize();
  if (BuildCodeIndex(index_, GraphemeCodesCount, n, [this](int i) { return records_[i].Code; }) != n)
    CORV_INTERNAL_ERROR(kSource, 158);
  // The closing entry lets GetRecords read index_[c + 1] for the last code, 2999, too.
  index_[GraphemeCodesCount] = n;
}

int CVectorPatternRecordTable::GetRecords(TGraphemeCode code, int& count) const {
  const unsigned c = static_cast<Corv::u16>(code);
  // As an unsigned 16-bit value a negative code lies above 2999, so one test covers both ends. The
  // size test covers a table emptied by Clear.
  if (c >= GraphemeCodesCount || index_.GetSize() < CodeCount) {
    count = 0;
    return 0;
  }
  count = index_[c + 1] - index_[c];
  return index_[c];
}

void CVectorPatternRecordTable::Clear() {
  index_.Clear();
  records_.Clear();
}
