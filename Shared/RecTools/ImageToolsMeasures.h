// The measures of one character's image tools that the erasure features
// read. The image tools of the description language implement them.
#pragma once

#include "Shared/RecTools/GeometryTypes.h"

class CContour;
class CHypothesis;
class CImagesAndFeaturesHolder;

class IImageToolsMeasures {
public:
  // The biggest top-level contour inside the raster frame, as the tools hand
  // it out: Found is false when no contour fits (or two share the largest
  // size); a found contour object may still carry no contour data.
  struct CBiggestContour {
    bool Found = false;
    const CContour* Contour = nullptr;
  };

  virtual ~IImageToolsMeasures() = default;

  virtual CImagesAndFeaturesHolder& GetImagesHolder() const = 0;
  // Black area of the contour image over the area of its rectangle; 1024 is
  // all black.
  virtual CFixedNumber ImageFullness() = 0;
  virtual CBiggestContour GetBiggestContourInRasterFrame() = 0;
  // Whole pixels of the character's black that the hypothesis's image object
  // leaves uncovered, with three tolerance distances.
  virtual Corv::i32 RemainingBlackTotalLength(const CHypothesis& hypothesis, TDistance d1, TDistance d2,
                                              TDistance d3) = 0;
  // The locked length of the hypothesis's vector-image lock, to compare with
  // the vector image's total length.
  virtual Corv::i32 LockedLength(const CHypothesis& hypothesis) = 0;
};
