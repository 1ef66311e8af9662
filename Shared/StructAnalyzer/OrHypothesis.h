// A hypothesis of an alternative (Or) element: the hypothesis of the one
// alternative that matched, worth the alternative's quality times the
// alternative's relation quality. The alternative is not owned (it lives with
// its own instance).
#pragma once

#include "Shared/StructAnalyzer/Hypothesis.h"

class COrHypothesis : public CHypothesis {
public:
  // A defined hypothesis at the alternative's quality; alternative must exist.
  COrHypothesis(CElementInstance* instance, CHypothesis* alternative);
  // The null alternative hypothesis (BEST_QUALITY, no alternative).
  explicit COrHypothesis(CElementInstance* instance);
  // Tells the alternative its parent is released.
  ~COrHypothesis() override;
  // The alternative's extension; a missing alternative is an internal error.
  CHypothesisExtension* GetExtension() const override;
  // Multiplies in the relation quality of the alternative, asked from the
  // calculator of the alternative's own element. Only for a defined hypothesis.
  virtual void CalculateAlternativeQuality();

  // The alternative; unset is an internal error.
  CHypothesis* GetAlternative() const;
  bool HasAlternative() const { return alternative_ != nullptr; }
  // The position of the alternative's element among the Or class' sub-elements.
  int GetAlternativeIndex() const;
  // -1.0 until CalculateAlternativeQuality ran.
  CQuality GetAlternativeRelationQuality() const { return alternativeRelationQuality_; }

private:
  CHypothesis* alternative_ = nullptr;
  CQuality alternativeRelationQuality_{-1.0};
};
