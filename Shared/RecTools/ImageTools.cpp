/*
 * Measures one character's contour image for the erasure check: its frame, how much of its
 * rectangle is black, and its single biggest contour. The contour queries narrow step by step,
 * from the raster frame to the top-level contours to the sibling search, and a null contour
 * travels back when there is no clear winner.
 */
#include "Shared/RecTools/ImageTools.h"

#include "Shared/RecTools/ContourImage.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "corvel/Exception.h"

namespace {

constexpr const char* kSource = "RecTools\\ImageTools";

} // namespace

CCheckmarkRecognitionTools& CImageTools::GetCheckmarkTools() const {
  if (!checkmark_) CORV_INTERNAL_ERROR(kSource, 200);
  // The tools stay owned by this object, so the reference lasts only until SetCheckmarkTools
  // replaces them.
  return *checkmark_;
}

CImageRect CImageTools::GetRasterFrame() const {
  const CCrackRect& box = holder_.GetContourImage().GetBox();
  return CImageRect(box.left - 1, box.top - 1, box.right, box.bottom);
}

CFixedNumber CImageTools::ImageFullness() {
  CContourImage& image = holder_.GetContourImage();
  const CCrackRect& box = image.GetBox();
  const Corv::i64 area = static_cast<Corv::i64>(box.Width()) * box.Height();
  // An image without black has no rectangle to fill.
  if (area <= 0) return CFixedNumber(0);
  // 300 black pixels in a 20 by 30 rectangle give 0.5 * 1024 = 512; the fraction is truncated.
  const double fullness = static_cast<double>(image.GetTotalArea()) / static_cast<double>(area) * 1024.0;
  return CFixedNumber(static_cast<Corv::i32>(fullness));
}

const CContour* CImageTools::FindBiggestContourInRect(const CContourList& siblings, const CImageRect& rect) {
  const CContour* best = nullptr;
  Corv::i64 bestSize = -1;
  bool tied = false;
  for (const CContour* c = siblings.First(); c; c = c->GetNext()) {
    const CImageRect box = c->GetPixelRect();
    if (box.left < rect.left || box.top < rect.top || box.right > rect.right || box.bottom > rect.bottom) continue;
    const Corv::i64 w = box.right - box.left;
    const Corv::i64 h = box.bottom - box.top;
    const Corv::i64 size = w * w + h * h;
    if (!best || size > bestSize) {
      best = c;
      bestSize = size;
      // A larger box clears an earlier tie: sizes 25, 25, 100 return the third contour, while 100,
      // 25, 100 return null.
      tied = false;
    } else if (size == bestSize) {
      tied = true;
    }
  }
  return tied ? nullptr : best;
}

const CContour* CImageTools::GetBiggestContour(const CImageRect& rect) {
  return FindBiggestContourInRect(holder_.GetContourImage().OuterContours(), rect);
}

IImageToolsMeasures::CBiggestContour CImageTools::GetBiggestContourInRasterFrame() {
  // The contour object is always made; it is undefined when no single contour is biggest.
  return CBiggestContour{true, GetBiggestContour(GetRasterFrame())};
}

Corv::i32 CImageTools::RemainingBlackTotalLength(const CHypothesis&, TDistance, TDistance, TDistance) {
  CORV_INTERNAL_ERROR(kSource, 302);
}

Corv::i32 CImageTools::LockedLength(const CHypothesis&) { CORV_INTERNAL_ERROR(kSource, 303); }
