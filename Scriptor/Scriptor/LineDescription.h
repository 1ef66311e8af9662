// The compact description that every line object keeps: place, metrics,
// cells and properties of the line image.
#pragma once

#include "corvel/Containers.h"
#include "corvel/Rational.h"
#include "corvel/Rect.h"

// Power-of-two scaling: a shift left for n > 0, integer division by 2^-n
// truncating toward zero for n < 0.
Corv::i32 ScaleByPowerOfTwo(Corv::i32 value, int n);
// Multiplies the numerator for n > 0, the denominator for n < 0.
Corv::rational ScaleByPowerOfTwo(const Corv::rational& value, int n);
Corv::CRect ScaleByPowerOfTwo(const Corv::CRect& rect, int n);

// Line flag bits of CLineDescription::Flags.
inline constexpr Corv::u8 LINE_DESCRIPTION_MADE = 0x01;
inline constexpr Corv::u8 LINE_DESCRIPTION_PARAMS_FLAG = 0x02;
inline constexpr Corv::u8 LINE_DESCRIPTION_DENSE_BLOT = 0x08;
inline constexpr Corv::u8 LINE_DESCRIPTION_GRID = 0x10;
inline constexpr Corv::u8 LINE_DESCRIPTION_CUT_BOTTOM = 0x20;
inline constexpr Corv::u8 LINE_DESCRIPTION_CUT_TOP = 0x40;

struct CLineDescription {
  Corv::i32 LineNumber = -1;        // 1-based number of the line on the page
  Corv::i32 CarriedLineNumber = -1;
  Corv::i32 BlockIndex = -1;        // index of the line's block in the page layout
  Corv::i32 OriginX = 0;            // page x of the image's left column
  Corv::i32 OriginY = 0;            // page y of the image's top row
  Corv::i32 BaselineRow = -1;
  Corv::i32 XHeight = -1;
  Corv::i32 ZoneTop = -1;
  Corv::i32 ZoneBottom = -1;
  Corv::rational Resolution = -1;   // dots per inch, times the scale
  Corv::rational Scale = -1;
  Corv::i32 GridValue = -1;         // -1: the line has no cell grid
  Corv::i32 Height = -1;
  Corv::i32 Width = -1;
  Corv::i32 ScaleShift = -1;
  Corv::i32 SpaceMode = 3;
  Corv::CArray<Corv::CRect> CellRects; // line-image coordinates
  Corv::u8 Flags = 0;                  // bit 7 is left as it is

  // Scales every length by 2^n; ScaleShift grows by n. (The field Scale
  // keeps its name, so the operation is named after the scaling it does.)
  void ScaleByPowerOfTwo(int n);
  // Moves the origin after l columns and t rows were cut from the image.
  void CutMargins(Corv::i32 top, Corv::i32 left);
};
