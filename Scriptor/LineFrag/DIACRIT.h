// The grapheme part table: which grapheme may be read on a part of which
// other grapheme (the "i" inside "j", the "0" inside "Q", the unaccented
// letter inside an accented one), with class bits that say how the part lies
// in the whole. Read by the grapheme part correction.
#pragma once

#include "Shared/RecTools/GridSet.h"

#include "corvel/Containers.h"

struct CGraphemePartRow {
  TGraphemeCode Whole;
  TGraphemeCode Part;
  Corv::u32 Class;
};

class CGraphemePartTable {
public:
  // The constant rows, then one row per accented grapheme of the grid accent
  // table (and per look-alike of its base), sorted by whole then part. A row
  // whose whole grapheme is not below 3,000 raises the internal error
  // "LineFrag\DIACRIT" line 303.
  CGraphemePartTable();

  // The rows of the whole grapheme x (none for x outside 0..2999).
  const CGraphemePartRow* RowsOf(TGraphemeCode x, Corv::i32& count) const;
  // The class bits of the first row of x whose part is y, or, when y is one
  // of the vertical strokes "| I l 1 l1", whose part is one of them too.
  bool FindGraphemePart(TGraphemeCode x, TGraphemeCode y, Corv::u32& classBits) const;

  // The vertical strokes that stand for each other as parts.
  const CGridSet& Strokes() const { return strokes_; }
  Corv::i32 GetRowCount() const { return rows_.GetSize(); }

private:
  Corv::CArray<CGraphemePartRow> rows_;
  // start_[g]: the first row whose grapheme is g or greater (3,001 entries).
  Corv::CArray<Corv::i32> start_;
  CGridSet strokes_;
};

// The module's table, built on first use (thread-safe).
const CGraphemePartTable& GetGraphemePartTable();
