// Writes structural pattern files ("str") from plain records: the header
// with the structural code's key, the struct diff records with their plane
// records, the default diff records with their checksum (computed, or a
// given value) and the weight table. PlanesFromPairs makes a record's planes
// the way the reader expects them: one per level for every compatible
// writing-variant pair of the two graphemes in the structural code.
#pragma once

#include "Shared/RecTools/StructPatternSet.h"

#include <optional>
#include <vector>

namespace PatternTools {

struct CSeparatingPlaneRecord {
  std::vector<Corv::i32> Weights;
  // Written as the neutral count when set; else the size of NeutralValues,
  // or -1 without them.
  std::optional<Corv::i32> NeutralCount;
  std::optional<std::vector<double>> NeutralValues;
  Corv::i32 Bias = 0;
  Corv::i32 Scale = 256;
  Corv::i32 NegativeNormalizer = 0;
  Corv::i32 PositiveNormalizer = 0;
};

struct CStructDiffRecord {
  CPatternId FirstId;
  CPatternId SecondId;
  std::vector<CSeparatingPlaneRecord> Planes;
};

struct CStructPatternFile {
  Corv::u32 Magic = STRUCT_PATTERNS_MAGIC;
  Corv::u16 Version = STRUCT_PATTERNS_VERSION;
  Corv::u32 Key = 0;
  std::vector<CStructDiffRecord> DiffPatterns;
  std::vector<CDefaultDiffPattern> DefaultPatterns;
  std::optional<Corv::u32> Checksum; // computed when not set
  CWeightNormalizationTable Weights{STRUCT_WEIGHT_TABLE_LENGTH};
};

// planesPerPair copies of plane (levels 0, 1, ...) for every compatible pair
// of the codes' variants.
std::vector<CSeparatingPlaneRecord> PlanesFromPairs(const CGraphemeStylesHolder& styles, TGraphemeCode first,
                                                    TGraphemeCode second, int planesPerPair,
                                                    const CSeparatingPlaneRecord& plane);

void PutSeparatingPlane(std::vector<Corv::u8>& out, const CSeparatingPlaneRecord& plane);

std::vector<Corv::u8> WriteStructPatternFile(const CStructPatternFile& file);

} // namespace PatternTools
