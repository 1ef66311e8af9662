// The first-record index of records sorted by grapheme code, as the grapheme
// tables keep it: entry c is the position of the first record whose code is c
// or greater.
#pragma once

#include "corvel/Containers.h"

// Fills index[0 .. codes - 1] over count records (codeAt(i) is the code of
// record i) and returns the position the walk ends at: count when every record
// has a code below codes and the records are in code order.
template <class CodeAt> int BuildCodeIndex(Corv::CArray<Corv::i32>& index, int codes, int count, CodeAt codeAt) {
  if (index.GetSize() < codes) index.SetSize(codes);
  int position = 0;
  for (int c = 0; c < codes; ++c) {
    index[c] = position;
    while (position < count && static_cast<int>(codeAt(position)) == c) ++position;
  }
  return position;
}
