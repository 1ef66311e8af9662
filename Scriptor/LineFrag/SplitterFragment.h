// What a vertex of the character-level graph reads from the line fragment
// that owns it: the line, the fragment's bounds and limits, the values it
// carries from the reading before it, and the field's alphabet.
#pragma once

#include "Shared/RecTools/GridSet.h"

#include "corvel/Types.h"

class CGraphBound;
class CLine;

class CSplitterFragment {
public:
  virtual ~CSplitterFragment() = default;

  virtual const CLine& GetLine() const = 0;
  // The cut where the fragment ends; a vertex there is final.
  virtual const CGraphBound& GetEndCut() const = 0;
  // The bound the fragment's description carries on its right.
  virtual const CGraphBound& GetRightBound() const = 0;
  // A piece may be at most numerator / denominator times as wide as high.
  virtual Corv::i32 GetWidthRatioNumerator() const = 0;
  virtual Corv::i32 GetWidthRatioDenominator() const = 0;
  // Once exceeded, no more arcs, merges or compositions are made.
  virtual bool IsMemoryLimitExceeded() const = 0;
  // Counts the arcs a vertex generated.
  virtual void AddGeneratedArcs(Corv::i32 count) = 0;
  // The end of the last confidently read character before the fragment (line
  // x, negative when none).
  virtual Corv::i32 GetLastConfidentEnd() const = 0;
  // The running text state's sum and count of confidences.
  virtual Corv::i32 GetConfidenceSum() const = 0;
  virtual Corv::i32 GetConfidenceCount() const = 0;
  // The graphemes the field's alphabet allows.
  virtual const CGridSet& AllowedGraphemes() const = 0;
  // The alphabet's accent marks and the graphemes that may carry them.
  virtual const CGridSet& AccentMarkGraphemes() const = 0;
  virtual const CGridSet& AccentBaseGraphemes() const = 0;
  // The line description's merge value (1 or 2: the whole line is one word).
  virtual Corv::i32 GetMergeValue() const = 0;
  // The field context's option bits.
  virtual Corv::u32 GetContextOptions() const = 0;
};
