// The rough segmented classifier's pattern set (kind "SegmentedContourRough",
// files "rseg"): per grapheme one or more clusters, each weighting the 384
// segmented features from -7 to 8; a character's raw score against a cluster
// runs from 0 (every positive feature active, no negative one) to 2000, and
// the grapheme's best raw score becomes its estimate through the weight table.
//
// File layout (little-endian): a 44-byte header {u32 magic 0x46535250, u32 1,
// i32 format version below 4, 4 unread, i32 class count, 24 unread}; per
// class {u16 code, i32 cluster count, clusters of 204 bytes (version 3) or of
// 396 bytes (old: i8 weights[384], 8 unread, u16 code, u16 variant)}; the
// geometry ranges as a paged array; the weight table.
#pragma once

#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/PagedArray.h"
#include "Shared/RecTools/PatternsManager.h"
#include "Shared/RecTools/RECRESLT.h"
#include "Shared/RecTools/SegmentedRoughCompareCode.h"
#include "Shared/RecTools/WeightNormalizationTable.h"

class CImagesAndFeaturesHolder;

inline constexpr Corv::u32 SEGMENTED_PATTERNS_MAGIC = 0x46535250;
inline constexpr Corv::i32 SEGMENTED_HEADER_SIZE = 44;
inline constexpr Corv::i32 SEGMENTED_VERSION = 3;
inline constexpr Corv::i32 SEGMENTED_CLUSTER_SIZE = 204;
inline constexpr Corv::i32 SEGMENTED_OLD_CLUSTER_SIZE = 396;
inline constexpr Corv::i32 SEGMENTED_CURVE_LENGTH = 800;

// One cluster as stored.
struct CSegmentedRoughCluster {
  Corv::u8 Weights[192];  // nibbles weight + 7
  Corv::i32 Scale;        // (1000 x 2^20) / max(A, 1), A the sum of |weight|
  Corv::i32 APlusB;       // A + the sum of the weights
  Corv::u16 Code;
  Corv::u16 Variant;
};

// Four ranges {min, max}; {-2^31, 2^31 - 1} is undefined.
struct CSegmentedGeometryRange {
  Corv::i32 Values[8] = {-2147483647 - 1, 2147483647, -2147483647 - 1, 2147483647,
                         -2147483647 - 1, 2147483647, -2147483647 - 1, 2147483647};
  bool operator==(const CSegmentedGeometryRange&) const = default;
};

// a x b / c rounded half away from zero, the product in 64 bits; c = 0 gives 0.
Corv::i32 MulDiv(Corv::i32 a, Corv::i32 b, Corv::i32 c);

class CSegmentedRoughPatterns : public CPatterns {
public:
  // The kind's create function. A bad magic raises the bad-archive error, an
  // unsupported version the bad-archive-version error; contents that break
  // the set's rules raise "ERR_SC_PATTERNS_FILE_CORRUPTED"; each names the
  // file, and no set is made.
  static CPatterns* Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                           const CPatternList* list);

  CPatterns* CreateFiltered(const CPatternList& list) const override;
  void GetGraphemes(CGridSet& graphemes) const override { graphemes = classSet_; }

  const CGridSet& GetClassSet() const { return classSet_; }
  Corv::i32 GetClusterCount() const { return clusters_.GetSize(); }
  const CSegmentedRoughCluster& GetCluster(Corv::i32 i) const { return clusters_[i]; }
  Corv::i32 FirstCluster(TGraphemeCode code) const { return firstCluster_.Get(code); }
  Corv::i32 ClusterCount(TGraphemeCode code) const { return clusterCount_.Get(code); }
  const CPagedArray<CSegmentedGeometryRange>& GetRanges() const { return ranges_; }
  const CWeightNormalizationTable& GetWeightTable() const { return weightTable_; }

  // The best raw score (negative ones count as 0) of the grapheme's clusters
  // and its variant, ties to the earlier; 2147483647 and 0xFFFF without
  // clusters.
  Corv::i32 FindBestCluster(const CSegmentedRoughCompareCode& code, TGraphemeCode grapheme,
                            Corv::u16& variant) const;
  // Gives the alternative its segmented estimate, variant and flag 2048 when
  // its grapheme has clusters and it has no such estimate yet.
  void Estimate(CRecVariant& alternative, CImagesAndFeaturesHolder& holder) const;
  void Estimate(CRecVariant& alternative, const CSegmentedRoughCompareCode& code) const;

  // Drops the geometry range of every grapheme without clusters.
  void RemoveUnusedRanges();

  static void Register();
  static void Unregister();

private:
  CSegmentedRoughPatterns();
  void Read(Corv::CArchive& archive, const CPatternList* list);
  void ReadRanges(Corv::CArchive& archive);
  void AddClass(TGraphemeCode code, Corv::i32 kept);

  Corv::IMemoryManager* manager_;
  CGridSet classSet_;
  Corv::CArray<CSegmentedRoughCluster> clusters_;
  CPagedArray<Corv::i32> firstCluster_;
  CPagedArray<Corv::i32> clusterCount_;
  CPagedArray<CSegmentedGeometryRange> ranges_;
  CWeightNormalizationTable weightTable_;
};
