// Segments of a frozen vector image marked as used: bit k stands for the
// segment from point k to point k + 1 (point indexes of the frozen image).
#pragma once

#include "Shared/RecTools/VarBitSet.h"
#include "Shared/RecTools/VectorImage.h"

class CVectorImageLock : public virtual Corv::IObject, public CVarBitSet {
public:
  explicit CVectorImageLock(const CVectorImage* image);
  CVectorImageLock(const CVectorImageLock& other);
  CVectorImageLock& operator=(const CVectorImageLock&) = delete;

  const CVectorImage* GetImage() const { return image_; }

  Corv::i32 CalculateLockedLength() const;
  Corv::i32 LengthInRect(const CImageRect& r) const;
  void LockOutsideRect(const CImageRect& r);
  CImageRect GetLockedRect() const;
  // Exactly the real segments not locked here.
  Corv::CPtr<CVectorImageLock> GetComplement() const;

private:
  void RequireStorage(int line) const;
  const CVectorImage* image_;
};

// Index of point j of chain c in its frozen image.
inline Corv::i32 ChainPointIndex(const CVectorImage& image, const CChain& c, Corv::i32 j) {
  return image.PointIndex(c.Points) + j;
}
// The canonical point index of a vertex: the end point of its first link.
Corv::i32 CanonicalPointIndex(const CVectorImage& image, const CChainVertex& vertex);
