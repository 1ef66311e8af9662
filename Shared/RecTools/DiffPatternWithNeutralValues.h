// Diff patterns with neutral values: a linear decision over a feature
// source's values plus a bias, scaled to an integer level whose sign says
// which of two readings wins. A feature the source could not compute takes
// the pattern's neutral value; a source may fix the decision in advance.
#pragma once

#include "corvel/Types.h"

// A feature source of one decision.
class CDiffPatternFeatures {
public:
  enum : Corv::i32 { ComputeLevel = 0, FirstWins = 1, SecondWins = 2 };

  virtual ~CDiffPatternFeatures() = default;
  virtual Corv::i32 GetFeatureCount() const = 0;
  virtual double GetFeature(Corv::i32 i) const = 0;
  // ComputeLevel, FirstWins or SecondWins (both with the fixed level).
  virtual Corv::i32 GetDecisionMode() const = 0;
  virtual Corv::i32 IsDecisionForced() const { return GetDecisionMode(); }
  virtual bool IsFeatureDefined(Corv::i32 i) const = 0;
};

class CDiffPatternWithNeutralValues;

// A group of diff patterns.
class CMultipleDiffPatternWithNeutralValues {
public:
  virtual ~CMultipleDiffPatternWithNeutralValues() = default;
  virtual Corv::i32 GetCount() const = 0;
  virtual CDiffPatternWithNeutralValues& GetPattern(Corv::i32 i) const = 0;
};

// The group of one pattern, its owner (another index is internal error
// "RecTools\DiffPatternWithNeutralValues" line 65).
class CMultipleSingleDiffPatternWithNeutralValues final : public CMultipleDiffPatternWithNeutralValues {
public:
  explicit CMultipleSingleDiffPatternWithNeutralValues(CDiffPatternWithNeutralValues& owner) : owner_(owner) {}
  Corv::i32 GetCount() const override { return 1; }
  CDiffPatternWithNeutralValues& GetPattern(Corv::i32 i) const override;

private:
  CDiffPatternWithNeutralValues& owner_;
};

class CDiffPatternWithNeutralValues {
public:
  CDiffPatternWithNeutralValues() : single_(*this) {}
  CDiffPatternWithNeutralValues(const CDiffPatternWithNeutralValues&) : single_(*this) {}
  CDiffPatternWithNeutralValues& operator=(const CDiffPatternWithNeutralValues&) { return *this; }
  virtual ~CDiffPatternWithNeutralValues() = default;

  // By the source's mode: the scaled score, +fixed level or -fixed level;
  // another mode is internal error line 65.
  virtual Corv::i32 GetDiffLevel(const CDiffPatternFeatures& features) const;

  virtual Corv::i32 GetFeatureCount() const = 0;
  virtual void SetFeatureCount(Corv::i32 n) = 0;
  virtual double GetWeight(Corv::i32 i) const = 0;
  virtual void SetWeight(Corv::i32 i, double weight) = 0;
  virtual double GetNeutralValue(Corv::i32 i) const = 0;
  virtual void SetNeutralValue(Corv::i32 i, double value) = 0;
  virtual double GetBias() const = 0;
  virtual void SetBias(double bias) = 0;
  virtual double GetDivisor() const = 0;
  virtual Corv::i32 GetScale() const = 0;
  // GetScale / 4, toward zero.
  virtual Corv::i32 GetFixedLevel() const { return GetScale() / 4; }

  // Bias plus weight x value (the neutral value for an undefined feature);
  // 2147483647.0 for a source without features. A source whose count is not
  // the pattern's is an internal error.
  double CalculateScore(const CDiffPatternFeatures& features) const;
  // Scale x score / divisor, rounded away from zero.
  Corv::i32 ScoreToLevel(double score) const;

  // The pattern as a group of one.
  const CMultipleDiffPatternWithNeutralValues& AsGroup() const { return single_; }

protected:
  // Not supported: internal error line 84.
  virtual void ReportCountMismatch() const;

private:
  CMultipleSingleDiffPatternWithNeutralValues single_;
};
