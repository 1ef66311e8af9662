// The cut reference a splitter of a line fragment carries: a separating line
// through the line's run-length image, placed in one of the white gaps the
// line's gap finder listed, with the index of that gap. The index only grows.
#pragma once

#include "Shared/RecTools/RLEBound.h"

class CLine;
struct CGapRecord;

class CGraphBound {
public:
  // A bound over the line's image in its first gap (the line's gap list must
  // be built). The line must outlive the bound.
  explicit CGraphBound(const CLine& line);

  // Places the bound in gap i; i below the current index is an internal
  // error, the current index changes nothing.
  void MoveTo(Corv::i32 i);
  // Takes the other bound's body, which must lie to the right, and advances
  // the gap index past the gaps the body is not left of.
  void MoveToBound(const CGraphBound& other);
  // A straight bound at column x; the gap index advances past the gaps that
  // end before x or that the bound is not left of.
  void MoveToColumn(Corv::i32 x);

  Corv::i32 GetGapIndex() const { return gapIndex_; }
  const CGapRecord& CurrentGap() const;
  const CRLEBound& Bound() const { return bound_; }
  CRLEBound& Bound() { return bound_; }
  const CLine& Line() const { return *line_; }

  // max(a - x, x - b, 0).
  static Corv::i32 DistanceToInterval(Corv::i32 x, Corv::i32 a, Corv::i32 b);

private:
  CRLEBound bound_;
  const CLine* line_;
  Corv::i32 gapIndex_ = 0;

  Corv::i32 GapCount() const;
  void AdvancePastGaps(Corv::i32 beforeColumn);
};
