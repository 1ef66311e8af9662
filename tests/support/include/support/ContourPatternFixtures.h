// Contour pattern fixtures: random records for the writer and loading
// written bytes through a temporary file.
#pragma once

#include "Shared/RecTools/ContourPatterns.h"
#include "tools/patterns/ContourPatternWriter.h"

#include <memory>
#include <random>
#include <vector>

namespace Support {

// A record of random codes 0..7.
PatternTools::CContourPatternRecord RandomContourPattern(std::mt19937& rng, const CPatternId& id);
// graphemes x variants random records over the first valid codes, ascending.
PatternTools::CContourPatternFile SyntheticContourFile(std::mt19937& rng, int graphemes, int variants);
// Random feature values 0..30.
void RandomContourFeatures(std::mt19937& rng, Corv::u8 (&values)[CContourFeatures::Count]);

// The set read from the bytes (errors name PatternFixturePath("ptc")).
std::unique_ptr<CContourPatterns> LoadContourPatterns(const std::vector<Corv::u8>& bytes,
                                                      const CPatternList* list = nullptr);

} // namespace Support
