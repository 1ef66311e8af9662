// Copy-on-write handle over a run-length bound body: copies share one body
// until one of them is moved, which then takes its own duplicate.
#pragma once

#include "Shared/RecTools/Bound.h"

class CImageWithMetrics;

class CRLEBound {
public:
  // A bound before all black of the image; a null image is an internal error.
  // The image must outlive the bound and stay unchanged meanwhile.
  explicit CRLEBound(const CRLEImage& image);

  // The body for writing: a shared body is duplicated first.
  CRLEBoundBody* CopyOnWrite();
  const CRLEBoundBody& Body() const;

  // The strip between this bound (left) and the right bound (see
  // CRLEBoundBody::ExtractImage); both handles must hold a body.
  CRLEImage ExtractImage(const CRLEBound& right, CImagePoint& position, bool trim, Corv::i32 maxWords) const;
  // The same strip as an image with metrics in line coordinates: its
  // rectangle where the strip lies, the line's baseline row made a row of the
  // strip, the cut limits in line rows (0x7FFFFFFF and -1: none). The image
  // is null when the strip holds no black. Built with the character images
  // (RLEBoundMetrics.cpp), which the bounds themselves do not need.
  CImageWithMetrics ExtractImageWithMetrics(const CRLEBound& right, Corv::i32 letterHeight,
                                            Corv::i32 baselineRow, bool trim, Corv::i32 maxWords,
                                            Corv::i32 topCutLimit, Corv::i32 bottomCutLimit) const;

private:
  Corv::CPtr<CRLEBoundBody> body_;
};
