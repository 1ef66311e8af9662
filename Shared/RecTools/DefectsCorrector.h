// Repairs of typical thinning defects inside the vectoriser: closed spikes
// are split, duplicated strokes dropped and dots turned into short strokes.
#pragma once

#include "Shared/RecTools/VectorImage.h"

class CDefectsCorrector {
public:
  // imageRect: (0, 0, width - 1, height - 1) of the processed image.
  CDefectsCorrector(CVectorImage& image, const CImageRect& imageRect);

  bool SplitClosedSpikes();
  bool RemoveDuplicateChains();
  void ExtendDots();

private:
  CVectorImage& image_;
  CImageRect rect_;
};
