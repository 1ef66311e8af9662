// The check-mark grapheme of a box kind and a mark class.
#include "Shared/RecTools/COMMGRID.h"

#include "corvel/Exception.h"

namespace {
const char* const Source = "RecTools\\COMMGRID";
}

// An unknown mark class raises its error whatever the box kind is; a bad box kind raises a
// different one for each mark class.
TGraphemeCode GetCheckmarkGrapheme(int boxKind, int markClass) {
  switch (markClass) {
  case 0:
    switch (boxKind) {
    case 1: return GraphemeCheckFramed;
    case 2: return GraphemeCheck;
    case 3: return GraphemeCheckCircle;
    default: CORV_INTERNAL_ERROR(Source, 98);
    }
  case 1:
    switch (boxKind) {
    case 1: return GraphemeCrossFramed;
    case 2: return GraphemeCross;
    case 3: return GraphemeCrossCircle;
    default: CORV_INTERNAL_ERROR(Source, 114);
    }
  case 2:
    switch (boxKind) {
    case 1:
    // Both square kinds share this result, so callers must be ready for 0 as a regular answer with
    // no grapheme behind it.
    case 2: return 0;
    case 3: return GraphemeFillCircle;
    default: CORV_INTERNAL_ERROR(Source, 130);
    }
  default:
    CORV_INTERNAL_ERROR(Source, 82);
  }
}
