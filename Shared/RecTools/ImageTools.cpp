#include "Shared/RecTools/ImageTools.h"

#include "corvel/Exception.h"

namespace {

constexpr const char* kSource = "RecTools\\ImageTools";

} // namespace

CCheckmarkRecognitionTools& CImageTools::GetCheckmarkTools() const {
  if (!checkmark_) CORV_INTERNAL_ERROR(kSource, 200);
  return *checkmark_;
}

CFixedNumber CImageTools::ImageFullness() { CORV_INTERNAL_ERROR(kSource, 300); }

IImageToolsMeasures::CBiggestContour CImageTools::GetBiggestContourInRasterFrame() {
  CORV_INTERNAL_ERROR(kSource, 301);
}

Corv::i32 CImageTools::RemainingBlackTotalLength(const CHypothesis&, TDistance, TDistance, TDistance) {
  CORV_INTERNAL_ERROR(kSource, 302);
}

Corv::i32 CImageTools::LockedLength(const CHypothesis&) { CORV_INTERNAL_ERROR(kSource, 303); }
