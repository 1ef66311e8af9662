// Text lines for the line-extraction tests: host line geometry and the
// module's record of it, whose public fields a test then adjusts.
// Header-only: only the tests that include it link the line records.
#pragma once

#include "Scriptor/Scriptor/TextLineDescriptionExt.h"
#include "host/HostTextBlock.h"

namespace Support {

// A line whose x-height band is [top + xHeight, top + 2 xHeight), with
// ascent and descent of one x-height, over [left, right).
inline ScriptorHost::CLineGeometry LineAt(Corv::i32 top, Corv::i32 xHeight, Corv::i32 left = 0,
                                          Corv::i32 right = 100) {
  ScriptorHost::CLineGeometry g;
  g.TopLine = top;
  g.MeanLine = top + xHeight;
  g.Baseline = top + 2 * xHeight;
  g.BottomLine = top + 3 * xHeight;
  g.Left = left;
  g.Right = right;
  return g;
}

// The record of such a line, without block.
inline CTextLineDescriptionExt LineRecordAt(Corv::i32 top, Corv::i32 xHeight, Corv::i32 left = 0,
                                            Corv::i32 right = 100) {
  ScriptorHost::CHostLineDescription line(LineAt(top, xHeight, left, right));
  return CTextLineDescriptionExt(&line, nullptr);
}

} // namespace Support
