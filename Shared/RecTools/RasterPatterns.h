// The raster classifier's pattern set (kind "Raster", files "pts"): weighted
// cumulative row tables, several variants per grapheme, scored against a
// character scaled to the set's grid; the best variant's score becomes an
// estimate through the weight table, plus a penalty for proportions outside
// the grapheme's learnt ranges. The set also holds the raster diff patterns.
//
// File layout (little-endian): a 40-byte header {u32 magic 0x00053B46, u32
// version 10, i32 pattern count, i32 dense range count, u32 flags (bit 0: diff
// tables follow), 4 reserved, i32 range format (0 dense, 1 paged), 12
// reserved}; the geometry {height, width, options, row mask}; the pattern
// records {u16 code, u16 variant, i32 multiplier, i16 offset, S table bytes}
// in ascending code order; the weight table; the geometry ranges; the diff
// tables.
#pragma once

#include "Shared/RecTools/PatternsManager.h"
#include "Shared/RecTools/RasterCompareCode.h"
#include "Shared/RecTools/RasterDiffPatterns.h"
#include "Shared/RecTools/RECRESLT.h"
#include "Shared/RecTools/WeightNormalizationTable.h"

class CRasterCompareData;
class CImagesAndFeaturesHolder;

// File constants.
inline constexpr Corv::u32 RASTER_PATTERNS_MAGIC = 0x00053B46;
inline constexpr Corv::u32 RASTER_PATTERNS_VERSION = 10;
inline constexpr Corv::i32 RASTER_HEADER_SIZE = 40;
inline constexpr Corv::u32 RASTER_FLAG_DIFF_TABLES = 1;
inline constexpr Corv::i32 RASTER_RANGES_DENSE = 0;
inline constexpr Corv::i32 RASTER_RANGES_PAGED = 1;
inline constexpr Corv::i32 RASTER_CURVE_LENGTH = 400;
inline constexpr int RASTER_METRIC_COUNT = 6;

// The acceptance ranges of the six metric percentages of one grapheme.
struct CRasterRangeRecord {
  struct CRange {
    Corv::i32 Low = -2147483647 - 1;
    Corv::i32 High = 2147483647;
    bool operator==(const CRange&) const = default;
  };
  CRange Ranges[RASTER_METRIC_COUNT];

  bool IsUnbounded() const { return *this == CRasterRangeRecord{}; }
  bool operator==(const CRasterRangeRecord&) const = default;
};

// Per-grapheme range records in pages of 32, a default record for the rest.
class CRasterGeometryRanges {
public:
  static constexpr int PageSize = 32;
  static constexpr int PageCount = (GraphemeCodesCount + PageSize - 1) / PageSize;

  CRasterGeometryRanges();

  const CRasterRangeRecord& GetDefault() const { return default_; }
  void SetDefault(const CRasterRangeRecord& record) { default_ = record; }
  Corv::i32 GetGraphemeCount() const { return graphemeCount_; }
  void SetGraphemeCount(Corv::i32 count) { graphemeCount_ = count; }
  // The grapheme's own record, else the default.
  const CRasterRangeRecord& Get(TGraphemeCode code) const;
  bool HasOwn(TGraphemeCode code) const;
  // code in 0..2999.
  void Set(TGraphemeCode code, const CRasterRangeRecord& record);
  // Present pages with their masks, ascending.
  template <class F> void ForEachPage(F&& f) const {
    for (int p = 0; p < PageCount; ++p)
      if (pageIndex_[p] >= 0) f(p, pages_[pageIndex_[p]].Mask);
  }

  bool operator==(const CRasterGeometryRanges& other) const;

private:
  struct CPage {
    Corv::u32 Mask = 0;
    CRasterRangeRecord Records[PageSize];
  };
  CRasterRangeRecord default_;
  Corv::i32 graphemeCount_ = GraphemeCodesCount;
  Corv::i32 pageIndex_[PageCount];
  Corv::CArray<CPage> pages_;
};

struct CRasterPattern {
  CPatternId Id;
  Corv::i32 Multiplier = 0;
  Corv::i16 Offset = 0;
};

class CRasterPatterns : public CPatterns {
public:
  // The kind's create function: loads the file under the memory manager
  // current now. File faults raise "ERR_SC_PATTERNS_FILE_CORRUPTED",
  // "ERR_SC_PATTERNS_FILE_INCOMPATIBLE" or the bad-archive error, each naming
  // the file; no set is made then.
  static CPatterns* Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                           const CPatternList* list);

  CPatterns* CreateFiltered(const CPatternList& list) const override;
  void GetGraphemes(CGridSet& graphemes) const override;

  const Corv::CString& GetSetName() const { return setName_; }
  const CRasterGeometry& GetGeometry() const { return geometry_; }
  const CRasterGeometryRanges& GetRanges() const { return ranges_; }
  const CWeightNormalizationTable& GetWeightTable() const { return weightTable_; }
  const CRasterDiffTables& GetDiffTables() const { return diffTables_; }
  Corv::i32 GetPatternCount() const { return patterns_.GetSize(); }
  const CRasterPattern& GetPattern(Corv::i32 i) const { return patterns_[i]; }
  const Corv::u8* GetTable(Corv::i32 i) const {
    return tables_.GetData() + static_cast<std::size_t>(i) * tableSize_;
  }
  // Patterns of grapheme c: FirstIndex(c) .. FirstIndex(c + 1).
  Corv::i32 FirstIndex(Corv::i32 c) const { return firstIndex_[c]; }
  bool HasPatterns(TGraphemeCode code) const {
    return static_cast<Corv::u16>(code) < GraphemeCodesCount && firstIndex_[code] < firstIndex_[code + 1];
  }

  // The estimate 0..255 of the grapheme against the character of the holder,
  // and the best variant; the holder builds its raster compare data on this
  // set's grid when it has none.
  Corv::u16 Estimate(CImagesAndFeaturesHolder& holder, TGraphemeCode code, Corv::u16& estimate) const;
  Corv::i32 GetDiffLevel(const CRecVariant& x, const CRecVariant& y, CImagesAndFeaturesHolder& holder) const;
  bool CanCompareAlternatives(CRecVariant& x, CRecVariant& y, CImagesAndFeaturesHolder& holder) const;

  // The same against compare data at hand: the estimate 0..255 of the
  // grapheme, and the best variant. The code must lie in 0..2999 (internal error
  // "RecTools\RasterPatterns.h" line 202) and have patterns (line 203).
  Corv::u16 Estimate(const CRasterCompareData& data, TGraphemeCode code, Corv::u16& estimate) const;
  // The diff level of the ordered pair, 0 when there is none.
  Corv::i32 GetDiffLevel(const CRecVariant& x, const CRecVariant& y, const CRasterCompareData& data) const;
  // Gives each alternative its raster estimate where it can; then whether a
  // diff pattern decides between the two.
  bool CanCompareAlternatives(CRecVariant& x, CRecVariant& y, const CRasterCompareData& data) const;

  // Adds the kind "Raster" ("pts") to the registry, and takes it out again.
  static void Register();
  static void Unregister();

private:
  CRasterPatterns();
  void Load(const Corv::CUnicodeString& path, const CPatternList* list);
  void Read(Corv::CArchive& archive, const CPatternList* list);
  void ReadRanges(Corv::CArchive& archive, Corv::i32 format, Corv::i32 denseCount);
  void RebuildFirstIndex();
  // The level of x against y with x's code first; kNoLevel when none.
  Corv::i32 OrientedLevel(const CRecVariant& x, const CRecVariant& y, const CRasterCompareData& data) const;
  void GiveEstimate(CRecVariant& v, const CRasterCompareData& data) const;

  Corv::IMemoryManager* manager_;
  Corv::CString setName_;
  CRasterGeometryRanges ranges_;
  CRasterGeometry geometry_;
  Corv::i32 tableSize_ = 0; // S of the geometry
  Corv::CArray<CRasterPattern> patterns_;
  Corv::CArray<Corv::u8> tables_;
  Corv::i32 firstIndex_[GraphemeCodesCount + 1] = {};
  CRasterDiffTables diffTables_;
  CWeightNormalizationTable weightTable_;
};
