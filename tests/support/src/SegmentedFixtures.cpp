/*
 * Builds random segmented clusters, pattern files and feature sets from the caller's generator,
 * and loads segmented patterns from bytes through the shared temporary file helper.
 */
#include "support/SegmentedFixtures.h"

#include "support/RasterFixtures.h"

namespace Support {

PatternTools::CSegmentedClusterRecord RandomSegmentedCluster(std::mt19937& rng, const CPatternId& id, bool old) {
  PatternTools::CSegmentedClusterRecord r;
  r.Id = id;
  // Old records take weights from -127 to 127, the others from -7 to 8.
  for (int& w : r.Weights) w = old ? static_cast<int>(rng() % 255) - 127 : static_cast<int>(rng() % 16) - 7;
  return r;
}

PatternTools::CSegmentedRoughPatternFile SyntheticSegmentedFile(std::mt19937& rng, int graphemes, int clusters) {
  PatternTools::CSegmentedRoughPatternFile file;
  for (TGraphemeCode code : ValidGraphemeCodes(graphemes)) {
    PatternTools::CSegmentedClassRecord k;
    k.Code = code;
    // Clusters of a class share its code and are numbered from 0, so the ids within the file are
    // distinct.
    for (int v = 0; v < clusters; ++v) k.Clusters.push_back(RandomSegmentedCluster(rng, CPatternId(code, static_cast<Corv::u16>(v))));
    file.Classes.push_back(k);
  }
  return file;
}

// Sets each feature with a chance of one in every, so 1 sets all of them. The value must be
// positive, as it is the divisor.
CSegmentedFeatureSet RandomSegmentedFeatures(std::mt19937& rng, int every) {
  CSegmentedFeatureSet set;
  for (int f = 0; f < CSegmentedFeatureSet::Count; ++f)
    if (static_cast<int>(rng() % static_cast<unsigned>(every)) == 0) set.Set(f);
  return set;
}

std::unique_ptr<CSegmentedRoughPatterns> LoadSegmentedRoughPatterns(const std::vector<Corv::u8>& bytes,
                                                                    const CPatternList* list) {
  // The downcast relies on CSegmentedRoughPatterns::Create producing that class.
  return std::unique_ptr<CSegmentedRoughPatterns>(static_cast<CSegmentedRoughPatterns*>(
      CreatePatternsFromBytes(bytes, CSegmentedRoughPatterns::Create, "rseg", list)));
}

} // namespace Support
