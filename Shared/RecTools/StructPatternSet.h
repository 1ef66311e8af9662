// The structural pattern set of one set name, read from a structural
// pattern file ("str"): the struct diff patterns with their separating
// planes, the default diff patterns of grapheme pairs and the curves that
// turn structural weights into estimates; it holds the structural code of
// the same set name.
//
// File layout (little-endian): u32 magic 0x745FD864, u16 version 32, u32
// key of the structural code it was made for; i32 n and n struct diff
// records {u16 x 4 pattern-id pair, the pair's planes}; i32 m and m default
// records of 80 bytes {18 x i32 weights, i32 bias, u16 first code, u16
// second code}; u32 checksum of the default records; the weight table.
#pragma once

#include "Shared/RecTools/DiffPatternWithNeutralValues.h"
#include "Shared/RecTools/StructCode.h"
#include "Shared/RecTools/StructDiffPattern.h"
#include "Shared/RecTools/WeightNormalizationTable.h"

#include <memory>
#include <vector>

inline constexpr Corv::u32 STRUCT_PATTERNS_MAGIC = 0x745FD864;
inline constexpr Corv::u16 STRUCT_PATTERNS_VERSION = 32;
inline constexpr Corv::i32 DEFAULT_DIFF_FEATURES = 18;
inline constexpr Corv::i32 DEFAULT_DIFF_RECORD_SIZE = 80;
inline constexpr Corv::i32 STRUCT_WEIGHT_TABLE_LENGTH = 100;

// The default diff pattern of two graphemes: 18 weights and a bias over the
// default features; divisor 32768, scale 64, no neutral values.
class CDefaultDiffPattern : public CDiffPatternWithNeutralValues {
public:
  Corv::i32 GetFeatureCount() const override { return DEFAULT_DIFF_FEATURES; }
  // Only 18 (internal error "RecTools\DefaultDiffPattern" line 70).
  void SetFeatureCount(Corv::i32 n) override;
  double GetWeight(Corv::i32 i) const override;
  // Rounded half away from zero.
  void SetWeight(Corv::i32 i, double weight) override;
  // No neutral values: internal errors lines 73 and 74.
  double GetNeutralValue(Corv::i32 i) const override;
  void SetNeutralValue(Corv::i32 i, double value) override;
  double GetBias() const override { return Bias; }
  void SetBias(double bias) override;
  double GetDivisor() const override { return 32768.0; }
  Corv::i32 GetScale() const override { return 64; }

  // The record's share of the file checksum (codes not covered).
  Corv::u32 Hash() const;

  Corv::i32 Weights[DEFAULT_DIFF_FEATURES] = {};
  Corv::i32 Bias = 0;
  Corv::u16 FirstCode = 0;
  Corv::u16 SecondCode = 0;
};

// The checksum of default records in file order.
Corv::u32 DefaultDiffPatternsChecksum(const std::vector<CDefaultDiffPattern>& patterns);

class CStructPatternSet {
public:
  // Fetches the manager's structural code of the same set name and list.
  CStructPatternSet(const Corv::CString& setName, const CPatternList* list);
  CStructPatternSet(const CStructPatternSet&) = delete;
  CStructPatternSet& operator=(const CStructPatternSet&) = delete;

  // Reads the file. Framework errors with the file name: a bad magic, a
  // negative count, an invalid or unordered pair and records out of search
  // order are "ERR_SC_PATTERNS_FILE_CORRUPTED"; another version, a key that
  // is not the structural code's (unless that key is 0) and a checksum
  // mismatch are "ERR_SC_PATTERNS_FILE_INCOMPATIBLE".
  void Read(Corv::CArchive& archive);

  const Corv::CString& GetSetName() const { return setName_; }
  const CStructCode& GetStructCode() const { return *structCode_; }
  bool HasPatterns(TGraphemeCode code) const;
  // The estimate 0..255 of a structural weight 0..100; a grapheme without
  // patterns must have weight 0 (internal error "RecTools\StructPatternSet"
  // line 167) and gives 255.
  Corv::i32 NormalizeWeight(Corv::i32 weight, TGraphemeCode code) const;
  // The curve value of a weight, without the grapheme test.
  Corv::i32 WeightToEstimate(Corv::i32 weight, TGraphemeCode code) const;
  // The index of the exact pair or -1; an invalid pair is line 117.
  Corv::i32 FindDiffPatternIndex(const CPatternId& first, const CPatternId& second, bool testUsable) const;
  // The exact pair, then the second variant 0xFFFF, then the first, then both.
  const CStructDiffPattern* FindDiffPattern(const CPatternId& first, const CPatternId& second) const;
  const CDefaultDiffPattern* FindDefaultDiffPattern(TGraphemeCode first, TGraphemeCode second) const;

  Corv::i32 GetDiffPatternCount() const { return static_cast<Corv::i32>(diffPatterns_.size()); }
  const CStructDiffPattern& GetDiffPattern(Corv::i32 i) const { return *diffPatterns_[static_cast<std::size_t>(i)]; }
  const std::vector<CDefaultDiffPattern>& GetDefaultDiffPatterns() const { return defaults_; }
  const CWeightNormalizationTable& GetWeightTable() const { return weightTable_; }
  // 2 for the set "Checkmark", else 1.
  Corv::i32 GetPlanesPerPair() const;

private:
  Corv::CString setName_;
  Corv::CPtr<CPatternsHandle> structCodeHandle_;
  const CStructCode* structCode_ = nullptr;
  std::vector<std::unique_ptr<CStructDiffPattern>> diffPatterns_;
  std::vector<CDefaultDiffPattern> defaults_;
  CWeightNormalizationTable weightTable_{STRUCT_WEIGHT_TABLE_LENGTH};
};
