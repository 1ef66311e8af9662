// The line object of a free hand-printed text line: a vector line whose gap
// analysis decides the word spaces from a remembered comb pitch, from the
// histogram of its gap widths, or from the line's own statistics.
#pragma once

#include "Scriptor/Scriptor/VectorLine.h"

class CHandprintedLine : public CVectorLine {
public:
  using CVectorLine::CVectorLine;

  // Sets the space limits by the first estimate that succeeds, classifies
  // the gaps against them and measures the mean space width. Always true.
  bool AnalyzeGaps() override;

private:
  bool LimitsFromRememberedPitch();
  bool LimitsFromHistogram();
  void LimitsFromLineStatistics();
};
