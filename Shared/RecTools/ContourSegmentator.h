// Approximates one contour by a closed polygon of straight segments running
// between the contour's black boundary pixels and its white boundary pixels.
#pragma once

#include "Shared/RecTools/ContourImage.h"

struct CContourSegment {
  CImagePoint first;
  CImagePoint second;
};

class CContourSegmentator {
public:
  // The contour must exist and have at least 3 steps (internal errors).
  explicit CContourSegmentator(const CContour* contour);

  // BuildSegments, then MergeCollinearSegments.
  void Segment();
  void BuildSegments();
  void MergeCollinearSegments();

  Corv::i32 GetSegmentCount() const { return segments_.GetSize(); }
  const CContourSegment& GetSegment(Corv::i32 i) const { return segments_[i]; }
  const Corv::CFastArray<CContourSegment, 20>& Segments() const { return segments_; }

private:
  const CContour* contour_;
  Corv::CFastArray<CContourSegment, 20> segments_;
};
