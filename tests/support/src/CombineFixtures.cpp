#include "support/CombineFixtures.h"

#include "support/ContourPatternFixtures.h"
#include "support/RasterFixtures.h"
#include "support/SegmentedFixtures.h"
#include "support/VectorPatternFixtures.h"

#include <random>

namespace Support {

void CFixedPatternsManager::AddSyntheticFamilies(unsigned seed, int graphemes, int variants) {
  std::mt19937 rng(seed);
  Handles["Raster"] = new CFixedPatternsHandle(LoadRasterPatterns(PatternTools::WriteRasterPatternFile(
      SyntheticRasterFile(rng, graphemes, variants, CRasterGeometry{8, 8, 0, 0}))).release());
  Handles["Vector"] = new CFixedPatternsHandle(
      LoadVectorPatterns(PatternTools::WriteVectorPatternFile(SyntheticVectorFile(rng, graphemes, variants))).release());
  Handles["Contour"] = new CFixedPatternsHandle(
      LoadContourPatterns(PatternTools::WriteContourPatternFile(SyntheticContourFile(rng, graphemes, variants))).release());
  Handles["SegmentedContourRough"] = new CFixedPatternsHandle(LoadSegmentedRoughPatterns(
      PatternTools::WriteSegmentedRoughPatternFile(SyntheticSegmentedFile(rng, graphemes, variants))).release());
}

} // namespace Support
