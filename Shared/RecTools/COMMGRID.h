// The check-mark grapheme of a box kind and a mark class.
#pragma once

#include "Shared/RecTools/Graphemes.h"

// Box kind: 1 framed box, 2 plain box, 3 round box. Mark class: 0 check,
// 1 cross, 2 filled. 0 means "none" (a filled mark in a square box). Out of
// range: internal error (source "RecTools\COMMGRID").
TGraphemeCode GetCheckmarkGrapheme(int boxKind, int markClass);
