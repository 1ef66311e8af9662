// The underline reading of a window: each word image is read again with its
// underline strokes removed. Changed tells whether any underline was
// removed; clean whether every removed underline passed the cleanliness test.
#pragma once

#include "Scriptor/FragmRec/ComplexHypothesis.h"

class CUnderlineHypothesis : public CComplexHypothesis {
public:
  using CComplexHypothesis::CComplexHypothesis;

  // A new line from the word image without its underline, or null when the
  // remover found nothing to remove.
  Corv::CPtr<CLine> MakeAlternativeLine(const CFragmentDescription& description) override;

  bool Changed() const { return changed_; }
  bool Clean() const { return clean_; }

private:
  bool changed_ = false;
  bool clean_ = true;
};

// The description of a word's alternative line: rows and origin moved to the
// word image at (x, y); the made bit cleared and bit 2 set to bit 0 of the
// word record's flag byte.
CLineDescription AlternativeLineDescription(const CLineDescription& line, Corv::i32 x, Corv::i32 y,
                                            Corv::u8 wordFlags);
