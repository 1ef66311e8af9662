// The training characters grouped by grapheme, the prototypes one family
// makes of them, and the feature means the family trainers weigh.
#pragma once

#include "tools/trainer/TrainingCharacter.h"

#include <vector>

namespace PatternTraining {

// A family's features of a character.
using TFamilyFeatures = const std::vector<double>& (CTrainingCharacter::*)() const;

struct CGraphemeSamples {
  TGraphemeCode Code = 0;
  std::vector<const CTrainingCharacter*> Samples;
};

// One prototype: the samples of one k-means group of a grapheme.
struct CPrototype {
  TGraphemeCode Code = 0;
  Corv::u16 Variant = 0;
  std::vector<const CTrainingCharacter*> Members;
};

class CTrainingGroups {
public:
  // Groups by ascending code.
  explicit CTrainingGroups(const std::vector<const CTrainingCharacter*>& characters);

  const std::vector<CGraphemeSamples>& Graphemes() const { return graphemes_; }
  bool IsEmpty() const { return graphemes_.empty(); }

  // The prototypes of every grapheme in code order, variants 0, 1, ...
  std::vector<CPrototype> MakePrototypes(TFamilyFeatures features, int k, Corv::u32 seed) const;
  // The samples of every other grapheme.
  std::vector<const CTrainingCharacter*> Others(TGraphemeCode code) const;

private:
  std::vector<CGraphemeSamples> graphemes_;
};

// The mean of f(x) for every feature x of the samples; empty without samples.
template <class F>
std::vector<double> MeanOf(const std::vector<const CTrainingCharacter*>& samples, TFamilyFeatures features, F&& f) {
  std::vector<double> mean;
  for (const CTrainingCharacter* s : samples) {
    const std::vector<double>& x = (s->*features)();
    if (mean.empty()) mean.assign(x.size(), 0.0);
    for (std::size_t i = 0; i < x.size(); ++i) mean[i] += f(x[i]);
  }
  for (double& m : mean) m /= static_cast<double>(samples.size());
  return mean;
}

inline std::vector<double> Mean(const std::vector<const CTrainingCharacter*>& samples, TFamilyFeatures features) {
  return MeanOf(samples, features, [](double v) { return v; });
}

// A share (0..1) smoothed towards one half, so that its logarithm is finite.
inline double Smoothed(double share, std::size_t count) {
  return (share * static_cast<double>(count) + 0.5) / (static_cast<double>(count) + 1.0);
}

} // namespace PatternTraining
