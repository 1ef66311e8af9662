/*
 * Finds one set of family weights by trying a whole grid and counting, for each mix, the samples
 * whose own grapheme comes out first. FitCombineMix drives the search through CountRankedFirst,
 * and MakeCombinePatterns then copies the winner into a record for each code.
 */
#include "tools/trainer/CombineTrainer.h"

namespace PatternTraining {

namespace {

constexpr int kSteps = 8;

// Shares are given in eighths of COMBINE_WEIGHT_UNIT. Only three are stored: (2, 2, 2) leaves the
// remaining 2 eighths to no field here.
CCombinePattern MixOf(int raster, int vector, int segmented) {
  CCombinePattern mix;
  mix.RasterWeight = static_cast<Corv::i16>(COMBINE_WEIGHT_UNIT * raster / kSteps);
  mix.VectorWeight = static_cast<Corv::i16>(COMBINE_WEIGHT_UNIT * vector / kSteps);
  mix.SegmentedWeight = static_cast<Corv::i16>(COMBINE_WEIGHT_UNIT * segmented / kSteps);
  return mix;
}

} // namespace

int CountRankedFirst(const CCombinePattern& mix, const std::vector<CValidationEstimates>& samples,
                     const std::vector<TGraphemeCode>& codes) {
  int correct = 0;
  for (const CValidationEstimates& sample : samples)
    correct += RankOf(sample.Code, codes, [&](std::size_t i) {
                 // The index i picks both the code and the estimate, so a sample's Estimates must
                 // be in the order of codes and as long.
                 CRecVariant v = VariantWithEstimates(codes[i], sample.Estimates[i]);
                 return CombineEstimates(mix, v);
               }) == 0;
  return correct;
}

CCombinePattern FitCombineMix(const std::vector<CValidationEstimates>& samples, const std::vector<TGraphemeCode>& codes) {
  CCombinePattern best = MixOf(2, 2, 2); // equal shares without samples
  int bestCorrect = -1;
  if (samples.empty()) return best;
  for (int r = 0; r <= kSteps; ++r)
    for (int v = 0; r + v <= kSteps; ++v)
      for (int s = 0; r + v + s <= kSteps; ++s) {
        const CCombinePattern mix = MixOf(r, v, s);
        const int correct = CountRankedFirst(mix, samples, codes);
        // Only a strictly better count replaces the best, so on a tie the earlier mix stays, the
        // one with the lower raster share first. Starting from -1 lets the first mix in even with
        // no hits.
        if (correct > bestCorrect) {
          bestCorrect = correct;
          best = mix;
        }
      }
  return best;
}

PatternTools::CCombinePatternFile MakeCombinePatterns(const CCombinePattern& mix, const std::vector<TGraphemeCode>& codes) {
  PatternTools::CCombinePatternFile file;
  file.Default = mix;
  file.Default.Code = 0;
  for (TGraphemeCode code : codes) {
    CCombinePattern record = mix;
    record.Code = static_cast<Corv::u16>(code);
    file.Records.push_back({record, 0});
  }
  return file;
}

} // namespace PatternTraining
