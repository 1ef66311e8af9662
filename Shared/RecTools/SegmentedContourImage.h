// The outline of a character as straight segments along the contours of its
// run-length image, moved so that the length-weighted centre of the segments
// lies at the origin and scaled on each side to about 120 units; contours
// shorter than 5 % of the longest are dropped.
#pragma once

#include "Shared/RecTools/ContourImage.h"
#include "Shared/RecTools/ContourSegmentator.h"

class CSegmentedContourImage : public Corv::IObject {
public:
  // Builds and normalises the outline of every contour (depth first, each
  // contour before its children). An image without contours is the internal
  // error "RecTools\SegmentedContourNormalizator" line 54.
  explicit CSegmentedContourImage(const CContourImage& contours);

  Corv::i32 GetSegmentCount() const { return segments_.GetSize(); }
  const CContourSegment& GetSegment(Corv::i32 i) const { return segments_[i]; }
  // Entry 0 is 0; entry k + 1 ends contour k.
  Corv::i32 GetContourCount() const { return starts_.GetSize() - 1; }
  Corv::i32 GetContourStart(Corv::i32 k) const { return starts_[k]; }

private:
  Corv::CFastArray<CContourSegment, 20> segments_;
  Corv::CFastArray<Corv::i32, 4> starts_;
};
