/*
 * Computes one alternative's penalty, leaving the rounding to RoundDiv.
 */
#include "Scriptor/Context/VariantFlags.h"

#include "Shared/RecTools/RoundingHelpers.h"

Corv::i32 AlternativePenalty(Corv::i32 confidence, Corv::i32 arcFactor) {
  return RoundDiv((55 - confidence) * arcFactor, 256);
}
