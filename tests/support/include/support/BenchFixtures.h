// The classifier benchmarks' fixture: one synthetic set of 200 graphemes, its
// codes and the 64 x 64 handwritten character, made once per set type.
#pragma once

#include "Shared/RecTools/METRIMAG.h"

#include "support/RasterFixtures.h"
#include "support/VectorFixtures.h"

#include <memory>
#include <random>
#include <vector>

namespace Support {

template <class TSet> struct BenchmarkSet {
  std::unique_ptr<TSet> Set;
  std::vector<TGraphemeCode> Codes;
  std::unique_ptr<CImageWithMetrics> Character;
};

// makeSet (rng) -> the set, called on first use.
template <class TSet, class MakeSet> const BenchmarkSet<TSet>& TheBenchmarkSet(MakeSet&& makeSet) {
  static BenchmarkSet<TSet> f;
  if (!f.Set) {
    std::mt19937 rng(64);
    f.Set = makeSet(rng);
    f.Codes = ValidGraphemeCodes(200);
    f.Character = HandwrittenCharacterWithMetrics(rng, 64);
  }
  return f;
}

} // namespace Support
