// The contour classifier's pattern set (kind "Contour", files "ptc"): per
// (grapheme, variant) 74 codes 0..7 saying how much a large value of each
// contour feature counts against the grapheme. A grapheme's estimate is its
// nearest variant's distance through the weight table (curves of 500).
//
// File layout (little-endian): a 48-byte header {u32 magic 0x46524350, u32
// version 2, u32 record format 3 or 4, u32 19, u32 feature count 74, 28
// reserved}; an i32 count; format 4: count records {u16 code, u16 variant, 74
// codes} then the weight table; format 3: count times a record followed by its
// own 500-byte curve.
#pragma once

#include "Shared/RecTools/CommonPattern.h"
#include "Shared/RecTools/PatternsManager.h"
#include "Shared/RecTools/RECRESLT.h"
#include "Shared/RecTools/WeightNormalizationTable.h"

class CImagesAndFeaturesHolder;

inline constexpr Corv::u32 CONTOUR_PATTERNS_MAGIC = 0x46524350;
inline constexpr Corv::u32 CONTOUR_PATTERNS_VERSION = 2;
inline constexpr Corv::i32 CONTOUR_HEADER_SIZE = 48;
inline constexpr Corv::i32 CONTOUR_CURVE_LENGTH = 500;
inline constexpr Corv::u32 CONTOUR_HEADER_FIELD_3 = 19;

class CContourPatterns : public CPatterns {
public:
  // The kind's create function. File faults raise
  // "ERR_SC_PATTERNS_FILE_CORRUPTED", "ERR_SC_PATTERNS_FILE_INCOMPATIBLE" or the
  // bad-archive error, each naming the file; no set is made then.
  static CPatterns* Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                           const CPatternList* list);

  CPatterns* CreateFiltered(const CPatternList& list) const override;
  void GetGraphemes(CGridSet& graphemes) const override;

  const Corv::CString& GetSetName() const { return setName_; }
  const CWeightNormalizationTable& GetWeightTable() const { return weightTable_; }
  Corv::i32 GetPatternCount() const { return patterns_.GetSize() / CONTOUR_PATTERN_SIZE; }
  // The 78 bytes of pattern i.
  const Corv::u8* GetPattern(Corv::i32 i) const {
    return patterns_.GetData() + static_cast<std::size_t>(i) * CONTOUR_PATTERN_SIZE;
  }
  CPatternId GetPatternId(Corv::i32 i) const;
  Corv::i32 FirstIndex(Corv::i32 c) const { return firstIndex_[c]; }
  bool HasPatterns(TGraphemeCode code) const {
    return static_cast<Corv::u16>(code) < GraphemeCodesCount && firstIndex_[code] < firstIndex_[code + 1];
  }

  // The estimate 0..255 of the grapheme against the features and the nearest
  // variant; 255 and variant 0 when no pattern comes below the distance limit.
  // The code must have patterns (internal error "RecTools\CommonPattern" line 122).
  Corv::u16 Estimate(CContourFeatures& features, TGraphemeCode code, Corv::u16& estimate) const;
  // The same with the form chosen by the caller, not by the setting.
  Corv::u16 Estimate(CContourFeatures& features, TGraphemeCode code, Corv::u16& estimate, bool generate) const;
  // Gives the alternative its contour estimate and variant and flag 256,
  // computing the holder's contour features first when they are not yet;
  // nothing for a code of 3000 or more, a grapheme without patterns or an
  // alternative that has the flag.
  void EnsureEstimate(CRecVariant& alternative, CImagesAndFeaturesHolder& holder) const;

  // Adds the kind "Contour" ("ptc") to the registry and installs the release
  // of the generated template as the graphemes' de-initialisation hook;
  // Unregister takes both out and releases the template.
  static void Register();
  static void Unregister();

private:
  CContourPatterns();
  void Load(const Corv::CUnicodeString& path, const CPatternList* list);
  void Read(Corv::CArchive& archive, const CPatternList* list);
  bool RebuildFirstIndex();

  Corv::IMemoryManager* manager_;
  Corv::CString setName_;
  Corv::CArray<Corv::u8> patterns_;
  Corv::i32 firstIndex_[GraphemeCodesCount + 1] = {};
  CWeightNormalizationTable weightTable_;
};
