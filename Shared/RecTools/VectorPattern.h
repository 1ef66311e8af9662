// The record table of the vector patterns: 236-byte pattern records sorted by
// grapheme code, indexed by code, with the pattern kind of their set.
#pragma once

#include "Shared/RecTools/PATLIST.h"

#include "corvel/Containers.h"

// One vector pattern, identical in memory and in the pattern file.
struct CVectorPatternRecord {
  static constexpr int FeatureCount = 224;
  Corv::u16 Code;
  Corv::u16 Variant;
  Corv::u32 Scale;  // divisor of the distance
  Corv::u32 Offset; // added to the weighted feature sum
  Corv::u8 Weights[FeatureCount]; // check-mark sets use the first 128

  CPatternId GetPatternId() const { return {static_cast<TGraphemeCode>(Code), Variant}; }
};
static_assert(sizeof(CVectorPatternRecord) == 236, "the record is stored as it is in memory");

class CVectorPatternRecordTable {
public:
  static constexpr int CodeCount = GraphemeCodesCount + 1;

  // No records; an index of zeros.
  explicit CVectorPatternRecordTable(Corv::u8 kind = 0);
  // A copy; with a list, only the records whose pattern id it admits, in
  // order, with the index rebuilt.
  CVectorPatternRecordTable(const CVectorPatternRecordTable& other, const CPatternList* list = nullptr);
  CVectorPatternRecordTable& operator=(const CVectorPatternRecordTable&) = delete;

  Corv::u8 GetKind() const { return kind_; }
  // The records, for a reader to fill; BuildIndex afterwards.
  Corv::CArray<CVectorPatternRecord>& Records() { return records_; }
  const Corv::CArray<CVectorPatternRecord>& Records() const { return records_; }
  // index[c] = the first record of code c or greater, index[3000] = the record
  // count. Records out of code order (or of codes above 2999) are the internal
  // error "Shared/RecTools/VectorPattern" line 158.
  void BuildIndex();
  // The records of a code: count records from the returned position (none
  // for a code outside 0..2999).
  int GetRecords(TGraphemeCode code, int& count) const;
  // Frees records and index.
  void Clear();

private:
  Corv::u8 kind_;
  Corv::CArray<CVectorPatternRecord> records_;
  Corv::i32 codeCount_ = CodeCount;
  Corv::CArray<Corv::i32> index_;
};
