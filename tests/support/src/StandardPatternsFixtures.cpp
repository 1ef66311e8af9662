#include "support/StandardPatternsFixtures.h"

#include "support/ContourPatternFixtures.h"
#include "support/RasterFixtures.h"
#include "support/SegmentedFixtures.h"
#include "support/VectorPatternFixtures.h"

#include "tools/patterns/CombinePatternWriter.h"

#include <random>
#include <string>

namespace Support {

void WriteStandardPatternFile(const TempDir& temp, const char* name, const std::vector<Corv::u8>& bytes) {
  temp.Write(std::string("StandardPatterns/") + name, std::string(bytes.begin(), bytes.end()));
}

void WriteStatisticalPatternFiles(const TempDir& temp, const char* base, bool handprint, unsigned seed) {
  std::mt19937 rng(seed);
  const std::string name(base);
  auto write = [&](const char* extension, const std::vector<Corv::u8>& bytes) {
    WriteStandardPatternFile(temp, (name + extension).c_str(), bytes);
  };
  write(".pts", PatternTools::WriteRasterPatternFile(SyntheticRasterFile(rng, 3, 2, CRasterGeometry{8, 8, 0, 0})));
  PatternTools::CVectorPatternFile vector = SyntheticVectorFile(rng, 3, 2);
  vector.Kind = handprint ? 1 : 2; // the check-mark kind for "Checkmark"
  write(".ptv", PatternTools::WriteVectorPatternFile(vector));
  write(".ptc", PatternTools::WriteContourPatternFile(SyntheticContourFile(rng, 3, 2)));
  if (!handprint) return;
  write(".rseg", PatternTools::WriteSegmentedRoughPatternFile(SyntheticSegmentedFile(rng, 3, 2)));
  PatternTools::CCombinePatternFile combine;
  for (TGraphemeCode code : ValidGraphemeCodes(3))
    combine.Records.push_back({{static_cast<Corv::u16>(code), 0, 0, 0}, 0});
  write(".pto", PatternTools::WriteCombinePatternFile(combine));
}

} // namespace Support
