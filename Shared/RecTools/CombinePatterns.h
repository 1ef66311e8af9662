// The combine pattern set (kind "Combine", files "pto"): per grapheme three
// weights that mix the raster, vector and segmented estimates with the
// contour estimate (the contour weight is 32767 less the three), and for every
// pair of graphemes with records a pair record deciding between them.
//
// File layout (little-endian, packed): a 48-byte header {u32 magic
// 0x46524F50, u32 version 2, i32 checksum mode (0 computed, negative none),
// u32 1, u32 16, 28 unread}; the default record; i32 n and n records of 9
// bytes {u16 code, i16 w1, i16 w2, i16 w3, u8 flag}, codes strictly
// ascending; the weight table; i32 n (n - 1) / 2 and the pair records of 33
// bytes {i32 bias, i8 weights[16], three terms {i8 a, i8 b, i16 c}, u8 flag},
// ordered by the position of the larger code, then of the smaller; the u32
// checksum in mode 0.
#pragma once

#include "Shared/RecTools/GridSet.h"
#include "Shared/RecTools/PatternsManager.h"
#include "Shared/RecTools/RECRESLT.h"
#include "Shared/RecTools/WeightNormalizationTable.h"

#include "corvel/Containers.h"

#include <functional>

inline constexpr Corv::u32 COMBINE_PATTERNS_MAGIC = 0x46524F50;
inline constexpr Corv::u32 COMBINE_VERSION = 2;
inline constexpr Corv::i32 COMBINE_HEADER_SIZE = 48;
inline constexpr Corv::i32 COMBINE_RECORD_SIZE = 9;
inline constexpr Corv::i32 COMBINE_PAIR_SIZE = 33;
inline constexpr Corv::i32 COMBINE_PAIR_WEIGHTS = 16;
inline constexpr Corv::i32 COMBINE_CURVE_LENGTH = 255;
inline constexpr Corv::i32 COMBINE_WEIGHT_UNIT = 32767;

// The mix of one grapheme; code 0 in the default record.
struct CCombinePattern {
  Corv::u16 Code = 0;
  Corv::i16 RasterWeight = 0;
  Corv::i16 VectorWeight = 0;
  Corv::i16 SegmentedWeight = 0;
  Corv::i32 ContourWeight() const { return COMBINE_WEIGHT_UNIT - RasterWeight - VectorWeight - SegmentedWeight; }
  bool operator==(const CCombinePattern&) const = default;
};

// a Q[min(e1, 220)] + b Q[min(e2, 220)] + c over two alternatives' estimates.
struct CCombineEstimateTerm {
  Corv::i8 A = 1;
  Corv::i8 B = -1;
  Corv::i16 C = 0;
  Corv::i32 Value(Corv::i32 e1, Corv::i32 e2) const;
  bool operator==(const CCombineEstimateTerm&) const = default;
};

// The pair record of two graphemes.
struct CCombineDiffPattern {
  Corv::i32 Bias = 0;
  Corv::i8 Weights[COMBINE_PAIR_WEIGHTS] = {};
  CCombineEstimateTerm RasterTerm;
  CCombineEstimateTerm VectorTerm;
  CCombineEstimateTerm ContourTerm;
  bool operator==(const CCombineDiffPattern&) const = default;
};

// The file's checksum: the default record, the records and the pairs' bias
// and weights (flags and terms are not covered).
Corv::u32 ComputeCombineChecksum(const CCombinePattern& defaultRecord, const CCombinePattern* records, Corv::i32 n,
                                 const CCombineDiffPattern* pairs, Corv::i32 m);

// The record's mix of the variant's estimates (255 for each absent one),
// stored as its combined estimate with flag 512. The record's code must be
// the variant's or 0 (internal error "RecTools\CombinePattern" line 13).
Corv::i32 CombineEstimates(const CCombinePattern& record, CRecVariant& variant);

// > 0 when the first variant wins, < 0 when the second does, 0 undecided.
using TCompareVariants = std::function<Corv::i32(const CRecVariant&, const CRecVariant&)>;
// Every pair of the list competes: the winner gets 2 votes, a tie 1 each;
// the list is then sorted by votes, then by quality, both descending.
void VoteAlternativesPairwise(CRecVariants& variants, const TCompareVariants& compare);
// Makes the qualities strictly decrease along the list's order, the first
// keeping oldBest.
void AdjustVotedQualities(Corv::i16 oldBest, CRecVariants& variants);
// With more than one variant: votes, then adjusts the qualities so that the
// first keeps the best quality of the list before the vote.
void ReorderByVotes(CRecVariants& variants, const TCompareVariants& compare);

class CImagesAndFeaturesHolder;

class CCombinePatterns : public CPatterns {
public:
  // The kind's create function: fetches the set's other four families when
  // a patterns manager exists, then loads the file. A bad magic or rules
  // broken raise "ERR_SC_PATTERNS_FILE_CORRUPTED", other header values and a
  // checksum mismatch "ERR_SC_PATTERNS_FILE_INCOMPATIBLE", negative counts
  // and flag bytes other than 0 and 1 the bad-archive error; each names the
  // file and no set is made.
  static CPatterns* Create(const Corv::CString& setName, const Corv::CUnicodeString& path,
                           const CPatternList* list);
  ~CCombinePatterns() override;

  // Not supported: internal error "RecTools\CombinePatterns" line 42.
  CPatterns* CreateFiltered(const CPatternList& list) const override;
  void GetGraphemes(CGridSet& graphemes) const override;

  const Corv::CString& GetSetName() const { return setName_; }
  const CCombinePattern& GetDefaultPattern() const { return default_; }
  const CCombineDiffPattern& GetDefaultPair() const { return defaultPair_; }
  Corv::i32 GetPatternCount() const { return records_.GetSize(); }
  const CCombinePattern& GetPattern(Corv::i32 i) const { return records_[i]; }
  Corv::i32 GetPairCount() const { return pairs_.GetSize(); }
  const CCombineDiffPattern& GetPairAt(Corv::i32 i) const { return pairs_[i]; }
  const CWeightNormalizationTable& GetWeightTable() const { return weightTable_; }

  // The code must be valid (internal error line 117).
  bool HasPattern(TGraphemeCode code) const;
  // Internal errors: an invalid code (line 117), no record (line 152).
  const CCombinePattern& FindPattern(TGraphemeCode code) const;
  // a < b (line 123), both with records (line 126).
  Corv::i32 GetPairIndex(TGraphemeCode a, TGraphemeCode b) const;
  // a < b (line 133), both with records (line 139).
  const CCombineDiffPattern& GetPair(TGraphemeCode a, TGraphemeCode b) const;

  // Gives the variant its combined estimate unless it has one: the mix of
  // its grapheme's record through the grapheme's curve (or the default
  // curve), or the default record's mix without a curve.
  void EnsureCombinedEstimate(CRecVariant& variant) const;

  // The best 15 candidates (lowest combined estimate first) that some family
  // knows, each with the estimates of every family and the quality of its
  // combined estimate. A missing family is internal error
  // "RecTools\PatternsManager" line 110.
  void Recognize(CImagesAndFeaturesHolder& holder, CRecVariants& out, const CGridSet& candidates) const;

  // > 0 when the first variant wins, < 0 when the second does, 0 when
  // undecided (a grapheme without a record). Equal codes are internal error
  // line 364.
  Corv::i32 CompareVariants(const CRecVariant& first, const CRecVariant& second,
                            CImagesAndFeaturesHolder& holder) const;
  // Votes over the list with CompareVariants and adjusts the qualities.
  void ReorderByVotes(CRecVariants& variants, CImagesAndFeaturesHolder& holder) const;

  // The checksum over the default record, the records and the pair weights.
  Corv::u32 ComputeChecksum() const;

  // The handles of the set's other families, null when absent.
  CPatterns* GetRaster() const { return raster_.Patterns; }
  CPatterns* GetVector() const { return vector_.Patterns; }
  CPatterns* GetContour() const { return contour_.Patterns; }
  CPatterns* GetSegmented() const { return segmented_.Patterns; }

  static void Register();
  static void Unregister();

private:
  struct CFamily {
    Corv::CPtr<CPatternsHandle> Handle;
    CPatterns* Patterns = nullptr;
  };

  explicit CCombinePatterns(const Corv::CString& setName);
  void FetchFamilies(const CPatternList* list);
  void Read(Corv::CArchive& archive);
  void Restrict(const CPatternList& list);
  void BuildIndex();
  bool IsValid() const;
  bool HasRecord(TGraphemeCode code) const { return index_[code] < index_[code + 1]; }

  Corv::IMemoryManager* manager_;
  Corv::CString setName_;
  CCombinePattern default_;
  Corv::CArray<CCombinePattern> records_;
  Corv::i32 index_[GraphemeCodesCount + 1] = {};
  CWeightNormalizationTable weightTable_;
  Corv::CArray<CCombineDiffPattern> pairs_;
  CCombineDiffPattern defaultPair_;
  CFamily raster_, vector_, contour_, segmented_;
};
