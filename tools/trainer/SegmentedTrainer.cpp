/*
 * Compares how often each feature is active in a prototype's samples with its share in the other
 * graphemes' samples, and stores the scaled, rounded log ratio as the cluster's weight. Positive
 * weights speak for the grapheme, negative ones against it. The other graphemes' shares are
 * computed once per grapheme, because its prototypes share them.
 */
#include "tools/trainer/SegmentedTrainer.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace PatternTraining {

std::vector<double> ActiveLogRatios(const CTrainingGroups& groups, const CPrototype& prototype, TFamilyFeatures features,
                                    const std::vector<double>& othersShare) {
  const std::vector<double> own = Mean(prototype.Members, features);
  const std::size_t others = groups.Others(prototype.Code).size();
  std::vector<double> ratios(own.size());
  for (std::size_t f = 0; f < own.size(); ++f) {
    const double in = Smoothed(own[f], prototype.Members.size());
    // Without other samples the share counts as one half. Shares of 0.8 against 0.2 give log 4,
    // about 1.39.
    const double out = othersShare.empty() ? 0.5 : Smoothed(othersShare[f], others);
    ratios[f] = std::log(in / out);
  }
  return ratios;
}

PatternTools::CSegmentedRoughPatternFile TrainSegmentedPatterns(const CTrainingGroups& groups,
                                                                const std::vector<CPrototype>& prototypes,
                                                                double gain) {
  std::map<TGraphemeCode, std::vector<double>> others;
  for (const CGraphemeSamples& g : groups.Graphemes())
    others[g.Code] = Mean(groups.Others(g.Code), &CTrainingCharacter::Segmented);

  PatternTools::CSegmentedRoughPatternFile file;
  for (const CPrototype& p : prototypes) {
    // A class opens whenever the code changes, so prototypes of one grapheme must be adjacent.
    if (file.Classes.empty() || file.Classes.back().Code != p.Code) file.Classes.push_back({p.Code, {}});
    PatternTools::CSegmentedClusterRecord cluster;
    cluster.Id = CPatternId(p.Code, p.Variant);
    const std::vector<double> ratios = ActiveLogRatios(groups, p, &CTrainingCharacter::Segmented, others[p.Code]);
    // With gain 2, a ratio of 1.39 becomes 3, and -4 is clamped to -7.
    for (int f = 0; f < CSegmentedFeatureSet::Count; ++f)
      cluster.Weights[f] = static_cast<int>(std::clamp<long>(std::lround(gain * ratios[f]), -7, 8));
    file.Classes.back().Clusters.push_back(cluster);
  }
  return file;
}

} // namespace PatternTraining
