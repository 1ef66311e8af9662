// A hypothesis of a sequence element: the chosen sub-hypotheses, one per
// sub-element in order (a skipped optional element by its null hypothesis),
// with a running quality: the product over the sequence of each
// sub-hypothesis' quality times its relation quality. Clones share the
// earlier sequence.
#pragma once

#include "Shared/StructAnalyzer/Hypothesis.h"
#include "Shared/StructAnalyzer/SubHypothesisList.h"

class CCompoundHypothesis : public CHypothesis {
public:
  // A defined, empty sequence at BEST_QUALITY.
  explicit CCompoundHypothesis(CElementInstance* instance);
  // Shares the sequence; no current child.
  CCompoundHypothesis(const CCompoundHypothesis& other);

  ~CCompoundHypothesis() override;
  // The base export, then (when defined) every sub-hypothesis', newest first.
  void Export() override;
  // Appends sub and multiplies its quality and its relation quality in; the
  // relation programs of sub's element run here.
  virtual void AddSubHypothesis(CHypothesis* sub);
  // A copy of the same concrete class made with the copy constructor.
  virtual CCompoundHypothesis* Clone() const = 0;
  // Sets the node's relation quality from sub's element calculator.
  virtual void CalculateSubHypothesisQuality(CSubHypothesisInfo& node);

  int GetSubHypothesisCount() const { return list_.GetCount(); }
  // Sub-hypothesis index (0 = the first element's); out of range is an internal error.
  CHypothesis* GetSubHypothesis(int index) const;
  CHypothesis* GetLastSubHypothesis() const;
  const CSubHypothesisList& GetSubHypotheses() const { return list_; }
  CHypothesis* GetCurrentChild() const { return currentChild_; }
  // Setting a set child and clearing an unset one are internal errors.
  void SetCurrentChild(CHypothesis* child);
  void ClearCurrentChild();
  // The one shared null compound hypothesis (no instance, quality -1.0).
  static CCompoundHypothesis* GetNullHypothesis();

protected:
  explicit CCompoundHypothesis(SharedNullTag tag) : CHypothesis(tag) {}

private:
  CSubHypothesisList list_;
  CHypothesis* currentChild_ = nullptr;
};
