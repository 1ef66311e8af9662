// The host's page regions: a region is a union of rectangles (right and
// bottom exclusive) in page pixels.
#pragma once

#include "inc/RecognizerImage.h"

#include <vector>

namespace ScriptorHost {

class CHostRegion : public IRecognizerBlockImage {
public:
  CHostRegion() = default;
  explicit CHostRegion(const Corv::CRect& rect) { Add(rect); }
  explicit CHostRegion(std::vector<Corv::CRect> rects);

  Corv::CPtr<IRecognizerBlockImage> Copy() const override;
  void IntersectRect(const Corv::CRect& rect) override;
  void IntersectRegion(const IRecognizerBlockImage* region) override;
  void Unite(const IRecognizerBlockImage* region) override;
  bool IsEmpty() const override { return rects_.empty(); }
  Corv::CRect GetBoundingRect() const override;
  bool Meets(const Corv::CRect& rect) const override;
  void GetParts(Corv::CArray<Corv::CPtr<IRecognizerBlockImage>>& parts) const override;

  // Adds a rectangle; an empty one adds nothing.
  void Add(const Corv::CRect& rect);
  bool Contains(Corv::i32 x, Corv::i32 y) const;
  const std::vector<Corv::CRect>& Rects() const { return rects_; }

private:
  std::vector<Corv::CRect> rects_;
};

// "Image.Region" of the image library: one rectangle.
class CImageRegion : public Image::IRegion {
public:
  void SetRect(const Corv::CRect& rect) override { rect_ = rect; }
  const Corv::CRect& Rect() const { return rect_; }

private:
  Corv::CRect rect_{};
};

} // namespace ScriptorHost
