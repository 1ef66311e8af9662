// Points of a frozen vector image marked as used: bit k stands for point k;
// chain ends at a vertex all use the vertex's canonical point.
#pragma once

#include "Shared/RecTools/VectorImageLock.h"

class CVectorPointsLock : public CVarBitSet, public virtual Corv::IObject {
public:
  explicit CVectorPointsLock(const CVectorImage* image);
  CVectorPointsLock(const CVectorPointsLock& other);
  // The points of the locked segments.
  explicit CVectorPointsLock(const CVectorImageLock& lock);
  CVectorPointsLock& operator=(const CVectorPointsLock&) = delete;

  const CVectorImage* GetImage() const { return image_; }
  Corv::CPtr<CVectorPointsLock> GetComplement() const;

private:
  const CVectorImage* image_;
};
