/*
 * Answers requests for an alternative's structural hypothesis from its first-level result record,
 * through one static accessor that is installed by pointer and taken out by installing null.
 */
#include "Shared/RecTools/StructFirstLevelResult.h"

#include "Shared/StructAnalyzer/Hypothesis.h"

#include "corvel/Exception.h"

namespace {

const CFirstLevelResultAccessor accessor;

} // namespace

const CStructFirstLevelResult* GetFirstLevelResult(const CRecVariant& v) {
  if (!HasStructuralResult(v)) return nullptr;
  // The cast has no run-time test, so StructResult must point to this record type.
  return static_cast<const CStructFirstLevelResult*>(v.StructResult);
}

CStructuralHypothesis CFirstLevelResultAccessor::GetHypothesis(const CRecVariant& v) const {
  const CStructFirstLevelResult* result = GetFirstLevelResult(v);
  if (result == nullptr || result->Hypothesis == nullptr)
    CORV_INTERNAL_ERROR("RecTools\\StructFirstLevelResult", 24);
  return {result->Hypothesis, result->Hypothesis->GetQuality()};
}

void InstallFirstLevelResultAccessor() { InstallStructuralHypothesisAccessor(&accessor); }

void UninstallFirstLevelResultAccessor() { InstallStructuralHypothesisAccessor(nullptr); }
