// The cut reference a splitter of a line fragment carries: a separating line
// through the line's run-length image, placed in one of the white gaps the
// line's gap finder listed, with the index of that gap. The index only grows.
#pragma once

#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/RLEBound.h"

#include <vector>

class CLine;
struct CGapRecord;

// A piece of the line cut out between two graph bounds: its image with
// metrics and the black pixel counts per row that its own metrics
// calculation took, so that weighing it later does not depend on what was
// calculated in between.
struct CBoundPiece {
  CImageWithMetrics Image;
  // Counts of the strip's rows as cut, the first one at line row CountsTop.
  std::vector<Corv::i32> RowCounts;
  Corv::i32 CountsTop = 0;
  Corv::i32 Total = 0;
  // The first row of the requested row range (line rows).
  Corv::i32 FirstRow = 0;
};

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

  // The piece between this bound and the end bound, its metrics calculated
  // over the line rows [firstRow, endRow] (0x7FFFFFFF and -1: no limits);
  // trim drops the top and bottom rows where both bounds coincide. An empty
  // strip gives an empty image with whole set and a blank 1 x 1 piece
  // without. With whole set a garbage piece comes back empty.
  CBoundPiece ExtractImage(const CGraphBound& end, bool trim, bool whole, Corv::i32 firstRow,
                           Corv::i32 endRow) const;
  // Whether the piece between this bound and end is noise: a speck, a flat
  // mark of a cell grid, or a small or stray stroke beside clean bounds.
  bool IsGarbage(const CBoundPiece& piece, const CGraphBound& end) const;

  // max(a - x, x - b, 0).
  static Corv::i32 DistanceToInterval(Corv::i32 x, Corv::i32 a, Corv::i32 b);

private:
  CRLEBound bound_;
  const CLine* line_;
  Corv::i32 gapIndex_ = 0;

  Corv::i32 GapCount() const;
  Corv::i32 WhiteWidth() const { return bound_.Body().GetRightLimit() - bound_.Body().GetLeftLimit(); }
  bool TinyPiece(const CImageWithMetrics& piece, const CGraphBound& end) const;
  bool FlatMarks(const CImageWithMetrics& piece) const;
  void AdvancePastGaps(Corv::i32 beforeColumn);
};
