// Vector pattern fixtures: random records for the writer, a feature bundle of
// chosen bytes, and loading written bytes through a temporary file.
#pragma once

#include "Shared/RecTools/VectorFeatures.h"
#include "Shared/RecTools/VectorPatterns.h"
#include "tools/patterns/VectorPatternWriter.h"

#include <memory>
#include <random>
#include <vector>

namespace Support {

// Random weights, scale in 1000..100000, offset in 0..9999.
CVectorPatternRecord RandomVectorRecord(std::mt19937& rng, const CPatternId& id);
// graphemes x records random records over the first valid codes, kind 1.
PatternTools::CVectorPatternFile SyntheticVectorFile(std::mt19937& rng, int graphemes, int records);

// Feature bytes set by hand.
class CFixedVectorFeatures : public CVectorFeaturesHolder {
public:
  explicit CFixedVectorFeatures(const std::vector<Corv::u8>& bytes);
  void CalculateFeatures(const CVectorImage&) override {}
};

std::unique_ptr<CVectorPatterns> LoadVectorPatterns(const std::vector<Corv::u8>& bytes,
                                                    const CPatternList* list = nullptr,
                                                    const char* setName = "Handprinted");

} // namespace Support
