// The structural analyzer's hypothesis behind an alternative's structural
// result, and its quality. The structural pattern set installs the one
// accessor that knows the result records; every other unit reads through it.
#pragma once

#include "Shared/Interpreter/ValueTypes.h"
#include "Shared/RecTools/RECRESLT.h"

class CHypothesis;

// Flag 64 and a structural pattern other than the cut-off value 0xFFFF.
inline bool HasStructuralResult(const CRecVariant& v) {
  return v.Has(CRecVariant::RVF_Struct) && v.StructPattern != CRecVariant::StructCutOff;
}

struct CStructuralHypothesis {
  const CHypothesis* Hypothesis = nullptr;
  CQuality Quality{WORST_QUALITY};
};

class IStructuralHypothesisAccessor {
public:
  virtual ~IStructuralHypothesisAccessor() = default;
  // The hypothesis (never null) of an alternative that has a structural result.
  virtual CStructuralHypothesis GetHypothesis(const CRecVariant& v) const = 0;
};

// Installs the accessor (null takes it out); it must outlive its use.
void InstallStructuralHypothesisAccessor(const IStructuralHypothesisAccessor* accessor);

// No hypothesis and WORST_QUALITY for an alternative without a structural
// result; else the installed accessor's answer. Reaching for a result while
// no accessor is installed, or an accessor answering without a hypothesis,
// is an internal error.
CStructuralHypothesis GetStructuralHypothesis(const CRecVariant& v);
