// Writes error pattern files ("pte") from plain records: the header, the
// records (code and erasure diff pattern) in the given order and the
// checksum over them (computed, or a given value).
#pragma once

#include "Shared/RecTools/ErrorPatterns.h"

#include <optional>
#include <vector>

namespace PatternTools {

struct CErrorPatternRecord {
  TGraphemeCode Code = 0;
  CErasureDiffPattern Pattern;
};

struct CErrorPatternFile {
  Corv::u32 Magic = ERROR_PATTERNS_MAGIC;
  Corv::u32 Version = ERROR_PATTERNS_VERSION;
  Corv::i32 ChecksumMode = 0;
  std::vector<CErrorPatternRecord> Records;
  // Written as the count when set; else the number of records.
  std::optional<Corv::i32> Count;
  std::optional<Corv::u32> Checksum;
};

std::vector<Corv::u8> WriteErrorPatternFile(const CErrorPatternFile& file);

} // namespace PatternTools
