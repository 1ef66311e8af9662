// Writes combine pattern files ("pto") from plain records: the header, the
// default record, the records with their flags, the weight table, the pair
// records in file order (by the larger code's position, then the smaller's)
// and, in checksum mode 0, the checksum computed over them.
#pragma once

#include "Shared/RecTools/CombinePatterns.h"

#include <map>
#include <utility>
#include <vector>

namespace PatternTools {

struct CCombineRecordEntry {
  CCombinePattern Pattern;
  Corv::u8 Flag = 0;
};

struct CCombinePatternFile {
  Corv::u32 Magic = COMBINE_PATTERNS_MAGIC;
  Corv::u32 Version = COMBINE_VERSION;
  Corv::i32 ChecksumMode = 0;
  Corv::u32 Field12 = 1;
  Corv::u32 Field16 = COMBINE_PAIR_WEIGHTS;
  CCombinePattern Default;
  std::vector<CCombineRecordEntry> Records; // written in this order
  CWeightNormalizationTable Weights{COMBINE_CURVE_LENGTH};
  // Pair records by (smaller code, larger code); missing pairs are default.
  std::map<std::pair<TGraphemeCode, TGraphemeCode>, CCombineDiffPattern> Pairs;
  Corv::u8 PairFlag = 0;
  // -1: n (n - 1) / 2 pairs; else this count is written and that many pairs
  // (the first ones in file order, then default ones).
  Corv::i32 PairCount = -1;
};

// The pair records in file order.
std::vector<CCombineDiffPattern> OrderedCombinePairs(const CCombinePatternFile& file);
// The whole file.
std::vector<Corv::u8> WriteCombinePatternFile(const CCombinePatternFile& file);

} // namespace PatternTools
