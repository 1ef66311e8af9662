/*
 * Turns each prototype into one weight record and then fits the record's offset and scale to the
 * prototype's own members. An active feature adds 4 x weight - 510 to a character's sum, and a
 * smaller sum means a larger distance. Members are scored with the rounded, clipped weights, so
 * the fit matches the record as stored.
 */
#include "tools/trainer/VectorTrainer.h"

#include "tools/trainer/SegmentedTrainer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace PatternTraining {

namespace {

constexpr double kMedianDistance = 150; // of the curve's 600

} // namespace

PatternTools::CVectorPatternFile TrainVectorPatterns(const CTrainingGroups& groups,
                                                     const std::vector<CPrototype>& prototypes, double gain) {
  std::map<TGraphemeCode, std::vector<double>> others;
  for (const CGraphemeSamples& g : groups.Graphemes())
    others[g.Code] = Mean(groups.Others(g.Code), &CTrainingCharacter::Vector);

  PatternTools::CVectorPatternFile file;
  file.Kind = 1;
  file.Correction = TRAINED_VECTOR_CORRECTION;
  for (const CPrototype& p : prototypes) {
    CVectorPatternRecord record{};
    record.Code = static_cast<Corv::u16>(p.Code);
    record.Variant = p.Variant;
    const std::vector<double> ratios = ActiveLogRatios(groups, p, &CTrainingCharacter::Vector, others[p.Code]);
    // The largest sum a character can reach: every raising feature active.
    double most = 0;
    for (std::size_t f = 0; f < ratios.size(); ++f) {
      // A ratio of 0 gives 127.5, which rounds to 128 and adds 2; the limits 0 and 255 add -510
      // and 510.
      record.Weights[f] = static_cast<Corv::u8>(std::clamp<long>(std::lround(127.5 + gain * ratios[f]), 0, 255));
      most += std::max(0, 4 * record.Weights[f] - 510);
    }
    std::vector<double> sums;
    for (const CTrainingCharacter* c : p.Members) {
      double s = 0;
      for (std::size_t f = 0; f < ratios.size(); ++f)
        if (c->Vector()[f] != 0) s += 4 * record.Weights[f] - 510;
      sums.push_back(s);
    }
    std::sort(sums.begin(), sums.end());
    const double median = sums.empty() ? 0 : sums[sums.size() / 2];
    // distance = 2048 (most - s) / (most + offset).
    const double offset = std::max(0.0, 2048 * (most - median) / kMedianDistance - most);
    // With most 10,000 and median 9,000 the offset is 3,653, and 2048 x 1000 / 13,653 is 150. A
    // median of 9,900 would need a negative offset; it stays 0 and the median lies nearer, at
    // about 20.
    record.Offset = static_cast<Corv::u32>(std::lround(offset));
    // The floor of 1 keeps the divisor above zero when no weight raises the sum.
    record.Scale = std::max<Corv::u32>(1, static_cast<Corv::u32>(std::lround(most)) + record.Offset);
    file.Records.push_back(record);
  }
  return file;
}

} // namespace PatternTraining
