// The pairwise features object of two alternatives of one character, which a
// pairwise diff description reads and writes while it runs ("@DiffFeatures",
// and the same object as "@DiffDecision"): the diff levels of the raster and
// vector families, the combine pair terms of both alternatives' estimates,
// the ratio of their structural qualities, a growing feature array (the
// eighteen default features first) and the decision.
#pragma once

#include "Shared/RecTools/DiffFeaturesDelegate.h"
#include "Shared/RecTools/RECRESLT.h"

#include "corvel/Containers.h"

class CAdditionalPatternsContainer;
struct CCombineDiffPattern;
class CHypothesis;
class CImagesAndFeaturesHolder;
struct CCombineEstimateTerm;

// The decision side: what a description settles outright.
class CDiffDecision {
public:
  using CFeatureArray = Corv::CFastArray<Corv::i32, 10>;
  enum : Corv::i32 { NoDecision = 0, FirstPreferred = 1, SecondPreferred = 2 };

  Corv::i32 GetDecision() const { return decision_; }
  const CFeatureArray& GetFeatures() const { return features_; }

  // Each sets the decision and returns false.
  bool PreferFirst() { return Decide(FirstPreferred); }
  bool PreferFirstNotInTeaching() { return Decide(FirstPreferred); }
  bool PreferSecond() { return Decide(SecondPreferred); }
  bool PreferSecondNotInTeaching() { return Decide(SecondPreferred); }
  // Empties the feature array (its storage kept); returns false.
  bool DontChoose() {
    features_.SetSize(0);
    return false;
  }

protected:
  bool Decide(Corv::i32 decision) {
    decision_ = decision;
    return false;
  }
  // Appends one value; returns true.
  bool Append(Corv::i32 value) {
    features_.Add(value);
    return true;
  }

private:
  CFeatureArray features_;
  Corv::i32 decision_ = NoDecision;
};

class CDiffFeatures : public CDiffDecision {
public:
  static constexpr Corv::i32 UndefinedFeature = -2147483647 - 1;

  // Takes the structural hypotheses of both alternatives; with pattern data
  // completes their raster, vector, contour, segmented and combined estimates
  // (first, then second, family by family; the combine set must exist,
  // internal error "RecTools\AdditionalPatternsContainer" line 120); without
  // a delegate appends the eighteen default diff features x 1024.
  CDiffFeatures(CRecVariant& first, CRecVariant& second, CImagesAndFeaturesHolder& holder,
                const CAdditionalPatternsContainer& container, IDiffFeaturesDelegate* delegate, bool hasPatternData);
  CDiffFeatures(const CDiffFeatures&) = delete;
  CDiffFeatures& operator=(const CDiffFeatures&) = delete;

  CRecVariant* FirstRecVariant() const { return first_; }
  CRecVariant* SecondRecVariant() const { return second_; }
  // Null for an alternative without a structural result.
  const CHypothesis* GetFirstStructuralHypothesis() const { return firstHypothesis_; }
  const CHypothesis* GetSecondStructuralHypothesis() const { return secondHypothesis_; }
  CImagesAndFeaturesHolder& GetHolder() const { return *holder_; }
  const CAdditionalPatternsContainer& GetContainer() const { return *container_; }
  IDiffFeaturesDelegate* GetDelegate() const { return delegate_; }
  bool HasPatternData() const { return hasPatternData_; }

  // Feature operations: each appends one value and returns true.
  bool AddFeature(CFixedNumber value) { return Append(value.Raw()); }
  // value x 256.
  bool AddFixedNumberFeature(CFixedNumber value);
  // (angle x 256) / 90, toward zero, of the angle in fixed point (degrees
  // << 10): 90 degrees gives 256.0.
  bool AddAngleFeature(CFixedNumber angle);
  // FixedLog2 of trunc(x x 1024).
  bool AddLogFeature(double x);
  bool AddUndefinedFeature() { return Append(UndefinedFeature); }

  // Pair operations; a delegate answers each in place of the object.
  // 0 without pattern data or unless both carry the estimate; else minus the
  // pair record's term of (first's estimate, second's). The first code must
  // be the smaller (internal error "RecTools\CombinePatterns" line 133).
  Corv::i32 DiffRasterWeights();
  Corv::i32 DiffVectorWeights();
  // The same with the contour term, in whole units (shifted left by 10).
  CFixedNumber DiffContourWeights();
  // log2 of the first structural quality less that of the second (quality
  // 0.0 without a structural result); needs no pattern data.
  CFixedNumber DiffStructWeights();
  // Without pattern data internal error line 94 (vector: 109); else the
  // family's diff level with both estimates ensured, 0 for no diff pattern.
  Corv::i32 RasterRecognizerDiffLevel();
  Corv::i32 VectorRecognizerDiffLevel();
  // False without pattern data; else whether the family has a diff pattern.
  bool CanCalculateRasterRecognizerDiffLevel();
  bool CanCalculateVectorRecognizerDiffLevel();

private:
  const CCombineDiffPattern& PairRecord() const;
  Corv::i32 PairTermValue(Corv::u16 flag, Corv::u16 CRecVariant::*estimate, CCombineEstimateTerm CCombineDiffPattern::*term) const;

  const CHypothesis* firstHypothesis_ = nullptr;
  const CHypothesis* secondHypothesis_ = nullptr;
  CRecVariant* first_;
  CRecVariant* second_;
  CImagesAndFeaturesHolder* holder_;
  const CAdditionalPatternsContainer* container_;
  IDiffFeaturesDelegate* delegate_;
  bool hasPatternData_;
};
