// The combine family's records: one mix of the four families' estimates for
// every grapheme, the one of a grid over the mixes (steps of an eighth) that
// ranks the validation samples' own grapheme first most often; pair records
// stay neutral (undecided).
#pragma once

#include "tools/trainer/StatisticalSets.h"

#include "tools/patterns/CombinePatternWriter.h"

#include <vector>

namespace PatternTraining {

// The families' estimates of one validation character against every
// grapheme, in the order of the codes given with them.
struct CValidationEstimates {
  TGraphemeCode Code = 0;
  std::vector<CStatisticalSets::CEstimates> Estimates;
};

// The mix of the four families that ranks best, as a combine record of code 0.
CCombinePattern FitCombineMix(const std::vector<CValidationEstimates>& samples, const std::vector<TGraphemeCode>& codes);
// How many samples the mix ranks first.
int CountRankedFirst(const CCombinePattern& mix, const std::vector<CValidationEstimates>& samples,
                     const std::vector<TGraphemeCode>& codes);

// The file: a record of the mix for every code, the mix as the default.
PatternTools::CCombinePatternFile MakeCombinePatterns(const CCombinePattern& mix, const std::vector<TGraphemeCode>& codes);

} // namespace PatternTraining
