/*
 * Makes random vector pattern records and loads pattern bytes for tests. The records are drawn
 * from the caller's generator, so a seed reproduces them.
 */
#include "support/VectorPatternFixtures.h"

#include "support/RasterFixtures.h"

#include <algorithm>

namespace Support {

CVectorPatternRecord RandomVectorRecord(std::mt19937& rng, const CPatternId& id) {
  CVectorPatternRecord r{};
  r.Code = static_cast<Corv::u16>(id.Code);
  r.Variant = id.Variant;
  // The scale runs from 1000 to 100000 and so is never zero; the offset runs from 0 to 9999.
  r.Scale = 1000 + rng() % 99001;
  r.Offset = rng() % 10000;
  for (auto& w : r.Weights) w = static_cast<Corv::u8>(rng());
  return r;
}

PatternTools::CVectorPatternFile SyntheticVectorFile(std::mt19937& rng, int graphemes, int records) {
  PatternTools::CVectorPatternFile file;
  // Records are grouped by grapheme, with variants numbered from 0 to records - 1.
  for (TGraphemeCode code : ValidGraphemeCodes(graphemes))
    for (int v = 0; v < records; ++v) file.Records.push_back(RandomVectorRecord(rng, CPatternId(code, static_cast<Corv::u16>(v))));
  return file;
}

CFixedVectorFeatures::CFixedVectorFeatures(const std::vector<Corv::u8>& bytes)
    : CVectorFeaturesHolder(static_cast<Corv::i32>(bytes.size())) {
  // The base class has already been given the byte count when the body fills its buffer.
  std::copy(bytes.begin(), bytes.end(), Buffer());
}

std::unique_ptr<CVectorPatterns> LoadVectorPatterns(const std::vector<Corv::u8>& bytes, const CPatternList* list,
                                                    const char* setName) {
  // The caller owns the result. The cast relies on the Create function passed here making a
  // CVectorPatterns.
  return std::unique_ptr<CVectorPatterns>(
      static_cast<CVectorPatterns*>(CreatePatternsFromBytes(bytes, CVectorPatterns::Create, "ptv", list, setName)));
}

} // namespace Support
