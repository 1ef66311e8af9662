// The line object of a comb or box field, where every character stands in a
// cell of a regular grid: the cell pitch and grid come from a period search
// over the line's gaps, and a gap is a space when it marks a cell boundary
// or an empty cell. Also the slant search that the line factory runs on
// every line before a line object exists.
#pragma once

#include "Scriptor/Scriptor/GridPeriodFinder.h"
#include "Scriptor/Scriptor/VectorLine.h"

#include <memory>

class CHandprintedMonospaceLine : public CVectorLine {
public:
  // The flags must hold LINE_MONOSPACE (internal error).
  CHandprintedMonospaceLine(const CRLEImage& image, const CLineDescription& description, Corv::u32 flags,
                            Corv::i32 mirrored, const Corv::rational& slant);
  ~CHandprintedMonospaceLine() override;

  // Finds the cell grid, sets the space limits from the pitch and classifies
  // the gaps by the grid; false when no grid is found.
  bool AnalyzeGaps() override;
  Corv::i32 GetPitch() const override { return pitch_; }
  Corv::i32 GetMaxCharacterWidth() const override { return 3 * pitch_ / 2; }

  // The grid of the last AnalyzeGaps (null before), and its cell margin.
  const CGapsPeriodFinder* GetFinder() const { return finder_.get(); }
  Corv::i32 GetCellMargin() const { return cellMargin_; }

  // The slant of a line image of height H as k / H: the trial shear k in
  // round(-H / 5) <= k < 7H / 10 whose gaps leave the least black between
  // them, the smaller |k| on ties. baselineRow is handed to the gap searches.
  static Corv::rational FindMonospaceSlant(const CRLEImage& image, Corv::i32 xHeight, Corv::i32 baselineRow);

private:
  bool FindCellGrid();
  bool SearchPeriod();
  void ClassifyCellGaps();
  bool IsJoinableGap(Corv::i32 i) const;
  bool IsCellSpan(Corv::i32 s, Corv::i32 e) const;
  bool IsSplitCharacterGap(Corv::i32 s, Corv::i32 e, Corv::i32 c) const;
  // The first clean cut (class 2 or more) right of the gap starts at or
  // left of the gap: no stroke crosses it.
  bool IsStrokeFree(Corv::i32 i) const;

  std::unique_ptr<CGapsPeriodFinder> finder_;
  Corv::i32 pitch_ = 0;
  Corv::i32 cellMargin_ = 0;
};
