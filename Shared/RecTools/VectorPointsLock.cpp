/*
 * Turns the locked segments of a vector image into marked points, and builds the complement of
 * such a set. Inner points of a chain use their own bits, while both conversions take chain ends
 * through EndBit, so chains meeting at a vertex share one bit and agree on whether it is used.
 */
#include "Shared/RecTools/VectorPointsLock.h"

using Corv::i32;

namespace {
constexpr const char* kSource = "Shared/RecTools/VectorPointsLock";

// The bit of a chain end: the vertex's canonical point, or the end point
// itself for an end without a vertex.
i32 EndBit(const CVectorImage& image, const CChain& c, i32 end) {
  const CChainVertex* v = c.GetVertex(end);
  if (v && v->Degree() > 0) return CanonicalPointIndex(image, *v);
  return ChainPointIndex(image, c, end == 0 ? 0 : c.Count - 1);
}
} // namespace

CVectorPointsLock::CVectorPointsLock(const CVectorImage* image)
    : CVarBitSet(image->GetStoredPointCount()), image_(image) {}

CVectorPointsLock::CVectorPointsLock(const CVectorPointsLock& other)
    : Corv::IObject(), CVarBitSet(other), image_(other.image_) {}

CVectorPointsLock::CVectorPointsLock(const CVectorImageLock& lock)
    : CVarBitSet(lock.GetImage()->GetStoredPointCount()), image_(lock.GetImage()) {
  const CVectorImage& image = *image_;
  for (i32 i = 0; i < image.GetChainCount(); ++i) {
    const CChain& c = *image.GetChain(i);
    // A chain needs two points to have a segment.
    if (c.Count < 2) CORV_INTERNAL_ERROR(kSource, 26);
    const i32 base = ChainPointIndex(image, c, 0);
    for (i32 j = 0; j + 1 < c.Count; ++j) {
      // Bit base + j stands for the segment from point j to j + 1. In a chain of four points,
      // segment 1 marks base + 1 and base + 2, and segment 2 marks base + 2 and the bit of end 1.
      if (!lock.Has(base + j)) continue;
      Add(j == 0 ? EndBit(image, c, 0) : base + j);
      Add(j + 1 == c.Count - 1 ? EndBit(image, c, 1) : base + j + 1);
    }
  }
}

Corv::CPtr<CVectorPointsLock> CVectorPointsLock::GetComplement() const {
  Corv::CPtr<CVectorPointsLock> result(new CVectorPointsLock(image_));
  const CVectorImage& image = *image_;
  for (i32 i = 0; i < image.GetChainCount(); ++i) {
    const CChain& c = *image.GetChain(i);
    if (c.Count == 0) continue;
    for (i32 end = 0; end < 2; ++end) {
      const i32 bit = EndBit(image, c, end);
      if (!Has(bit)) result->Add(bit);
    }
    const i32 base = ChainPointIndex(image, c, 0);
    for (i32 j = 1; j + 1 < c.Count; ++j)
      if (!Has(base + j)) result->Add(base + j);
  }
  return result;
}
