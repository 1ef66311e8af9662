// Struct diff patterns: the decision half of a pairwise diff between two
// alternatives of one character. One or two separating planes per
// compatible pair of writing variants of the two graphemes (two for the
// set "Checkmark", levels 0 and 1) weigh the features that the pair's diff
// program computed into a signed preference: positive for the first
// alternative, negative for the second, 0x7FFFFFFF undecided.
//
// Plane record (little-endian): i32 n, n x i32 weights; i32 m (-1: no
// neutral values), m x f64; i32 bias, scale, negative and positive
// normalisers (1/1024 units).
#pragma once

#include "Shared/RecTools/FloatVector.h"
#include "Shared/RecTools/GeometryTypes.h"
#include "Shared/RecTools/GraphemeStyles.h"

#include "corvel/Archive.h"
#include "corvel/Containers.h"

#include <memory>
#include <vector>

class CDiffFeatures;
class CImageTools;
class CStructCode;
class CStructDiffPatternCode;
class CStructDiffPattern;

// The value of a feature that its program left undefined.
inline constexpr Corv::i32 UNDEFINED_FEATURE_VALUE = -2147483647 - 1;
// The plane's answer when it does not decide.
inline constexpr Corv::i32 PLANE_UNDECIDED = 0x7FFFFFFF;
// Results and confidences stop short of the undecided value.
inline constexpr Corv::i32 PLANE_LIMIT = 0x7FFFFFFE;
// The confidence of a fixed decision or of a plane without normaliser.
inline constexpr Corv::i32 PLANE_FULL_CONFIDENCE = 10240;
// The result of a decision the program fixed.
inline constexpr Corv::i32 PLANE_FIXED_RESULT = 80;

class CSeparatingPlane {
public:
  CSeparatingPlane(const CStructDiffPattern* owner, const CPatternId& firstKey, const CPatternId& secondKey,
                   Corv::i32 level)
      : owner_(owner), firstKey_(firstKey), secondKey_(secondKey), level_(level) {}
  virtual ~CSeparatingPlane() = default;

  // Loading checks: a negative weight count is the bad-archive error; a
  // neutral count other than -1 or the weight count, scale 0, a positive
  // negative normaliser or a negative positive one is
  // "ERR_SC_PATTERNS_FILE_CORRUPTED".
  void Serialize(Corv::CArchive& archive);

  // Runs the code's program over the features and decides (DecideValues).
  // With a log text and the relations log on, the log is cleared first and
  // its text appended to the log text afterwards.
  virtual Corv::i32 Decide(CDiffFeatures& features, CFixedNumber& confidence, CImageTools& tools,
                           Corv::CUnicodeString* logText) const;

  // The decision over the feature values the program wrote and its decision
  // (0 none, 1 first, 2 second). A count that is not the weight count, and
  // an undefined value without neutral values, raise the description
  // language's error as a calligraph error with the code's pattern ids.
  Corv::i32 DecideValues(Corv::i32 decision, const Corv::i32* values, Corv::i32 count,
                         CFixedNumber& confidence) const;

  const CStructDiffPattern* GetOwner() const { return owner_; }
  const CPatternId& GetFirstKey() const { return firstKey_; }
  const CPatternId& GetSecondKey() const { return secondKey_; }
  Corv::i32 GetLevel() const { return level_; }
  Corv::i32 GetWeightCount() const { return weights_.GetSize(); }

  // Plane values, for writers and tests.
  Corv::CFastArray<Corv::i32, 25>& Weights() { return weights_; }
  CFloatVector& NeutralValues() { return neutral_; }
  Corv::i32 Bias = 0;
  Corv::i32 Scale = 0;
  Corv::i32 NegativeNormalizer = 0;
  Corv::i32 PositiveNormalizer = 0;

private:
  const CStructDiffPattern* owner_;
  CPatternId firstKey_;
  CPatternId secondKey_;
  Corv::i32 level_;
  Corv::CFastArray<Corv::i32, 25> weights_;
  CFloatVector neutral_;
};

class CStructDiffPattern {
public:
  // planesPerPair: 2 for the set "Checkmark", else 1.
  CStructDiffPattern(const CStructCode& structCode, const CStructDiffPatternCode& code, Corv::i32 planesPerPair);
  CStructDiffPattern(const CStructDiffPattern&) = delete;
  CStructDiffPattern& operator=(const CStructDiffPattern&) = delete;
  virtual ~CStructDiffPattern() = default;

  // One plane per level for every compatible variant pair of the code's two
  // graphemes, in pair order.
  virtual void CreatePlanes();
  // The same, false (with the planes made so far) once more than maxPlanes
  // would be made.
  bool CreatePlanesWithin(std::size_t maxPlanes);
  // Every plane's record in list order.
  void Serialize(Corv::CArchive& archive);

  // Keys need valid codes and variants 0 or more (internal error
  // "RecTools\StructDiffPattern" line 203); -1 when the key has no plane.
  Corv::i32 FindPlane(const CPatternId& first, const CPatternId& second) const;
  bool HasPlane(const CPatternId& first, const CPatternId& second) const { return FindPlane(first, second) >= 0; }
  // The level must be below the planes per pair (line 215); null without a plane.
  CSeparatingPlane* GetPlane(const CPatternId& first, const CPatternId& second, Corv::i32 level) const;

  const CStructDiffPatternCode& GetCode() const { return code_; }
  const CStructCode& GetStructCode() const { return structCode_; }
  Corv::i32 GetPlanesPerPair() const { return planesPerPair_; }
  Corv::i32 GetPlaneCount() const { return static_cast<Corv::i32>(planes_.size()); }
  CSeparatingPlane& GetPlaneAt(Corv::i32 i) const { return *planes_[static_cast<std::size_t>(i)]; }

private:
  const CStructCode& structCode_;
  const CStructDiffPatternCode& code_;
  Corv::i32 planesPerPair_;
  std::vector<std::unique_ptr<CSeparatingPlane>> planes_;
};
