// Estimate (0..255, 0 best) to confidence lookup tables, built once when the
// module initialises and read by index afterwards.
#pragma once

// Confidence 0..55 of an estimate; non-increasing.
extern unsigned char QualityToConfidence[256];
// Finer value 0..255 of an estimate; non-increasing.
extern unsigned char QualityToConfidence255[256];

// QualityToConfidence of an estimate an alternative carries (read at most at
// 255); 0 when it carries none.
inline int CarriedEstimateConfidence(bool carried, unsigned estimate) {
  return carried ? QualityToConfidence[estimate < 255 ? estimate : 255] : 0;
}

// Fills both tables (the module initialiser list's step; no undo step).
void InitConfidenceTables();

// Adds the step to the module's initialiser list, and takes it out again.
void RegisterConfidenceTables();
void UnregisterConfidenceTables();
