// Copy-on-write handle over a run-length bound body: copies share one body
// until one of them is moved, which then takes its own duplicate.
#pragma once

#include "Shared/RecTools/Bound.h"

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

private:
  Corv::CPtr<CRLEBoundBody> body_;
};
