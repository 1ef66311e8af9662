// One structural description run over one character: the root element's
// generator yields hypotheses best first, the best one is kept, rated by the
// description's outside quality program and returned as a first-level
// result when it beats the threshold.
#pragma once

#include "Shared/RecTools/StructFirstLevelResult.h"

#include <memory>

class CCalligraphAnalyzerContextWithVector;
class CHypothesis;
class CHypothesisGenerator;
class CStructPattern;

// The entry the first-level recogniser caches: the record an alternative's
// structural result points to.
using CFirstLevelStructResultEntry = CStructFirstLevelResult;

// "Debug" "TerminateOnInterpretatorCheck": run-time errors of structural
// runs and diff sorting pass to the caller instead of being dropped.
bool TerminateOnInterpretatorCheck();

class CStructRecognizer {
public:
  // With keep the generator is handed to the context instead of being
  // finished and deleted.
  CStructRecognizer(const CStructPattern& pattern, CCalligraphAnalyzerContextWithVector& context, bool keep);
  CStructRecognizer(const CStructRecognizer&) = delete;
  CStructRecognizer& operator=(const CStructRecognizer&) = delete;

  // None for a flagged pattern and for a character without strokes. A run-time error of the
  // description empties the context's exported hypotheses and generator
  // stack and gives none, or passes on as a calligraph error naming the
  // pattern with TerminateOnInterpretatorCheck.
  std::unique_ptr<CFirstLevelStructResultEntry> Recognize(CQuality threshold);
  std::unique_ptr<CFirstLevelStructResultEntry> Run(CQuality threshold);
  // The best hypothesis the generator yields above threshold (raised by
  // every better find), rated from outside and exported; null for none. A
  // flagged pattern is internal error "RecTools\StructRecognizer" line 125.
  CHypothesis* GenerateBest(CHypothesisGenerator& generator, CQuality threshold);

private:
  const CStructPattern& pattern_;
  CCalligraphAnalyzerContextWithVector& context_;
  bool keep_;
};
