/*
 * Keeps what hypotheses have in common: the null flag, the running quality, the rated flag and the
 * owning instance. Constructors taking an instance count the new object there; CalculateQuality
 * later folds in the element's rating, and Export passes the object to the analyzer context.
 * Equality runs from cheap tests to the extensions.
 */
#include "Shared/StructAnalyzer/Hypothesis.h"

#include "Shared/StructAnalyzer/AnalyzerContext.h"
#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/HypothesisExtension.h"

namespace {
const char* const kSource = "Hypothesis";
}

CHypothesis::CHypothesis(CElementInstance* instance) : instance_(instance) {
  if (instance_) instance_->CountHypothesis();
}

CHypothesis::CHypothesis(const CHypothesis& other)
    : null_(other.null_), qualityCalculated_(other.qualityCalculated_), instance_(other.instance_),
      quality_(other.quality_) {
  if (instance_) instance_->CountHypothesis();
}

// With no instance there is nothing to count, and starting as rated keeps CalculateQuality away
// from its missing-instance error.
CHypothesis::CHypothesis(SharedNullTag) : null_(true), qualityCalculated_(true), quality_(QUALITY_NOT_SET) {}

CHypothesis::~CHypothesis() = default;

void CHypothesis::CalculateQuality() {
  if (quality_.value != WORST_QUALITY && !qualityCalculated_) {
    if (!instance_) CORV_INTERNAL_ERROR(kSource, 40);
    MultiplyQuality(instance_->GetElement()->RequireRelationsCalculator().CalculateQuality(this));
  }
  // Set even when rating was skipped, so a hypothesis at WORST_QUALITY also reports itself as
  // rated.
  qualityCalculated_ = true;
}

bool CHypothesis::IsEqual(const CHypothesis& other) const {
  if (null_ != other.null_) return false;
  // Different keys settle the matter early; equal keys prove nothing, so the extensions decide.
  if (GetHashKey() != other.GetHashKey()) return false;
  const CHypothesisExtension* mine = GetExtension();
  const CHypothesisExtension* theirs = other.GetExtension();
  if (!mine) CORV_INTERNAL_ERROR(kSource, 60);
  if (!theirs) CORV_INTERNAL_ERROR(kSource, 61);
  return mine->IsEqual(*theirs);
}

void CHypothesis::Export() {
  if (instance_ && instance_->GetElement()->NeedsExport()) instance_->GetContext()->Export(this);
}

const CHypothesisDebugInfo& CHypothesis::GetDebugInfo() const {
  if (!debugInfo_) CORV_INTERNAL_ERROR(kSource, 86);
  return *debugInfo_;
}

void CHypothesis::SetDebugInfo(std::unique_ptr<CHypothesisDebugInfo> info) {
  if (debugInfo_) CORV_INTERNAL_ERROR(kSource, 80);
  debugInfo_ = std::move(info);
}
