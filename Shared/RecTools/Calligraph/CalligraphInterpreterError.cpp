/*
 * Turns a general interpreter error into the calligraph kind; a converted copy keeps null pattern
 * ids until the code that caught the error sets them.
 */
#include "Shared/RecTools/Calligraph/CalligraphInterpreterError.h"

CCalligraphInterpreterError::CCalligraphInterpreterError(const CInterpreterError& error)
    : CInterpreterError(error.Message) {
  Position = error.Position;
  Owner = error.Owner;
  SourceName = error.SourceName;
}

CCalligraphInterpreterError* ToCalligraphInterpreterError(CInterpreterError* error) {
  if (auto* calligraph = dynamic_cast<CCalligraphInterpreterError*>(error)) return calligraph;
  return new CCalligraphInterpreterError(*error);
}
