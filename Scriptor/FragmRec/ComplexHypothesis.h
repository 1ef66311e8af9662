// A reading of a window from alternative versions of its lines: for every
// description a derived kind makes an alternative line, and a text
// recogniser of its own reads those lines. The normal hypotheses it chooses
// are collected and summed, so that the whole can compete with the ordinary
// reading; when it is chosen its normal hypotheses are filed one by one.
#pragma once

#include "Scriptor/FragmRec/NormalHypothesis.h"
#include "Scriptor/FragmRec/TextRecognizer.h"

class CComplexHypothesis : public CFragmentHypothesis {
public:
  CComplexHypothesis(const CTextRecognitionParams& state, const CFragmentDescription* descriptions, Corv::i32 count,
                     Corv::u32 options);

  // Reads the alternative lines until one is missing, the inner recogniser
  // refuses a reading or the vectoriser runs out of memory; then counts what
  // was read. The last hypothesis' line not among the descriptions is the
  // internal error "FragmRec\COMPLHYP" line 95.
  void Recognize() override;
  // The alternative version of a description's line, or null to stop.
  virtual Corv::CPtr<CLine> MakeAlternativeLine(const CFragmentDescription& description) = 0;

  // The chosen readings of the alternative lines, in order; owned.
  CNormalHypothesisList& Normal() { return normal_; }
  const CNormalHypothesisList& Normal() const { return normal_; }

private:
  void ComputeConsumed();
  void Aggregate();

  CNormalHypothesisList normal_;
  CSpecialTextRecognizer inner_;
};
