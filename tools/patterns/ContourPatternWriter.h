// Writes contour pattern files ("ptc") from plain records: record format 4
// (the records, then the weight table) or 3 (each record followed by its own
// curve of 500).
#pragma once

#include "Shared/RecTools/ContourPatterns.h"

#include <array>
#include <optional>
#include <vector>

namespace PatternTools {

struct CContourPatternRecord {
  CPatternId Id;
  std::array<Corv::u8, CContourFeatures::Count> Codes{};
  // The record's own curve: stored beside the record in format 3, added to
  // the weight table in format 4. Format 3 writes the linear curve without one.
  std::optional<std::array<Corv::u8, CONTOUR_CURVE_LENGTH>> Curve;
};

struct CContourPatternFile {
  Corv::u32 Format = 4;
  std::vector<CContourPatternRecord> Patterns; // written in this order
  // Format 4: further keyed curves.
  CWeightNormalizationTable Weights{CONTOUR_CURVE_LENGTH};
};

// The whole file.
std::vector<Corv::u8> WriteContourPatternFile(const CContourPatternFile& file);

} // namespace PatternTools
