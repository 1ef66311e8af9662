/*
 * Creates a fresh text state with its own translations table, and averages confidence without
 * dividing by zero.
 */
#include "Scriptor/FragmRec/TextRecognitionParams.h"

#include "Shared/RecTools/RoundingHelpers.h"

CTextRecognitionParams::CTextRecognitionParams() : Translations(new CLeftContextTranslationsTable()) {}

Corv::i32 CTextRecognitionParams::AverageConfidence() const {
  return PieceCount == 0 ? 55 : RoundDiv(ConfidenceTotal, PieceCount);
}
