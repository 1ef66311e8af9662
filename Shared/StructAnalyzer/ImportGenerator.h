// The generator of an import element: it looks up the hypothesis that the
// imported class exported into the analyzer context and yields it, wrapped in
// an import hypothesis, in its first step; nothing when none was exported yet.
#pragma once

#include "Shared/StructAnalyzer/HypothesisGenerator.h"

class CImportHypothesis;

class CImportGenerator : public CHypothesisGenerator {
public:
  explicit CImportGenerator(CElementInstance* instance) : CHypothesisGenerator(instance) {}
  bool UsesSharedNullHypothesis() const override { return true; }
  // A new null import hypothesis.
  CHypothesis* CreateNullHypothesis() override;
  // The result's quality; WORST_QUALITY without result.
  CQuality GetNextHypothesisQuality() override;
  CQuality GetMaxQuality() override { return BEST_QUALITY; }
  // Finishes and returns the result (null when none).
  CHypothesis* GenerateHypothesis() override;
  // Finds the exported hypothesis, registers its import hypothesis and rates it.
  void StartGeneration() override;

  CImportHypothesis* GetResult() const { return result_; }

private:
  CImportHypothesis* result_ = nullptr;
};
