// For a black pixel and one of the four directions, the contour edge that
// bounds the pixel on that side: the contour and the index of the pixel in
// its pixel list. Built once per contour image, on the first query.
#pragma once

#include "Shared/RecTools/ContourImage.h"

struct CRasterToContourMapElement {
  CContour* contour;
  Corv::i16 index; // into the contour's pixel list
  Corv::i16 key;

  CImagePoint Pixel() const { return contour->GetPixel(index); }
};

class CRasterToContourMap {
public:
  // The pixel lists of the image's contours must exist.
  explicit CRasterToContourMap(const CContourImage& image);

  // Direction 0 (+x), 1 (+y), 2 (-x) or 3 (-y); null when the pixel has no
  // contour edge on that side. A direction of 4 or more is an internal error.
  const CRasterToContourMapElement* FindContourPixel(CImagePoint pixel, int direction) const;

private:
  Corv::CFastArray<CRasterToContourMapElement, 200> horizontal_;
  Corv::CFastArray<CRasterToContourMapElement, 200> vertical_;
  Corv::CArray<Corv::i32> verticalIndex_;
  Corv::CArray<Corv::i32> horizontalIndex_;
  Corv::i16 origin_;
};
