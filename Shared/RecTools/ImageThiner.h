// Thinning of a run-length image to one-pixel strokes: a preparation that
// removes short whiskers of thick strokes and fills one-pixel notches, then
// sub-passes that peel boundary pixels from the west, north, east and south
// in turn, keeping stroke ends and 8-connectivity.
#pragma once

#include "Image/Libraries/Rle/RLEImage.h"

class CImageThiner {
public:
  // penWidth in 1/1024 pixel.
  CImageThiner(Corv::i32 lineHeight, Corv::i32 penWidth);

  // Spur removal (runs of length <= spurWidth) and notch filling, in both
  // directions. Images narrower or lower than 2 pixels stay as they are.
  void Prepare(CRLEImage& image, Corv::i32 spurWidth);
  // The iterative thinning.
  void Thin(CRLEImage& image);

  Corv::i32 GetSpurDepth() const { return spurDepth_; }
  Corv::i32 GetPassCount() const { return passCount_; }
  void SetPassLimit(Corv::i32 limit) { passLimit_ = limit; }

  // The module-wide count of consecutive sub-passes that removed nothing.
  static Corv::i32 UnchangedSubPasses();

private:
  CRLEImage RemoveSpurs(const CRLEImage& image, Corv::i32 t) const;
  CRLEImage FillNotches(const CRLEImage& image) const;
  CRLEImage WestPass(const CRLEImage& image) const;
  CRLEImage EastPass(const CRLEImage& image) const;
  CRLEImage VerticalPass(const CRLEImage& image, bool north);

  Corv::i32 lineHeight_;
  Corv::i32 spurDepth_;
  Corv::i32 rowWordBound_ = 0;
  Corv::i32 passLimit_ = 0x7FFFFFFF;
  Corv::i32 passCount_ = 0;
  Corv::CFastArray<Corv::u32, 1024> work_;
};
