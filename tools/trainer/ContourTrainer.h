// The contour family's patterns: the distance only charges large feature
// values, so each prototype charges the features that its own samples keep
// small while the other graphemes' are large, by the share of their mean
// squares, times a strength fitted on the validation samples.
#pragma once

#include "tools/trainer/TrainingGroups.h"

#include "tools/patterns/ContourPatternWriter.h"

namespace PatternTraining {

PatternTools::CContourPatternFile TrainContourPatterns(const CTrainingGroups& groups,
                                                       const std::vector<CPrototype>& prototypes, double strength);

} // namespace PatternTraining
