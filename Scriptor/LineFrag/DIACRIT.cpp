/*
 * Builds one sorted list of whole, part and class rows and answers lookups in it. The constructor
 * resolves the named constant rows to codes, derives further rows from the accent table, sorts
 * them all and only then builds start_, whose neighbouring entries bound the rows of one whole
 * grapheme. RowsOf cuts out that range and FindGraphemePart scans it.
 */
#include "Scriptor/LineFrag/DIACRIT.h"

#include "Shared/RecTools/GridAccentTable.h"
#include "Shared/RecTools/SUBSTIT.h"

#include "corvel/Exception.h"

#include "Shared/RecTools/CodeIndex.h"

#include <algorithm>

namespace {

struct CPartText {
  Corv::u32 Class;
  const char* Whole;
  const char* Part;
};

constexpr CPartText kRows[] = {
#include "Scriptor/LineFrag/GraphemePartRows.inc"
};

// The class of an accented grapheme's row: a mark above 1, below 2; 13 or
// 14 when the base is a vertical stroke or "J", or the mark is of kind 8 or
// 10 (marks that read as strokes); an acute adds bit 8.
Corv::u32 AccentClass(TAccentKind kind, bool strokeBase) {
  Corv::u32 c = kind < 16 ? 1 : 2;
  if (strokeBase || kind == 8 || kind == 10) c = kind < 16 ? 13 : 14;
  // On a plain base this turns 1 into 9; 13 already contains bit 8, so an acute over a stroke base
  // stays 13.
  if (kind == 1) c |= 8;
  return c;
}

} // namespace

CGraphemePartTable::CGraphemePartTable() : strokes_("| I l 1 l1") {
  for (const CPartText& t : kRows)
    rows_.Add(CGraphemePartRow{GraphemeCodeByName(t.Whole), GraphemeCodeByName(t.Part), t.Class});

  const CGridAccentTable& accents = GetGridAccentTable();
  const CSubstitutionTable& lookAlikes = GetAccentLookAlikes();
  const TGraphemeCode bigJ = GraphemeCodeByName("J");
  const TGraphemeCode bar = GraphemeCodeByName("|");
  for (Corv::i32 code = 0; code < GraphemeCodesCount; ++code) {
    const auto g = static_cast<TGraphemeCode>(code);
    if (!IsValidGrapheme(g)) continue;
    const TAccentKind kind = accents.GetKind(static_cast<Corv::u16>(g));
    if (kind < 1 || kind > 19) continue;
    const auto base = static_cast<TGraphemeCode>(accents.GetBase(static_cast<Corv::u16>(g)));
    const bool strokeBase = strokes_.Has(base);
    const Corv::u32 cls = AccentClass(kind, strokeBase || base == bigJ);
    // Every stroke base is stored as "|", because FindGraphemePart lets the strokes match each
    // other. "J" gets the stroke class too, but keeps its own code and its look-alike rows.
    rows_.Add(CGraphemePartRow{g, strokeBase ? bar : base, cls});
    if (strokeBase) continue;
    // A part may also read as a look-alike of the base letter.
    for (Corv::i32 i = 0; i < lookAlikes.GetRecordCount(); ++i) {
      const CSubstitutionRecord& r = lookAlikes.GetRecord(i);
      if (r.Substitute == static_cast<Corv::u16>(base))
        rows_.Add(CGraphemePartRow{g, static_cast<TGraphemeCode>(r.Grapheme), cls});
    }
  }

  // Rows equal in whole and part keep their order of insertion, so a constant row stays ahead of a
  // derived one and its class is the one FindGraphemePart returns.
  std::stable_sort(rows_.begin(), rows_.end(), [](const CGraphemePartRow& a, const CGraphemePartRow& b) {
    return a.Whole != b.Whole ? a.Whole < b.Whole : a.Part < b.Part;
  });
  // The extra entry lets RowsOf read start_[x + 1] for the last code as well.
  const int end = BuildCodeIndex(start_, GraphemeCodesCount + 1, rows_.GetSize(), [&](int i) { return rows_[i].Whole; });
  if (end != rows_.GetSize()) CORV_INTERNAL_ERROR("LineFrag\\DIACRIT", 303);
}

const CGraphemePartRow* CGraphemePartTable::RowsOf(TGraphemeCode x, Corv::i32& count) const {
  if (static_cast<Corv::u16>(x) >= GraphemeCodesCount) {
    count = 0;
    return nullptr;
  }
  count = start_[x + 1] - start_[x];
  return rows_.GetData() + start_[x];
}

// On false, classBits keeps the caller's value.
bool CGraphemePartTable::FindGraphemePart(TGraphemeCode x, TGraphemeCode y, Corv::u32& classBits) const {
  Corv::i32 n = 0;
  const CGraphemePartRow* rows = RowsOf(x, n);
  const bool strokePart = strokes_.Has(y);
  for (Corv::i32 i = 0; i < n; ++i) {
    if (rows[i].Part == y || (strokePart && strokes_.Has(rows[i].Part))) {
      classBits = rows[i].Class;
      return true;
    }
  }
  return false;
}

const CGraphemePartTable& GetGraphemePartTable() {
  static const CGraphemePartTable table;
  return table;
}
