// The order of word variants that the models, the request processors and
// the comparators share, over the values of a variant it reads: its three
// score fields, its model's serial, its flag bytes and its extent.
#pragma once

#include "Scriptor/Context/VariantFlags.h"

#include "corvel/Types.h"

struct CVariantRank {
  Corv::i32 Scores[3] = {}; // the total is their sum; the second is the length score
  Corv::u32 ModelSerial = 0;
  CVariantFlags Flags;
  Corv::i32 Count = 0;
  Corv::i32 BodyBegin = 0;
  Corv::i32 BodyEnd = 0;
};

// Positive when a ranks before b, negative after, 0 equal. The first
// difference decides: total, first score, third score, model serial (each
// larger first); the best-alternatives mark set first; count, body begin,
// body end (larger first); the dictionary mark, category and cut-correction
// mark set first.
int CompareContextVariants(const CVariantRank& a, const CVariantRank& b);
