// Writes raster pattern files ("pts") from plain records, in the layout the
// raster pattern set reads: tables from per-row cumulative weights with the
// pad bytes and thresholds of the exit rows, geometry ranges dense or paged,
// diff tables gathered from pair records, the weight table through its own
// Serialize.
#pragma once

#include "Shared/RecTools/RasterPatterns.h"

#include <map>
#include <vector>

namespace PatternTools {

struct CRasterPatternRecord {
  CPatternId Id;
  Corv::i32 Multiplier = 1 << 20;
  Corv::i16 Offset = 0;
  // Height rows of width + 1 cumulative bytes each.
  std::vector<std::vector<Corv::u8>> Rows;
  // The threshold after each row (read for the exit rows only).
  std::vector<Corv::i16> Thresholds;
};

struct CRasterDiffPairRecord {
  CPatternId First;  // variant 0xFFFF: for every variant of the first grapheme
  CPatternId Second;
  Corv::i16 Bias = 0;
  Corv::i16 Divisor = 1;
  Corv::i16 EstimateFactor = 0;
  Corv::u8 Kind = 0;
  std::vector<std::pair<Corv::u8, Corv::i8>> Terms; // {cell, weight}
};

struct CRasterPatternFile {
  CRasterGeometry Geometry{16, 16, 0, 0};
  std::vector<CRasterPatternRecord> Patterns; // written in this order
  CWeightNormalizationTable Weights{RASTER_CURVE_LENGTH};
  // Dense: records for the codes 0 .. DenseCount - 1 (unbounded where Ranges
  // has none). Paged: the default record and the records of Ranges.
  bool Paged = false;
  Corv::i32 DenseCount = 0;
  CRasterRangeRecord DefaultRange;
  std::map<int, CRasterRangeRecord> Ranges;
  bool WithDiffTables = false;
  std::vector<CRasterDiffPairRecord> Diffs;
};

// The table bytes of one pattern (geometry.TableSize() of them).
std::vector<Corv::u8> BuildRasterTable(const CRasterGeometry& geometry, const CRasterPatternRecord& record);
// Where the sections of a written file start, for tests that patch them.
struct CRasterFileLayout {
  std::size_t Patterns = 0; // the first pattern record
  std::size_t Weights = 0;
  std::size_t Ranges = 0;
  std::size_t Diffs = 0;    // the first-code count; the end when there are none
};

// The whole file.
std::vector<Corv::u8> WriteRasterPatternFile(const CRasterPatternFile& file, CRasterFileLayout* layout = nullptr);

} // namespace PatternTools
