/*
 * Puts two objects of the analysis context on the variables stack ahead of what the base
 * calculator pushes.
 */
#include "Shared/RecTools/Calligraph/CalligraphRelationsCalculator.h"

#include "Shared/Interpreter/TypifiedObject.h"
#include "Shared/Interpreter/VariablesStack.h"
#include "Shared/RecTools/Calligraph/CalligraphAnalyzerContext.h"
#include "Shared/RecTools/ImageTools.h"

void CCalligraphRelationsCalculator::PushExternalQualityVariables(CVariablesStack& variables, CHypothesis* h) {
  // Pointers go in, so a later SetStyleInfo on the context shows through the same variable.
  variables.Push(CTypifiedObject<PTD_P_CImageTools>(&context_.GetImageTools()));
  variables.Push(CTypifiedObject<PTD_P_CGraphemeStyleInfo>(&context_.GetStyleInfo()));
  CInterpreterRelationsCalculator::PushExternalQualityVariables(variables, h);
}
