// Rough segmented pattern fixtures: random clusters for the writer and
// loading written bytes through a temporary file.
#pragma once

#include "Shared/RecTools/SegmentedRoughPatterns.h"
#include "tools/patterns/SegmentedRoughPatternWriter.h"

#include <memory>
#include <random>
#include <vector>

namespace Support {

// Weights -7..8 (version 3) or -128..127 (version 2).
PatternTools::CSegmentedClusterRecord RandomSegmentedCluster(std::mt19937& rng, const CPatternId& id, bool old = false);
// graphemes classes of clusters random clusters over the first valid codes.
PatternTools::CSegmentedRoughPatternFile SyntheticSegmentedFile(std::mt19937& rng, int graphemes, int clusters);
// A feature set with each bit set with probability 1 / every.
CSegmentedFeatureSet RandomSegmentedFeatures(std::mt19937& rng, int every);

std::unique_ptr<CSegmentedRoughPatterns> LoadSegmentedRoughPatterns(const std::vector<Corv::u8>& bytes,
                                                                    const CPatternList* list = nullptr);

} // namespace Support
