// Decides which components of a line image are not the line's handwriting:
// ascenders and descenders of the neighbouring lines, printed strokes of
// form objects, specks, pieces outside the field's cells or inside excluded
// ranges. Also gives the rows between which the text may lie and whether the
// line holds a large dense blot.
//
// Rows are rows of the line image (row 0 = the record's TopLine); h is the
// line's x-height. Divisions truncate toward zero unless marked rounded.
#pragma once

#include "Scriptor/Scriptor/LineComponents.h"
#include "Scriptor/Scriptor/TextLineDescriptionExt.h"

#include "corvel/Rect.h"

class CLineGarbageMarker {
public:
  static constexpr Corv::i32 UNDEFINED_ROW = -0x7FFFFFFF - 1;

  // previous and next are the neighbouring records of the column (null at
  // its ends); they must outlive the marker.
  CLineGarbageMarker(Corv::i32 resolution, Corv::u32 styleFlags, const CTextLineDescriptionExt& record,
                     const CTextLineDescriptionExt* previous, const CTextLineDescriptionExt* next);

  // The zone limits; MeanLine must lie above Baseline (internal error
  // "Scriptor/LineGarbageMarker" line 91).
  void SetZones();
  // Sets garbage on every component (in their centre order, first given);
  // true when any component is a large dense blot.
  bool Mark(CConnectedAreaExt* first);
  bool IsGarbage(const CConnectedAreaExt& c) const;

  Corv::i32 TopRow() const { return topRow_; }
  Corv::i32 BottomRow() const { return bottomRow_; }
  Corv::i32 UpperLimit() const { return upperLimit_; }
  Corv::i32 LowerLimit() const { return lowerLimit_; }
  Corv::i32 MinArea() const { return minArea_; }
  const Corv::CRect& CellBound() const { return cellBound_; }

private:
  bool IsInLowerZone(const CConnectedAreaExt& c) const;
  bool IsInNeighbourZone(const CConnectedAreaExt& c) const;
  bool IsLineLike(const CConnectedAreaExt& c) const;
  bool HasNearbyTextComponent(const CConnectedAreaExt& c, bool strict) const;
  bool HasTextComponentAbove(const CConnectedAreaExt& c) const;
  bool IsDenseBlot(const CConnectedAreaExt& c) const;
  // Calls test on the components left of c whose centre lies within h of
  // c's (walking left), then on those to the right; true at the first hit.
  template <class Test> bool AnyNeighbour(const CConnectedAreaExt& c, Test&& test) const;

  Corv::i32 resolution_;
  Corv::i32 meanRow_;
  Corv::i32 baseRow_;
  Corv::u32 styleFlags_;
  Corv::i32 prevBaseRow_ = UNDEFINED_ROW;
  Corv::i32 prevHeight_ = 0;
  Corv::i32 upperLimit_ = 0;
  Corv::i32 lowerLimit_ = 0;
  Corv::i32 topRow_ = 0;
  Corv::i32 bottomRow_ = 0;
  Corv::i32 minArea_ = 0;
  Corv::CRect cellBound_;
  const CTextLineDescriptionExt& record_;
  const CTextLineDescriptionExt* previous_;
  const CTextLineDescriptionExt* next_;
  Corv::i32 h_;
};
