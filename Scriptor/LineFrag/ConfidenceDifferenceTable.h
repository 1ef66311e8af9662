// How far apart the confidences of two graphemes must be before the better
// reading is trusted over the other: a byte per ordered pair of the graphemes
// 0..686, read by the highlight levels.
#pragma once

#include "Shared/RecTools/Graphemes.h"

// The difference for (first, second). Both codes must be valid graphemes
// (internal error "LineFrag\ConfidenceDifferenceTable" line 58); a code above
// 686 gives 10; a pair the table does not list gives 0. The table is built on
// first use (thread-safe) and only read afterwards.
Corv::i32 GetConfidenceDifference(TGraphemeCode first, TGraphemeCode second);
