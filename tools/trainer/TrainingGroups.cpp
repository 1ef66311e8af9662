/*
 * Sorts training characters by grapheme and splits each grapheme's samples into prototypes by
 * clustering one family's features. Groups and prototypes hold bare pointers to the caller's
 * characters, which must outlive both.
 */
#include "tools/trainer/TrainingGroups.h"

#include "tools/trainer/Prototypes.h"

#include <map>

namespace PatternTraining {

CTrainingGroups::CTrainingGroups(const std::vector<const CTrainingCharacter*>& characters) {
  std::map<TGraphemeCode, std::vector<const CTrainingCharacter*>> byCode;
  for (const CTrainingCharacter* c : characters) byCode[c->Code()].push_back(c);
  for (auto& [code, samples] : byCode) graphemes_.push_back({code, std::move(samples)});
}

std::vector<CPrototype> CTrainingGroups::MakePrototypes(TFamilyFeatures features, int k, Corv::u32 seed) const {
  std::vector<CPrototype> prototypes;
  for (const CGraphemeSamples& g : graphemes_) {
    std::vector<const std::vector<double>*> points;
    for (const CTrainingCharacter* s : g.Samples) points.push_back(&(s->*features)());
    // Shifting the seed by the code gives each grapheme its own seed, whichever other graphemes
    // are in the set.
    const std::vector<int> groups = ClusterSamples(points, k, seed + static_cast<Corv::u32>(g.Code));
    const int count = GroupCount(groups);
    const std::size_t first = prototypes.size();
    for (int v = 0; v < count; ++v) prototypes.push_back({g.Code, static_cast<Corv::u16>(v), {}});
    // groups[i] is the cluster of sample i, counted from this grapheme's first prototype. With
    // first = 5 and groups 0, 1, 0, samples 0 and 2 join prototype 5 and sample 1 joins prototype
    // 6.
    for (std::size_t i = 0; i < groups.size(); ++i) prototypes[first + groups[i]].Members.push_back(g.Samples[i]);
  }
  return prototypes;
}

std::vector<const CTrainingCharacter*> CTrainingGroups::Others(TGraphemeCode code) const {
  std::vector<const CTrainingCharacter*> others;
  for (const CGraphemeSamples& g : graphemes_)
    if (g.Code != code) others.insert(others.end(), g.Samples.begin(), g.Samples.end());
  return others;
}

} // namespace PatternTraining
