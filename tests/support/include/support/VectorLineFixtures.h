// Vector lines for tests and benchmarks: a free line whose gap analysis
// classifies the gaps with fixed limits, and the description such lines use.
#pragma once

#include "Scriptor/Scriptor/VectorLine.h"

namespace Support {

inline CLineDescription VectorLineDescription(Corv::i32 xHeight, Corv::i32 baseline, Corv::i32 spaceMode = 3) {
  CLineDescription d;
  d.XHeight = xHeight;
  d.BaselineRow = baseline;
  d.Resolution = 300;
  d.SpaceMode = spaceMode;
  d.Flags = LINE_DESCRIPTION_MADE;
  return d;
}

// Gaps wider than spaceLimit are spaces, measured gaps of threshold or more
// character gaps, gaps narrower than minimum narrow ones.
class CFixedGapsLine : public CVectorLine {
public:
  CFixedGapsLine(const CRLEImage& image, const CLineDescription& description, Corv::i32 spaceLimit,
                 Corv::u32 flags = 0, Corv::i32 minimum = 2, Corv::i32 threshold = 3)
      : CVectorLine(image, description, flags, 0, 0), spaceLimit_(spaceLimit), minimum_(minimum),
        threshold_(threshold) {}
  bool AnalyzeGaps() override {
    ClassifyGaps(spaceLimit_, minimum_, threshold_);
    return true;
  }

private:
  Corv::i32 spaceLimit_;
  Corv::i32 minimum_;
  Corv::i32 threshold_;
};

} // namespace Support
