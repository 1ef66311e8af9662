// The relations calculator of the stroke analysis: a structural
// description's programs see the character's image tools and the current
// writing style before the analyzer's own variables.
#pragma once

#include "Shared/Interpreter/InterpreterRelationsCalculator.h"

class CCalligraphAnalyzerContextWithVector;

class CCalligraphRelationsCalculator : public CInterpreterRelationsCalculator {
public:
  explicit CCalligraphRelationsCalculator(CCalligraphAnalyzerContextWithVector& context) : context_(context) {}

  // "@ImageTools", "@GraphemeStyleInfo", then h.
  void PushExternalQualityVariables(CVariablesStack& variables, CHypothesis* h) override;

private:
  CCalligraphAnalyzerContextWithVector& context_;
};
