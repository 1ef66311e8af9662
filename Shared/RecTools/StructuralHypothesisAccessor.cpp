/*
 * Keeps one process-wide accessor pointer, atomic so that installing and reading it may happen on
 * different threads, and answers hypothesis queries through it.
 */
#include "Shared/RecTools/StructuralHypothesisAccessor.h"

#include "corvel/Exception.h"

#include <atomic>

namespace {

constexpr const char* kSource = "RecTools\\StructuralHypothesisAccessor";

std::atomic<const IStructuralHypothesisAccessor*> installed{nullptr};

} // namespace

void InstallStructuralHypothesisAccessor(const IStructuralHypothesisAccessor* accessor) {
  installed.store(accessor);
}

CStructuralHypothesis GetStructuralHypothesis(const CRecVariant& v) {
  // This test comes first, so an alternative without a structural result gets the empty answer
  // even while no accessor is installed.
  if (!HasStructuralResult(v)) return {};
  const IStructuralHypothesisAccessor* accessor = installed.load();
  if (accessor == nullptr) CORV_INTERNAL_ERROR(kSource, __LINE__);
  const CStructuralHypothesis h = accessor->GetHypothesis(v);
  if (h.Hypothesis == nullptr) CORV_INTERNAL_ERROR(kSource, __LINE__);
  return h;
}
