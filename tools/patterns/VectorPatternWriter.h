// Writes vector pattern files ("ptv") from plain records: symbol (kind 1) or
// check-mark (kind 2) records, the diff section gathered from pair records,
// the weight table through its own Serialize.
#pragma once

#include "Shared/RecTools/VectorPatterns.h"

#include <vector>

namespace PatternTools {

struct CVectorDiffPairRecord {
  CPatternId First; // variant 0xFFFF: for every variant of the first grapheme
  Corv::i16 SecondCode = 0;
  Corv::i16 SecondVariant = -1; // -1: any variant
  Corv::i16 Divisor = 1;
  Corv::i16 Bias = 0;
  Corv::i16 EstimateWeight = 0;
  Corv::u8 Flags = 0;
  std::vector<std::pair<Corv::u8, Corv::i8>> Terms; // {feature, weight}
};

struct CVectorPatternFile {
  Corv::u32 Kind = 1; // 1 symbol, 2 check-mark
  bool Correction = true;
  Corv::i32 Field8 = 0;
  std::vector<CVectorPatternRecord> Records; // written in this order
  bool WithDiffs = false;
  std::vector<CVectorDiffPairRecord> Diffs;
  CWeightNormalizationTable Weights{VECTOR_CURVE_LENGTH};
};

// Where the sections of a written file start, for tests that patch them.
struct CVectorFileLayout {
  std::size_t Records = 0; // the record count
  std::size_t Diffs = 0;   // the first-index count (the weights when none)
  std::size_t RecordBytes = 0; // the first diff record's bytes
};

std::vector<Corv::u8> WriteVectorPatternFile(const CVectorPatternFile& file, CVectorFileLayout* layout = nullptr);

} // namespace PatternTools
