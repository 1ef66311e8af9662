// Line descriptions for the line-object tests, as the page driver makes
// them. Header-only.
#pragma once

#include "Scriptor/Scriptor/LineDescription.h"

namespace Support {

// The x-height, baseline row, width and resolution given, origin column 100,
// the made flag set.
inline CLineDescription MadeLineDescription(Corv::i32 xHeight, Corv::i32 baseline, Corv::i32 width,
                                            const Corv::rational& resolution = -1) {
  CLineDescription d;
  d.XHeight = xHeight;
  d.BaselineRow = baseline;
  d.OriginX = 100;
  d.Width = width;
  d.Resolution = resolution;
  d.Flags = LINE_DESCRIPTION_MADE;
  return d;
}

} // namespace Support
