// Writes rough segmented pattern files ("rseg") from plain records: version 3
// clusters of nibble weights -7..8, or version 2 old clusters of signed byte
// weights; scale and A + B are computed from the weights.
#pragma once

#include "Shared/RecTools/SegmentedRoughPatterns.h"

#include <array>
#include <map>
#include <vector>

namespace PatternTools {

struct CSegmentedClusterRecord {
  CPatternId Id;
  std::array<int, CSegmentedFeatureSet::Count> Weights{}; // -7..8 (version 3), -128..127 (version 2)
};

struct CSegmentedClassRecord {
  TGraphemeCode Code = 0;
  std::vector<CSegmentedClusterRecord> Clusters;
};

struct CSegmentedRoughPatternFile {
  Corv::i32 Version = 3;
  std::vector<CSegmentedClassRecord> Classes; // written in this order
  CSegmentedGeometryRange DefaultRange;
  Corv::i32 RangeSize = GraphemeCodesCount;
  std::map<int, CSegmentedGeometryRange> Ranges;
  CWeightNormalizationTable Weights{SEGMENTED_CURVE_LENGTH};
};

// The stored form of a version 3 cluster.
CSegmentedRoughCluster BuildSegmentedCluster(const CSegmentedClusterRecord& record);
// The whole file.
std::vector<Corv::u8> WriteSegmentedRoughPatternFile(const CSegmentedRoughPatternFile& file);

} // namespace PatternTools
