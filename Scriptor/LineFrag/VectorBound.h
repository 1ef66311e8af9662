// The bound through one cut of a vector line's division: for every row of
// the line's run-length image, where the left side ends and the right side
// begins. A straight bound in a white gap of the line is tried first, then a
// straight corridor between the parts' rectangles, then a winding path
// through the per-row corridor of the preliminary bound.
#pragma once

#include "Scriptor/LineFrag/GRAPHBND.h"

#include "Shared/RecTools/VectorImage.h"

#include "corvel/Corvel.h"

class CVectorLine;

class CVectorBound {
public:
  // Cut k of the line's division; k must not be negative (internal error).
  CVectorBound(const CVectorLine& line, Corv::i32 k) : line_(&line), k_(k) {
    if (k < 0) CORV_INTERNAL_ERROR("LineFrag/VectorBound.h", 44);
  }

  // Moves the graph bound to cut k; false when no bound can be placed.
  // width: the line image's width.
  bool Calculate(CGraphBound& bound, Corv::i32 width) const;
  // The strokes from part k to the part before cut e (e >= k, internal
  // error otherwise) as a new vector image; null when e = k.
  Corv::CPtr<CVectorImage> ExtractVectorImage(const CVectorBound& end) const;
  // The rows where the chains of part k meet those of part k - 1:
  // [32767, -32768] for an outer cut or parts that do not meet.
  void GetMeetingRange(Corv::i32& top, Corv::i32& bottom) const;

  Corv::i32 GetCut() const { return k_; }

  using TLimits = Corv::CFastArray<Corv::i32, 100>;
  // The winding path through the image inside the per-row limits [left[y],
  // right[y]] written into the bound; false when it fails. center is the
  // preferred column; crossing lets the path run through ink (a cut inside
  // one component) instead of failing.
  static bool BuildPath(const CRLEImage& image, const TLimits& left, const TLimits& right, Corv::i32 center,
                        bool crossing, CRLEBound& bound);

private:
  const CVectorLine* line_;
  Corv::i32 k_;

  bool TryWhiteGap(CGraphBound& bound) const;
  bool BuildCutPath(CRLEBound& bound, const TLimits& left, const TLimits& right) const;
};
