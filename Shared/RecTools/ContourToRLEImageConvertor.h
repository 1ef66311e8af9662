// Turns a contour tree back into a run-length image: every contour's
// vertical steps become run boundaries of their rows. A tree built from an
// image gives back that image; a deleted hole comes back filled, a deleted
// outer contour comes back removed with everything inside it.
#pragma once

#include "Shared/RecTools/ContourImage.h"

class CContourToRLEImageConvertor {
public:
  CContourToRLEImageConvertor(Corv::i32 width, Corv::i32 height);

  // Fills result with the image of the contour tree and returns it.
  CRLEImage& Convert(CRLEImage& result, const CContourImage& image);
  // The image of the last conversion (internal error before one).
  const CRLEImage& GetResult() const;

private:
  struct Row {
    Corv::u32 runs;
    Corv::u32 written;
    CRLERun* place;
  };

  int state_ = 0; // 0 empty, 1 rows allocated, 2 finished
  Corv::i32 width_;
  CRLEImage result_;
  Corv::CFastArray<Row, 100> rows_;
};
