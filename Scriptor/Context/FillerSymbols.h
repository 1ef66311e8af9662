// Filler symbols: runs of dots, dashes, underscores, stars or equals signs
// that fill lines of a form, and the marks a hand-printed run of each is
// mixed with. A run of mostly one filler symbol becomes a clean run of it.
#pragma once

#include "corvel/String.h"
#include "glyphbase/Glyphbase.h"

#include <vector>

struct CFillerRow {
  char16_t Symbol;
  Corv::CUnicodeSet LookAlikes;
};

// The six rows, in table order: ". - -- _ * =".
const std::vector<CFillerRow>& GetFillerTable();
// One of the six row symbols.
bool IsFillerSymbol(char16_t c);
// The character is among the look-alikes of the symbol's row (false when the
// symbol has no row).
bool IsFillerLookAlike(char16_t c, char16_t symbol);

// Over the positions [begin, end) of a variant whose every position holds one
// candidate (HasCharacter (i, c), SetCharacter (i, c)): leaves out a last
// position that offers "NewLine"; a range shorter than 5 is left alone. The
// first row whose symbol or look-alikes fill every position and whose symbol
// fills more than 8/10 of them sets every position to that symbol: true.
template <class TVariant> bool NormalizeFillerRun(TVariant& variant, int begin, int end) {
  if (end > begin && variant.HasCharacter(end - 1, Glyphbase::SymbolNewLine)) --end;
  const int length = end - begin;
  if (length < 5) return false;
  for (const CFillerRow& row : GetFillerTable()) {
    int count = 0;
    bool rejected = false;
    for (int i = begin; i < end && !rejected; ++i) {
      if (variant.HasCharacter(i, row.Symbol)) {
        ++count;
        continue;
      }
      bool lookAlike = false;
      for (char16_t c : row.LookAlikes) lookAlike = lookAlike || variant.HasCharacter(i, c);
      rejected = !lookAlike;
    }
    if (rejected || count <= 8 * length / 10) continue;
    for (int i = begin; i < end; ++i) variant.SetCharacter(i, row.Symbol);
    return true;
  }
  return false;
}
