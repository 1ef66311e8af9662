// The vector classifier's pattern set (kind "Vector", files "ptv"): per
// grapheme records weighting the character's vector features (224 symbol or
// 128 check-mark features); a character's relative distance to a record comes
// from the weights of its active features, and the best record of a grapheme
// gives its estimate through the weight table. Diff patterns compare two
// alternatives of one character directly.
//
// File layout (little-endian): a 48-byte header {u32 magic 0x46525650, u32
// version 6, i32 0, u32 kind (1 symbol, 2 check-mark), u32 feature count 224
// or 128, u32 flags (bit 0 diff section, bit 2 correction), 24 unread}; i32
// count and the 236-byte records in code order; the diff section; the weight
// table.
#pragma once

#include "Shared/RecTools/PatternsManager.h"
#include "Shared/RecTools/RECRESLT.h"
#include "Shared/RecTools/VectorDiffPattern.h"
#include "Shared/RecTools/VectorPattern.h"
#include "Shared/RecTools/WeightNormalizationTable.h"

class CImagesAndFeaturesHolder;
class CVectorFeatures;
class CVectorFeaturesHolder;

inline constexpr Corv::u32 VECTOR_PATTERNS_MAGIC = 0x46525650;
inline constexpr Corv::u32 VECTOR_PATTERNS_VERSION = 6;
inline constexpr Corv::i32 VECTOR_HEADER_SIZE = 48;
inline constexpr Corv::u32 VECTOR_FLAG_DIFFS = 1;
inline constexpr Corv::u32 VECTOR_FLAG_CORRECTION = 4;
inline constexpr Corv::i32 VECTOR_CURVE_LENGTH = 600;
// The level of a pair that cannot be compared.
inline constexpr Corv::i32 VECTOR_NO_LEVEL = 0x7FFFFFFF;

// The rotate-and-xor checksum of records as stored (features of the kind).
Corv::u32 CalculateVectorChecksum(const CVectorPatternRecord* records, Corv::i32 count, Corv::u8 kind);
// Clipped to 255 each: the relative difference in -2048..2048.
Corv::i32 CalculateRelativeEstimateDifference(Corv::i32 e1, Corv::i32 e2);
// The relative distance of the active features to a record, as a signed
// 32-bit value; m510 is 510 x the number of features.
Corv::i32 CompareVectorFeatures(const CVectorFeatures& features, Corv::u32 m510, const CVectorPatternRecord& record);

class CVectorPatterns : public CPatterns {
public:
  // The kind's create function: the feature kind from the set name
  // ("Checkmark" is the check-mark kind). File faults raise
  // "ERR_SC_PATTERNS_FILE_CORRUPTED", "ERR_SC_PATTERNS_FILE_INCOMPATIBLE" or the
  // bad-archive error, each naming the file; no set is made then.
  static CPatterns* Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                           const CPatternList* list);

  CPatterns* CreateFiltered(const CPatternList& list) const override;
  void GetGraphemes(CGridSet& graphemes) const override;

  const Corv::CString& GetSetName() const { return setName_; }
  Corv::u8 GetKind() const { return kind_; }
  bool GetCorrection() const { return correct_ != 0; }
  Corv::u32 GetChecksum() const { return checksum_; }
  const CVectorPatternRecordTable& GetRecords() const { return records_; }
  const CVectorDiffPatternTable& GetDiffs() const { return diffs_; }
  const CWeightNormalizationTable& GetWeightTable() const { return weightTable_; }
  bool HasRecords(TGraphemeCode code) const;

  // The best record's variant and the estimate 0..255 of the grapheme, which
  // must have records (internal error "RecTools\VectorPattern" line 127).
  Corv::u16 Estimate(CImagesAndFeaturesHolder& holder, TGraphemeCode code, Corv::u16& estimate) const;
  Corv::u16 Estimate(const CVectorFeatures& features, TGraphemeCode code, Corv::u16& estimate) const;
  // The diff level, positive when a is preferred; VECTOR_NO_LEVEL when the
  // pair cannot be compared.
  Corv::i32 CompareAlternatives(const CRecVariant& a, const CRecVariant& b, CImagesAndFeaturesHolder& holder) const;
  Corv::i32 CompareAlternatives(const CRecVariant& a, const CRecVariant& b, const CVectorFeaturesHolder& features) const;
  // Gives missing vector estimates, then whether a diff pattern decides.
  bool CanCompareAlternatives(CRecVariant& a, CRecVariant& b, CImagesAndFeaturesHolder& holder) const;

  static void Register();
  static void Unregister();

private:
  explicit CVectorPatterns(Corv::u8 kind);
  // The filtered copy.
  CVectorPatterns(const CVectorPatterns& other, const CPatternList* list);
  void Read(Corv::CArchive& archive, const CPatternList* list);
  Corv::i32 CalculateDiffLevel(const CRecVariant& first, const CRecVariant& second,
                               const CVectorFeaturesHolder& features) const;
  const Corv::u8* FindDiff(const CRecVariant& first, const CRecVariant& second) const;

  Corv::IMemoryManager* manager_;
  Corv::u32 checksum_ = 0;
  CVectorPatternRecordTable records_;
  Corv::CString setName_;
  CVectorDiffPatternTable diffs_;
  Corv::u8 correct_ = 1;
  Corv::u8 kind_;
  CWeightNormalizationTable weightTable_;
};
