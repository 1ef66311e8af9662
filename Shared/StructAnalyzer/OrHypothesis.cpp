/*
 * Folds the match of one alternative into the worth of the whole element in two steps. The
 * constructor takes over the alternative's own quality, and CalculateAlternativeQuality later
 * multiplies in how well that alternative fits. With 0.8 and 0.5 the hypothesis ends at 0.4.
 */
#include "Shared/StructAnalyzer/OrHypothesis.h"

#include "Shared/StructAnalyzer/Element.h"
#include "Shared/StructAnalyzer/ElementInstance.h"
#include "Shared/StructAnalyzer/ListElementClass.h"

namespace {
constexpr char kSource[] = "OrHypothesis";
}

COrHypothesis::COrHypothesis(CElementInstance* instance, CHypothesis* alternative)
    : CHypothesis(instance), alternative_(alternative) {
  if (!alternative) CORV_INTERNAL_ERROR(kSource, 12);
  SetNull(false);
  MultiplyQuality(alternative->GetQuality().value);
}

COrHypothesis::COrHypothesis(CElementInstance* instance) : CHypothesis(instance) {}

COrHypothesis::~COrHypothesis() {
  if (alternative_) alternative_->OnParentReleased();
}

CHypothesisExtension* COrHypothesis::GetExtension() const {
  if (!alternative_) CORV_INTERNAL_ERROR(kSource, 24);
  return alternative_->GetExtension();
}

// Every call multiplies the quality again, so it has to run once per hypothesis. The null form is
// turned away because it has no alternative to rate.
void COrHypothesis::CalculateAlternativeQuality() {
  if (!IsDefined()) CORV_INTERNAL_ERROR(kSource, 37);
  CHypothesis* alternative = GetAlternative();
  alternativeRelationQuality_ =
      alternative->GetInstance()->GetElement()->RequireRelationsCalculator().CalculateRelationsQuality(alternative);
  MultiplyQuality(alternativeRelationQuality_.value);
}

CHypothesis* COrHypothesis::GetAlternative() const {
  if (!alternative_) CORV_INTERNAL_ERROR(kSource, 43);
  return alternative_;
}

// Compares element pointers, so an element listed twice reports its first position.
int COrHypothesis::GetAlternativeIndex() const {
  const CElement* element = GetAlternative()->GetInstance()->GetElement();
  if (auto* list = dynamic_cast<const CListElementClass*>(GetInstance()->GetElement()->GetElementClass()))
    for (int i = 0; i < list->GetSubElementCount(); ++i)
      if (list->GetSubElement(i) == element) return i;
  CORV_INTERNAL_ERROR(kSource, 49);
  return -1;
}
