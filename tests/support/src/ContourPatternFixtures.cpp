#include "support/ContourPatternFixtures.h"

#include "support/RasterFixtures.h"

namespace Support {

PatternTools::CContourPatternRecord RandomContourPattern(std::mt19937& rng, const CPatternId& id) {
  PatternTools::CContourPatternRecord p;
  p.Id = id;
  for (auto& c : p.Codes) c = static_cast<Corv::u8>(rng() % CONTOUR_CODE_COUNT);
  return p;
}

PatternTools::CContourPatternFile SyntheticContourFile(std::mt19937& rng, int graphemes, int variants) {
  PatternTools::CContourPatternFile file;
  for (TGraphemeCode code : ValidGraphemeCodes(graphemes))
    for (int v = 0; v < variants; ++v) file.Patterns.push_back(RandomContourPattern(rng, CPatternId(code, static_cast<Corv::u16>(v))));
  return file;
}

void RandomContourFeatures(std::mt19937& rng, Corv::u8 (&values)[CContourFeatures::Count]) {
  for (auto& v : values) v = static_cast<Corv::u8>(rng() % (CContourFeatures::MaxValue + 1));
}

std::unique_ptr<CContourPatterns> LoadContourPatterns(const std::vector<Corv::u8>& bytes, const CPatternList* list) {
  return std::unique_ptr<CContourPatterns>(
      static_cast<CContourPatterns*>(CreatePatternsFromBytes(bytes, CContourPatterns::Create, "ptc", list)));
}

} // namespace Support
