// The vector family's records: per prototype each feature's weight is 127.5
// (no say) plus a gain times the log ratio of its active shares in the
// prototype's samples and in the other graphemes', clipped to 0..255; the
// offset and scale put the prototype's median sample at a fixed distance and
// keep every distance at 0 or above.
#pragma once

#include "tools/trainer/TrainingGroups.h"

#include "tools/patterns/VectorPatternWriter.h"

namespace PatternTraining {

PatternTools::CVectorPatternFile TrainVectorPatterns(const CTrainingGroups& groups,
                                                     const std::vector<CPrototype>& prototypes, double gain);

} // namespace PatternTraining
