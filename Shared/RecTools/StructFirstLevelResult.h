// The first-level structural result of an alternative: the struct pattern
// that was run, the best hypothesis it found, the writing style and the
// baselines the image tools had after the run. An alternative's structural
// result points to one; the accessor installed here answers for the
// hypothesis of such a result.
#pragma once

#include "Shared/RecTools/StructuralHypothesisAccessor.h"

class CStructPattern;

// The value of an extent before it is copied from the image tools.
inline constexpr Corv::i32 EXTENT_NOT_COPIED = -2147483647 - 1;

struct CStructFirstLevelResult {
  const CStructPattern* Pattern = nullptr;
  const CHypothesis* Hypothesis = nullptr;
  Corv::u16 Style = 0;
  Corv::i32 RangeMinimum = EXTENT_NOT_COPIED;
  Corv::i32 UpperBaseline = EXTENT_NOT_COPIED;
  Corv::i32 RangeMaximum = EXTENT_NOT_COPIED;
  Corv::i32 LowerBaseline = EXTENT_NOT_COPIED;
};

// The result record an alternative's structural result points to (null
// without one).
const CStructFirstLevelResult* GetFirstLevelResult(const CRecVariant& v);

// Reads the hypothesis and its quality from the first-level result; an
// alternative whose result has no hypothesis is internal error
// "RecTools\StructFirstLevelResult" line 24.
class CFirstLevelResultAccessor : public IStructuralHypothesisAccessor {
public:
  CStructuralHypothesis GetHypothesis(const CRecVariant& v) const override;
};

// Install the accessor at module load and take it out at unload.
void InstallFirstLevelResultAccessor();
void UninstallFirstLevelResultAccessor();
