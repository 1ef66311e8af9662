// The run-time error of a description of the stroke analysis: the
// description language's error together with the pattern-id pair of the
// diff program that raised it (both null ids when there is none).
#pragma once

#include "Shared/Interpreter/InterpreterError.h"
#include "Shared/RecTools/PatternId.h"

class CCalligraphInterpreterError : public CInterpreterError {
public:
  explicit CCalligraphInterpreterError(Corv::CUnicodeString message) : CInterpreterError(std::move(message)) {}
  // A copy of the error's message and position.
  explicit CCalligraphInterpreterError(const CInterpreterError& error);

  CPatternId FirstId{0, CPatternId::AllVariants};
  CPatternId SecondId{0, CPatternId::AllVariants};
};

// The caught error as a calligraph error: the error itself when it is one,
// else a new copy (the caller deletes the original then).
CCalligraphInterpreterError* ToCalligraphInterpreterError(CInterpreterError* error);

// Runs call; an interpreter error it raises leaves as a calligraph error
// carrying the pair.
template <class F> void RunWithPatternPair(const CPatternId& first, const CPatternId& second, F&& call) {
  try {
    call();
  } catch (CInterpreterError* e) {
    CCalligraphInterpreterError* converted = ToCalligraphInterpreterError(e);
    if (converted != e) e->Delete();
    converted->FirstId = first;
    converted->SecondId = second;
    throw converted;
  }
}
