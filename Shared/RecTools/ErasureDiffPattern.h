// The erasure diff pattern of one grapheme: a diff pattern with neutral
// values over nine features of a character and its best alternative that
// decides whether the image is rather an erasure (positive level) than the
// grapheme. Stored as 80 bytes: i32 weights[9], i32 neutral values[9], i32
// bias, i32 threshold (a structural weight).
#pragma once

#include "Shared/RecTools/DiffPatternWithNeutralValues.h"

#include "corvel/Archive.h"

class IImageToolsMeasures;
struct CRecVariant;

inline constexpr Corv::i32 ERASURE_FEATURE_COUNT = 9;
inline constexpr Corv::i32 ERASURE_PATTERN_SIZE = 80;

// The nine features with the two flags. Index 6 is the structural weight.
class CErasureDiffPatternFeatures : public CDiffPatternFeatures {
public:
  static constexpr Corv::i32 UndefinedFeature = -2147483647 - 1;
  enum : Corv::i32 {
    Fullness, RasterConfidence, VectorConfidence, ContourConfidence, StrokeCount, BiggestContourHoles,
    StructuralWeight, HasStructuralResult, RemainingBlackLength
  };

  // The features as measured; the flags follow from them: erasure certain
  // when there is no structural weight or it is below 50 and the fullness
  // is above 768; excluded when the structural weight is 91 or more and the
  // hypothesis covers the whole vector image.
  CErasureDiffPatternFeatures(const Corv::i32 (&values)[ERASURE_FEATURE_COUNT], bool fullCoverage);
  // Measures the alternative and its character through the image tools. The
  // structural hypothesis of a structural result comes from the installed
  // accessor; a biggest contour without contour data raises the description
  // language's error "неопределенный контур".
  CErasureDiffPatternFeatures(const CRecVariant& v, IImageToolsMeasures& tools);

  Corv::i32 GetFeatureCount() const override { return ERASURE_FEATURE_COUNT; }
  double GetFeature(Corv::i32 i) const override { return values_[i]; }
  // 1 when erasure is certain (both flags: internal error
  // "RecTools\ErasureDiffPattern" line 61), 2 when excluded, else 0.
  Corv::i32 GetDecisionMode() const override;
  Corv::i32 IsDecisionForced() const override { return certain_ ? 1 : 0; }
  bool IsFeatureDefined(Corv::i32 i) const override { return values_[i] != UndefinedFeature; }

  bool IsErasureCertain() const { return certain_; }
  bool IsErasureExcluded() const { return excluded_; }

private:
  void SetFlags(bool fullCoverage);

  Corv::i32 values_[ERASURE_FEATURE_COUNT];
  bool certain_;
  bool excluded_;
};

class CErasureDiffPattern : public CDiffPatternWithNeutralValues {
public:
  // -64 when the structural weight is defined and above threshold + 5;
  // else the rule of diff patterns with neutral values.
  Corv::i32 GetDiffLevel(const CDiffPatternFeatures& features) const override;

  Corv::i32 GetFeatureCount() const override { return ERASURE_FEATURE_COUNT; }
  // Only 9 (internal error "RecTools\ErasureDiffPattern" line 59).
  void SetFeatureCount(Corv::i32 n) override;
  double GetWeight(Corv::i32 i) const override { return weights_[i]; }
  void SetWeight(Corv::i32 i, double weight) override;
  double GetNeutralValue(Corv::i32 i) const override { return neutral_[i]; }
  void SetNeutralValue(Corv::i32 i, double value) override;
  double GetBias() const override { return bias_; }
  void SetBias(double bias) override;
  double GetDivisor() const override { return 32768.0; }
  Corv::i32 GetScale() const override { return 256; }

  Corv::i32 GetThreshold() const { return threshold_; }
  void SetThreshold(Corv::i32 threshold) { threshold_ = threshold; }

  // Loads or stores the 80 bytes; another direction is internal error line 124.
  void Serialize(Corv::CArchive& archive);
  // rotl 5 and xor over neutral 0, weight 0, ..., neutral 8, weight 8, bias,
  // threshold.
  Corv::u32 CalculateChecksum() const;

  bool operator==(const CErasureDiffPattern& other) const;

private:
  Corv::i32 weights_[ERASURE_FEATURE_COUNT] = {};
  Corv::i32 neutral_[ERASURE_FEATURE_COUNT] = {};
  Corv::i32 bias_ = 0;
  Corv::i32 threshold_ = 0;
};
