/*
 * Checks for a missing image or body before each use, then forwards the work to the shared body.
 */
#include "Shared/RecTools/RLEBound.h"

namespace {
constexpr const char* kObjectSource = "CorvelKit/inc/Object";
}

CRLEBound::CRLEBound(const CRLEImage& image) {
  if (image.IsNull()) CORV_INTERNAL_ERROR(kObjectSource, 624);
  body_ = Corv::CPtr<CRLEBoundBody>(CRLEBoundBody::Create(image));
}

CRLEBoundBody* CRLEBound::CopyOnWrite() {
  if (!body_) CORV_INTERNAL_ERROR(kObjectSource, 624);
  // With a count of 1 this handle is the sole owner and writes in place; otherwise it switches to
  // a duplicate.
  if (body_->RefCount() != 1) body_ = Corv::CPtr<CRLEBoundBody>(body_->Duplicate());
  return body_.get();
}

const CRLEBoundBody& CRLEBound::Body() const {
  if (!body_) CORV_INTERNAL_ERROR(kObjectSource, 624);
  return *body_;
}

CRLEImage CRLEBound::ExtractImage(const CRLEBound& right, CImagePoint& position, bool trim,
                                  Corv::i32 maxWords) const {
  return Body().ExtractImage(right.Body(), position, trim, maxWords);
}
