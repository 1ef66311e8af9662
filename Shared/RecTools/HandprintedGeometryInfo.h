// Geometry penalties: how far the size and place of a character image fit a
// candidate grapheme, on the confidence scale (0 fits, each violated
// expectation adds up to 55). The expectations are static records of fuzzy
// intervals, built at load into a map from grapheme code to record; ".",
// "blt", "arabic_0" and "-" have rules of their own.
#pragma once

#include "Shared/RecTools/Graphemes.h"
#include "Shared/RecTools/PagedArray.h"
#include "Shared/RecTools/RECRESLT.h"

#include "corvel/Corvel.h"

class CGridAccentTable;
class CImagesAndFeaturesHolder;

// A fuzzy interval a <= b <= c <= d; MINUS_INF and PLUS_INF stand for the
// infinities, and a = MINUS_INF needs b = MINUS_INF.
struct CGeometryInterval {
  static constexpr Corv::i32 MINUS_INF = -2147483647;
  static constexpr Corv::i32 PLUS_INF = 2147483647;

  Corv::i32 a, b, c, d;

  bool IsValid() const { return a <= b && b <= c && c <= d && (a != MINUS_INF || b == MINUS_INF); }
  // 55 outside [a, d]; 0 in [b, c]; between, 55 times the squared share of
  // the ramp (truncated). A ramp between equal bounds is empty.
  Corv::i32 Penalty(Corv::i32 x) const;
};

// One record: the graphemes it covers, whether it also covers their accented
// forms, and the intervals of the seven measures (see GetGeometryPenalty).
struct CHandprintedGeometryInfo {
  static constexpr int IntervalCount = 7;

  const char* Text; // blank-separated grapheme names, Windows-1251
  bool AccentForms;
  CGeometryInterval R[IntervalCount];
};

// Grapheme code -> record; absent codes read null.
using CGeometryMap = CPagedArray<const CHandprintedGeometryInfo*>;

// Enters the records into the map in order. Internal errors
// ("RecTools\HandprintedGeometryInfo"): an invalid interval (111), a code
// outside the map (116), a code that two records, or two accent rings, claim
// (119); a text that does not parse raises the grapheme strings' error. A
// record with AccentForms also claims every grapheme of the accent ring of
// each of its graphemes.
void FillGeometryMap(CGeometryMap& map, const CHandprintedGeometryInfo* records, int count,
                     const CGridAccentTable& accents);

// Load step: the module's map over the codes 0..2999 from the built-in
// records (needs the grid accent table); its unload frees the map.
void BuildHandprintedGeometryMap();
void FreeHandprintedGeometryMap();
// The built-in records, in table order.
const CHandprintedGeometryInfo* HandprintedGeometryRecords(int& count);
// The record of a code in the module's map; the default record (every
// interval infinite, every penalty 0) when it has none. Internal error when
// the map is not built.
const CHandprintedGeometryInfo& GetHandprintedGeometryInfo(TGraphemeCode code);

// The penalty (0 or more) of grapheme g for the character the holder keeps:
// its image with metrics, its vector image (the strokes' box, in line
// coordinates) and the line's stroke thickness, which must be known (the
// holder's internal error otherwise). ignorePosition drops the position terms
// of the dot rule and, with reduced, the top term of graphemes other than
// quotes and dots; reduced keeps only width, depth, half the top term and the
// aspect of a record.
Corv::i16 GetGeometryPenalty(TGraphemeCode g, const CImagesAndFeaturesHolder& holder, bool ignorePosition,
                             bool reduced);

// Subtracts each alternative's penalty from its quality (16-bit wrap-around)
// and marks it RVF_GeometryPenalty; alternatives already marked are left.
void ApplyGeometryPenalties(CRecVariants& alternatives, const CImagesAndFeaturesHolder& holder,
                            bool ignorePosition, bool reduced);
