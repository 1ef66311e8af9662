// The composition table of the character-level graph: which two graphemes,
// read on neighbouring pieces, may be read together as one grapheme, with
// the geometry bits a pair must show and the bonus the joined reading gets.
// It is also the join table through which grapheme sets are widened by the
// parts of their compounds.
#pragma once

#include "Scriptor/Context/GraphemeClasses.h"
#include "Shared/RecTools/GridSet.h"

#include "corvel/Containers.h"

struct CCompositionRow {
  TGraphemeCode First;
  TGraphemeCode Second;
  TGraphemeCode Joined;
  // Geometry bits the pair may show: 2 tops differ, 4 bottoms differ, 0x200
  // a wide gap between the pieces, 0x400 the second reading is a composition.
  Corv::u32 Bits;
  Corv::i32 BonusSeparate; // the cut between the pieces runs through white
  Corv::i32 BonusJoined;   // the cut runs through ink
};

class CCompositionTable : public IGraphemeJoinTable {
public:
  // Built from the constant rows, sorted by first then second grapheme.
  CCompositionTable();

  // The rows whose first grapheme is g (none for codes outside 0..2999).
  const CCompositionRow* RowsOf(TGraphemeCode g, Corv::i32& count) const;
  bool IsFirst(TGraphemeCode g) const;
  bool IsSecond(TGraphemeCode g) const { return seconds_.Has(g); }
  const CGraphemeClasses& Classes() const { return classes_; }

  Corv::i32 GetRowCount() const { return rows_.GetSize(); }
  const CCompositionRow& GetRow(Corv::i32 i) const { return rows_[i]; }

  // IGraphemeJoinTable
  int RecordCount() const override { return records_.GetSize(); }
  const CGraphemeJoinRecord& Record(int index) const override { return records_[index]; }
  TGraphemeCode ClassRepresentative(TGraphemeCode code) const override { return classes_.GetClass(code); }

private:
  Corv::CFastArray<CCompositionRow, 29> rows_;
  Corv::CFastArray<CGraphemeJoinRecord, 29> records_;
  // start_[g]: the first row whose grapheme is g or greater (3,001 entries).
  Corv::CArray<Corv::i32> start_;
  CGridSet seconds_;
  CGraphemeClasses classes_;
};

// The module's table, built on first use (thread-safe).
const CCompositionTable& GetCompositionTable();
