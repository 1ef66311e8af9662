// Prototypes of one grapheme: its samples split into at most k groups by
// k-means over one family's features (squared Euclidean distance), seeded
// k-means++ with a fixed generator, so that the same input always gives the
// same groups.
#pragma once

#include "corvel/Types.h"

#include <vector>

namespace PatternTraining {

// The group (0 .. groups - 1) of each point; groups = min(k, points / 8,
// at least 1). Empty groups are dropped and the rest renumbered in order of
// their first point.
std::vector<int> ClusterSamples(const std::vector<const std::vector<double>*>& points, int k, Corv::u32 seed);

// The number of groups in an assignment.
int GroupCount(const std::vector<int>& groups);

} // namespace PatternTraining
