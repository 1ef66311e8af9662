#include "Shared/RecTools/FloatVector.h"

#include <cstring>

namespace {
const char* const kSource = "RecTools\\FloatVector";
}

CFloatVectorBody* CFloatVectorBody::Create(int n) {
  if (n < 0) CORV_INTERNAL_ERROR(kSource, 22);
  void* block = Corv::doAlloc(sizeof(CFloatVectorBody) + sizeof(double) * static_cast<std::size_t>(n));
  return new (block) CFloatVectorBody(n);
}

void CFloatVector::SetSize(int n) {
  if (n < 0) CORV_INTERNAL_ERROR(kSource, 41);
  body_ = CFloatVectorBody::Create(n);
}

void CFloatVector::MakeUnique() {
  if (!body_) CORV_INTERNAL_ERROR(kSource, 50);
  if (body_->RefCount() == 1) return;
  const int n = body_->GetCount();
  CFloatVectorBody* copy = CFloatVectorBody::Create(n);
  if (n > 0) std::memcpy(copy->Values(), body_->Values(), sizeof(double) * static_cast<std::size_t>(n));
  body_ = copy;
}
