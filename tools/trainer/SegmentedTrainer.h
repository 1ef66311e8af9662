// The rough segmented family's clusters: per prototype the log ratio of how
// often each feature is active in its samples and in the other graphemes',
// times a gain fitted on the validation samples, rounded into -7..8.
#pragma once

#include "tools/trainer/TrainingGroups.h"

#include "tools/patterns/SegmentedRoughPatternWriter.h"

namespace PatternTraining {

PatternTools::CSegmentedRoughPatternFile TrainSegmentedPatterns(const CTrainingGroups& groups,
                                                                const std::vector<CPrototype>& prototypes,
                                                                double gain);

// The log ratios of the active shares of the prototype's samples and the
// other graphemes' samples (smoothed), per feature of the family.
std::vector<double> ActiveLogRatios(const CTrainingGroups& groups, const CPrototype& prototype, TFamilyFeatures features,
                                    const std::vector<double>& othersShare);

} // namespace PatternTraining
