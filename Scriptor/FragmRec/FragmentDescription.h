// One word of a line waiting in a text recogniser's window: the line, the
// word's index in the line's word list, where the text may end or join, and
// the word's image with its origin and the bound at its right edge.
#pragma once

#include "Scriptor/LineFrag/GRAPHBND.h"
#include "Scriptor/Scriptor/Line.h"

#include "Image/Libraries/Rle/RLEImage.h"

#include <optional>

// Flag bits of a description; copies keep bits 0-7.
inline constexpr Corv::u32 FRAGMENT_ENDS_TEXT = 0x01;        // last word, the caller ends the text
inline constexpr Corv::u32 FRAGMENT_MAY_JOIN_PREVIOUS = 0x04; // first word, may join the previous line
inline constexpr Corv::u32 FRAGMENT_MAY_CONTINUE = 0x10;     // last word, may continue on the next line
inline constexpr Corv::u32 FRAGMENT_FIRST_WORD = 0x40;       // first word of its line

struct CFragmentDescription {
  Corv::CPtr<CLine> Line;
  Corv::i32 WordIndex = 0;
  Corv::u32 Flags = 0;
  CRLEImage WordImage;
  // Position of the word image in the line image; 0, 0 for the whole line.
  Corv::i32 OriginX = 0;
  Corv::i32 OriginY = 0;
  // The bound at the word's right edge; empty until the line placed it.
  std::optional<CGraphBound> RightBound;

  // The line's page line number (the first word of its description).
  Corv::i32 LineIndex() const { return Line->Description().LineNumber; }
};
