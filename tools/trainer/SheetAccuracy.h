// How well the trained sets read digits they never saw: trains on the first
// three bands of each digit of the sheet, reads the fourth (1,000 digits),
// and counts top-1 and top-3 for each family alone and for the combined
// estimate; a plain 1-nearest-neighbour over the deskewed 20 x 20 cells is
// measured on the same split as a reference. The letters are measured the
// same way on synthetic glyphs: trained on the shipped set's samples, read
// on samples of another seed.
#pragma once

#include "tools/trainer/StatisticalSets.h"
#include "tools/trainer/TrainingSources.h"

namespace PatternTraining {

struct CSheetAccuracy {
  // Shares 0..1 by family (CStatisticalSets order), then the combined one.
  double Top1[CStatisticalSets::FamilyCount + 1] = {};
  double Top3[CStatisticalSets::FamilyCount + 1] = {};
  double ReferenceTop1 = 0, ReferenceTop3 = 0;
  int Read = 0; // characters read
};

// Trains into folder (created; its sets are replaced). withReference: also
// the nearest-neighbour reference.
CSheetAccuracy MeasureSheetAccuracy(const std::vector<CSheetCell>& cells, const std::filesystem::path& folder,
                                    bool withReference);
// Trains the letters of the fonts alone into folder and reads four unseen
// samples of each letter of each font among every letter grapheme.
CSheetAccuracy MeasureLetterAccuracy(const std::vector<std::filesystem::path>& fonts,
                                     const std::filesystem::path& folder);

} // namespace PatternTraining
