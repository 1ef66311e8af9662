// The accent finder: looks for a white path across a character image, from
// its left edge to its right edge within the upper rows, that leaves as much
// black as possible above it, and cuts the image along it into the mark
// above (upper image) and the letter body (lower image).
#pragma once

#include "Image/Libraries/Rle/RLEDenseForms.h"
#include "Image/Libraries/Rle/RLEImage.h"

#include "corvel/Corvel.h"

class CAccentFinder {
public:
  // The image must be set (internal error "CorvelKit/inc/Object", 624); the
  // stroke thickness is fixed point, 1024 = one pixel.
  CAccentFinder(const CRLEImage& image, Corv::i32 strokeThickness);
  CAccentFinder(const CAccentFinder&) = delete;
  CAccentFinder& operator=(const CAccentFinder&) = delete;

  // 1 with the path recorded and both part images built, 0 when no
  // separating path exists. Internal errors ("RecTools\AccentFinder"): a
  // traced row outside the band (208), an empty or invalid upper (299) or
  // lower (303) part.
  Corv::i32 Find();

  // Read after a successful Find; null before.
  const CRLEImage& GetUpperImage() const { return upper_; }
  const CRLEImage& GetLowerImage() const { return lower_; }
  // The row at which the path enters each column (valid after Find gives 1).
  const Corv::CArray<Corv::i32>& GetPath() const { return path_; }
  // The number of top rows the path may use (valid after Find).
  Corv::i32 GetRowLimit() const { return rowLimit_; }

private:
  struct CCell {
    Corv::i32 value; // -1: unreachable
    Corv::i32 move;
  };
  void CalculateRowLimit();
  bool FindPath();
  void PropagateColumn(Corv::i32 x);
  void SplitImage();
  CCell& Cell(Corv::i32 x, Corv::i32 y) { return cells_[x * rowLimit_ + y]; }
  bool IsWhite(Corv::i32 x, Corv::i32 y) const { return pixels_.Pixel(x, y) == 0; }
  // Black pixels of column x in rows 0 .. y - 1.
  Corv::i32 BlackAbove(Corv::i32 x, Corv::i32 y) const { return y > 0 ? pixels_.ColumnSum(x, y - 1) : 0; }

  CRLEImage image_;
  Corv::i32 strokeThickness_;
  CPixelSumTable pixels_;
  CRLEImage upper_;
  CRLEImage lower_;
  Corv::CArray<Corv::i32> path_;
  Corv::i32 result_ = -1;
  Corv::i32 rowLimit_ = 0;
  Corv::i32 width_;
  Corv::CArray<CCell> cells_; // column after column, rowLimit_ cells each; during FindPath only
};
