#include "Shared/RecTools/Calligraph/CalligraphAnalyzerContext.h"

#include "corvel/Exception.h"

Corv::i32 PatternSegmentsBudget = 0;

CHypothesisExtension* CCalligraphAnalyzerContextWithVector::CreateHypothesisExtension() {
  CORV_INTERNAL_ERROR("RecTools\\Calligraph\\AnalyzerContext", 30);
}

unsigned GetCertaintyMark(const CHypothesis&) {
  // The stroke analysis' compound hypothesis is the only one carrying a mark
  // byte; no hypothesis of this build is one.
  return 0;
}
