// Grapheme side gaps: how far the left and right sides of some graphemes
// reach over or stand off their neighbours, as a percentage of a size the
// caller gives. Built at module load, freed at unload.
#pragma once

#include "Shared/RecTools/Graphemes.h"

struct CGraphemeGapAllowance {
  const char* Name; // Windows-1251 grapheme name
  Corv::i32 Left;   // percent
  Corv::i32 Right;  // percent
  Corv::i32 Class;  // 0 or 1
  TGraphemeCode Code; // filled at build
};

// Resolves the rows' names and indexes them by code (unknown names raise the
// grapheme names' internal error); frees the index.
void BuildGraphemeGapAllowanceTable();
void FreeGraphemeGapAllowanceTable();

// The row of a code; null for a grapheme without a row, a code outside
// 0..2999, or before the table is built.
const CGraphemeGapAllowance* FindGraphemeGapAllowance(Corv::i32 code);

// The gap allowed between a left grapheme of width leftWidth and a right
// one of width rightWidth, in pixels, at least 0: the left one's right
// percentage and the right one's left percentage of their widths. With one
// row, its product; with two of one class and neither percentage negative,
// the larger product; otherwise their sum; each divided by 100, rounded half
// away from zero. Neither row: 0.
Corv::i32 CalculateGraphemePairGap(TGraphemeCode left, TGraphemeCode right, Corv::i32 leftWidth,
                                   Corv::i32 rightWidth);
