// A cut line from the top to the bottom of a run-length image, one column
// position per row, separating a left side from a right side.
//
// Per row the bound keeps the first run not lying entirely left of it (or
// the end-of-row word) and its position x: in white, x is that run's start
// (32767 when the row has no more black); across black, the run is the
// crossed one and x the crossing column. The left side's extent in a row is
// the end of the run before the current run (-1 for the first run, read from
// the end-of-row word in front of the row).
//
// The bound keeps pointers into the image's rows: the image must outlive the
// bound and must not change while the bound exists.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"
#include "Shared/RecTools/VectorGeometry.h"

struct CRLEBoundRow {
  const CRLERun* Run;
  Corv::i32 X;
};

class CRLEBoundBody : public Corv::IObject {
public:
  // The bound before all black: each row at its first run, x = its start.
  static CRLEBoundBody* Create(const CRLEImage& image);
  CRLEBoundBody* Duplicate() const;
  static void operator delete(void* block) noexcept { Corv::doFree(block); }

  // Moves the bound to the vertical line at column c (c >= right limit).
  void SetStraight(Corv::i32 c);
  // Takes one {run, x} per row and recomputes the limits and crossing flag.
  void SetRows(const Corv::CArray<CRLEBoundRow>& rows);
  // Places the bound in the white gap whose left side ends at or before
  // left and whose right side starts at or after right.
  void SetGap(Corv::i32 left, Corv::i32 right);
  bool IsLeftOfGap(Corv::i32 left, Corv::i32 right) const;
  // -1 left of other, 1 right of it, 0 identical, 2 crossing.
  int Compare(const CRLEBoundBody& other) const;
  void FindDifferentRows(const CRLEBoundBody& other, Corv::i32& first, Corv::i32& end) const;
  // The strip between this bound (left) and the right bound; null for an
  // empty strip and for one of more than maxWords words (maxWords >= 1).
  CRLEImage ExtractImage(const CRLEBoundBody& right, CImagePoint& position, bool trim,
                         Corv::i32 maxWords) const;
  // Where the bound first and last meets black; undefined points when never.
  void GetEndPoints(CImagePoint& top, CImagePoint& bottom) const;

  bool IsCrossing() const { return crossing_ != 0; }
  Corv::i32 GetLeftLimit() const { return leftLimit_; }
  Corv::i32 GetRightLimit() const { return rightLimit_; }
  Corv::i32 GetRowCount() const { return rowCount_; }
  const CRLEImage* GetImage() const { return image_; }
  const CRLEBoundRow* GetRows() const { return reinterpret_cast<const CRLEBoundRow*>(this + 1); }

private:
  explicit CRLEBoundBody(const CRLEImage* image, Corv::i32 rows)
      : image_(image), rowCount_(rows) {}
  static CRLEBoundBody* AllocateFor(const CRLEImage* image, Corv::i32 rows);
  CRLEBoundRow* Rows() { return reinterpret_cast<CRLEBoundRow*>(this + 1); }
  void RecomputeLimits();
  // Fills out[] with the first left-to-right, top-to-bottom path through
  // the gap (left, right); false when there is none.
  bool FindGapPath(Corv::i32 left, Corv::i32 right, bool stepBack, CRLEBoundRow* out) const;
  Corv::i32 Width() const { return image_->GetWidth(); }

  Corv::i32 crossing_ = 1;
  const CRLEImage* image_;
  Corv::i32 rowCount_;
  Corv::i32 leftLimit_ = 0;
  Corv::i32 rightLimit_ = 0;
};
