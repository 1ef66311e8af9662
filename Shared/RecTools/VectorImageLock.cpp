/*
 * Measures, collects and complements marked segments of a frozen image by reading its point
 * storage directly. A lock has one bit fewer than the image has points, and a set bit k leads to
 * points k and k + 1. The functions that set bits walk the chains, because neighbours in storage
 * may belong to different chains.
 */
#include "Shared/RecTools/VectorImageLock.h"

#include "Shared/RecTools/VecTools.h"

using Corv::i32;

namespace {
constexpr const char* kSource = "Shared/RecTools/VectorImageLock";

i32 SegmentBits(const CVectorImage* image) {
  const i32 n = image->GetStoredPointCount() - 1;
  return n < 0 ? 0 : n;
}
} // namespace

// The vertex needs at least one link. For the last end of a chain of 2 points that starts at index
// 3, the result is 4.
i32 CanonicalPointIndex(const CVectorImage& image, const CChainVertex& vertex) {
  const CChainEndLink& link = vertex.Links[0];
  return ChainPointIndex(image, *link.chain, link.end == 0 ? 0 : link.chain->Count - 1);
}

// The image is kept as a bare pointer and is not owned, so it must outlive the lock.
CVectorImageLock::CVectorImageLock(const CVectorImage* image) : CVarBitSet(SegmentBits(image)), image_(image) {}

CVectorImageLock::CVectorImageLock(const CVectorImageLock& other)
    : Corv::IObject(), CVarBitSet(other), image_(other.image_) {}

void CVectorImageLock::RequireStorage(int line) const {
  if (!HasStorage()) CORV_INTERNAL_ERROR(kSource, line);
}

i32 CVectorImageLock::CalculateLockedLength() const {
  RequireStorage(24);
  const CImagePoint* p = image_->GetPointStorage();
  i32 total = 0;
  for (i32 k = FindFirstElement(); k >= 0; k = FindNextElement(k))
    total += VectorLength(p[k + 1].x - p[k].x, p[k + 1].y - p[k].y);
  return total;
}

i32 CVectorImageLock::LengthInRect(const CImageRect& r) const {
  RequireStorage(52);
  const CImagePoint* p = image_->GetPointStorage();
  i32 total = 0;
  for (i32 k = FindFirstElement(); k >= 0; k = FindNextElement(k))
    total += VecTools::SegmentLengthInRect(r, p[k], p[k + 1]);
  return total;
}

void CVectorImageLock::LockOutsideRect(const CImageRect& r) {
  RequireStorage(76);
  for (i32 i = 0; i < image_->GetChainCount(); ++i) {
    const CChain& c = *image_->GetChain(i);
    const i32 base = ChainPointIndex(*image_, c, 0);
    // Stops at the last point but one: chains of 3 and 2 points own bits 0, 1 and 3, while bit 2
    // would join two chains. One end outside r is enough to lock.
    for (i32 j = 0; j + 1 < c.Count; ++j)
      if (!r.PtInRect(c.Points[j]) || !r.PtInRect(c.Points[j + 1])) Add(base + j);
  }
}

CImageRect CVectorImageLock::GetLockedRect() const {
  RequireStorage(112);
  const CImagePoint* p = image_->GetPointStorage();
  // Stays EMPTY_RECT when no segment is locked.
  CImageRect box = EMPTY_RECT;
  for (i32 k = FindFirstElement(); k >= 0; k = FindNextElement(k)) {
    box.Union(p[k].Rect());
    box.Union(p[k + 1].Rect());
  }
  return box;
}

Corv::CPtr<CVectorImageLock> CVectorImageLock::GetComplement() const {
  Corv::CPtr<CVectorImageLock> result(new CVectorImageLock(image_));
  for (i32 i = 0; i < image_->GetChainCount(); ++i) {
    const CChain& c = *image_->GetChain(i);
    const i32 base = ChainPointIndex(*image_, c, 0);
    for (i32 j = 0; j + 1 < c.Count; ++j)
      if (!Has(base + j)) result->Add(base + j);
  }
  return result;
}
