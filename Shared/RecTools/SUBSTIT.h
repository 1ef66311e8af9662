// Grapheme substitution tables: for a grapheme, the graphemes that may stand
// in for it (a zero for a letter O, a digit one for a bar), each with a weight.
// A table is filled while open, then closed: sorted, without duplicates and
// indexed by grapheme code. The module keeps the group table (A) and the pair
// table (B), built at load.
#pragma once

#include "Shared/RecTools/GridSet.h"

#include "corvel/Containers.h"

struct CSubstitutionRecord {
  Corv::u16 Grapheme;
  Corv::u16 Substitute;
  // 0 or negative; among equal records the higher weight stays.
  Corv::i32 Weight;
  Corv::i32 Extra;
};

// One pair of a static list; the list ends with a null grapheme name.
struct CSubstitutionPairSource {
  const char* Grapheme;
  const char* Substitute;
  Corv::i32 Weight;
  Corv::i32 Extra;
};
// One group of a static list: blank-separated grapheme names; the list ends
// with a null text.
struct CSubstitutionGroupSource {
  const char* Graphemes;
  Corv::i32 Weight;
  Corv::i32 Extra;
};

class CSubstitutionTable {
public:
  CSubstitutionTable() = default;
  CSubstitutionTable(const CSubstitutionTable&) = delete;
  CSubstitutionTable& operator=(const CSubstitutionTable&) = delete;

  // Appends a record; only while open and for two different codes (internal
  // error "Shared/RecTools/SUBSTIT" line 174).
  void Add(Corv::u16 grapheme, Corv::u16 substitute, Corv::i32 weight, Corv::i32 extra);
  // Sorts (grapheme, substitute, extra ascending, weight descending), keeps
  // only the highest weight of records equal in grapheme, substitute and extra,
  // builds the index and closes the table. A record of a code above 2999 is
  // the internal error line 146.
  void Close();
  bool IsOpen() const { return open_; }

  // Adds every pair of the list (names to codes; an unknown name is the
  // grapheme names' internal error).
  void FillFromPairs(const CSubstitutionPairSource* list);
  // Adds, for every group, a record for every ordered pair of two different
  // positions. A group that does not parse raises the grapheme strings'
  // internal error ("RecTools\GridStr" line 61).
  void FillFromGroups(const CSubstitutionGroupSource* list);

  // Whether the closed table holds (grapheme, substitute); false for a code
  // outside the index and for an open table.
  bool IsSubstitute(TGraphemeCode grapheme, TGraphemeCode substitute) const;
  // The records of a grapheme in the closed table: count records from the
  // returned one (none outside the index).
  const CSubstitutionRecord* GetRecords(TGraphemeCode grapheme, int& count) const;
  // One pass over the records in order: a record whose substitute is in the
  // set adds its grapheme (which counts for the records after it). The table
  // must be closed (internal error line 154); an added grapheme must be valid
  // (the grapheme sets' internal error).
  void AddSubstitutionsToGridSet(CGridSet& set) const;

  int GetRecordCount() const { return records_.GetSize(); }
  const CSubstitutionRecord& GetRecord(int i) const { return records_[i]; }

private:
  bool open_ = true;
  Corv::CFastArray<CSubstitutionRecord, 10> records_;
  Corv::CArray<Corv::i32> index_;
  Corv::i32 indexSize_ = 0;
};

// The module's tables, built by the load step below: the group table (A),
// read by IsSubstitute and line division, and the pair table (B), read by
// AddSubstitutionsToGridSet and the classifiers. Internal error when asked
// for outside the module's life.
const CSubstitutionTable& GetGroupSubstitutionTable();
const CSubstitutionTable& GetPairSubstitutionTable();
void RegisterSubstitutionTables();
void UnregisterSubstitutionTables();
