// The raster family's patterns: per prototype the Bernoulli log-odds of its
// cells as table weights, the cells' log-likelihood constant in the offset,
// one multiplier and shift for the whole set placing the own-grapheme scores
// inside the curve, and each grapheme's metric ranges from its samples.
#pragma once

#include "tools/trainer/TrainingGroups.h"

#include "tools/patterns/RasterPatternWriter.h"

namespace PatternTraining {

PatternTools::CRasterPatternFile TrainRasterPatterns(const CTrainingGroups& groups,
                                                     const std::vector<CPrototype>& prototypes);

} // namespace PatternTraining
