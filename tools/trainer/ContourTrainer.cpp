/*
 * Makes one contour record per prototype by comparing, feature by feature, the mean square over
 * its own members with that over all other graphemes' samples. The relative difference, scaled by
 * strength, is rounded to one of eight weight codes. The means of the others are computed once per
 * grapheme and shared by its prototypes.
 */
#include "tools/trainer/ContourTrainer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace PatternTraining {

namespace {

// The weights of the codes 0..7 in the distance.
constexpr double kCodeWeights[8] = {0, 1.0 / 16, 1.0 / 10, 5.0 / 32, 1.0 / 4, 2.0 / 5, 5.0 / 8, 1};

// On a tie the lower code stays, and weights above 1 end at code 7. For example, 0.2 lies nearer
// to 5/32 than to 1/4 and gives code 3.
Corv::u8 NearestCode(double weight) {
  int best = 0;
  for (int c = 1; c < 8; ++c)
    if (std::abs(kCodeWeights[c] - weight) < std::abs(kCodeWeights[best] - weight)) best = c;
  return static_cast<Corv::u8>(best);
}

} // namespace

PatternTools::CContourPatternFile TrainContourPatterns(const CTrainingGroups& groups,
                                                       const std::vector<CPrototype>& prototypes, double strength) {
  const auto square = [](double v) { return v * v; };
  std::map<TGraphemeCode, std::vector<double>> others;
  for (const CGraphemeSamples& g : groups.Graphemes())
    others[g.Code] = MeanOf(groups.Others(g.Code), &CTrainingCharacter::Contour, square);

  PatternTools::CContourPatternFile file;
  for (const CPrototype& p : prototypes) {
    const std::vector<double> own = MeanOf(p.Members, &CTrainingCharacter::Contour, square);
    const std::vector<double>& other = others[p.Code];
    PatternTools::CContourPatternRecord record;
    record.Id = CPatternId(p.Code, p.Variant);
    for (int k = 0; k < CContourFeatures::Count; ++k) {
      // Alone, a grapheme charges what it keeps smaller than the largest value.
      const double out = other.empty() ? CContourFeatures::MaxValue * CContourFeatures::MaxValue : other[k];
      // Features the prototype itself has larger get 0, and the 1 keeps the divisor above zero
      // when both means are 0. With out = 9 and own = 1 the share is 8/11; at strength 0.5 that is
      // about 0.36, which gives code 5 (2/5).
      const double share = std::max(0.0, (out - own[k]) / (out + own[k] + 1));
      record.Codes[k] = NearestCode(strength * share);
    }
    file.Patterns.push_back(record);
  }
  return file;
}

} // namespace PatternTraining
