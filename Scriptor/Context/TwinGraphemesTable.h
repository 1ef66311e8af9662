// Twin graphemes of an alphabet: for every grapheme, the other graphemes
// whose every reading it can also take, each with a value that says how much
// more typical the readings are for it. The word-variant generator offers
// them as further readings.
#pragma once

#include "Scriptor/Context/GridMap.h"

#include <vector>

class CTwinGraphemesTable {
public:
  struct CPair {
    Corv::u16 Twin;
    Corv::i16 Value;
  };

  // Over the graphemes of the set that have readings in the map; the values
  // come from the records of the translation table. A table of 32767 pairs
  // or more is an internal error.
  CTwinGraphemesTable(const CGridMap& map, const CTranslationTable& table, const CGridSet& graphemes);

  // The twins of g: [first, first + count) of the pairs; none beyond the index.
  int GetTwins(TGraphemeCode g, const CPair*& first) const;

private:
  struct CEntry {
    Corv::u16 Count;
    Corv::u16 Start;
  };
  std::vector<CEntry> index_;
  std::vector<CPair> pairs_;
};

// The U-like grapheme classes that line division reads.
const class CGraphemeClasses& GetULikeGraphemeClasses();
