/*
 * Measures reading accuracy by training into a folder, loading the written files back and ranking
 * the true code of each test character among the candidate codes. Digits are split by sheet band
 * and letters by random seed, and both go through the same counting. The optional digit reference
 * skips the trained sets and compares deskewed cells pixel by pixel.
 */
#include "tools/trainer/SheetAccuracy.h"

#include "tools/trainer/SyntheticLetters.h"
#include "tools/trainer/TrainingCharacter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace PatternTraining {

namespace {

constexpr int kTestBand = SHEET_BANDS - 1;

std::vector<TGraphemeCode> DigitCodes() {
  std::vector<TGraphemeCode> codes;
  for (int d = 0; d < SHEET_DIGITS; ++d) {
    const char name[2] = {static_cast<char>('0' + d), 0};
    codes.push_back(GraphemeCodeByName(name));
  }
  return codes;
}

// The cell with its slant taken out by its second moments, as floats.
std::vector<float> Deskewed(const CGrayImage& cell) {
  // The width serves as the height too, so the cell must be square.
  const int n = cell.Width;
  double m = 0, mx = 0, my = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      m += cell.At(x, y);
      mx += x * cell.At(x, y);
      my += y * cell.At(x, y);
    }
  std::vector<float> out(static_cast<std::size_t>(n) * n, 0.0f);
  // A blank cell has no centre of mass; returning here avoids dividing by zero.
  if (m <= 0) return out;
  mx /= m;
  my /= m;
  double mu11 = 0, mu02 = 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      mu11 += (x - mx) * (y - my) * cell.At(x, y);
      mu02 += (y - my) * (y - my) * cell.At(x, y);
    }
  // Columns of drift per row. Ink with almost no vertical spread has no measurable slant and is
  // left as it is.
  const double skew = mu02 > 1e-2 ? mu11 / mu02 : 0;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Each row is read from a shifted position around the middle: with n = 20 and skew 0.5, row
      // 14 at x = 5 reads column 7.
      const double sx = x + skew * (y - 0.5 * n);
      const int x0 = static_cast<int>(std::floor(sx));
      // Linear interpolation between two columns: position 7.25 takes 0.75 of column 7 and 0.25 of
      // column 8. Columns outside the cell count as 0.
      const double f = sx - x0;
      const auto at = [&](int xx) { return xx >= 0 && xx < n ? static_cast<double>(cell.At(xx, y)) : 0.0; };
      out[static_cast<std::size_t>(y) * n + x] = static_cast<float>(at(x0) * (1 - f) + at(x0 + 1) * f);
    }
  return out;
}

// Top-1 and top-3 of each family and of the combined estimate over the
// samples, each ranked among the codes.
void ReadSamples(const CStatisticalSets& sets, const CTrainingSet& samples, const std::vector<TGraphemeCode>& codes,
                 CSheetAccuracy& accuracy) {
  // The extra last slot holds the combined estimate.
  int top1[CStatisticalSets::FamilyCount + 1] = {}, top3[CStatisticalSets::FamilyCount + 1] = {};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    CTrainingCharacter c(samples[i], static_cast<int>(i));
    std::vector<CStatisticalSets::CEstimates> estimates;
    // Estimated once per code, since the family ranks and the combined rank all use the same
    // values.
    for (TGraphemeCode code : codes) estimates.push_back(sets.Estimates(c.Holder(), code));
    for (int f = 0; f <= CStatisticalSets::FamilyCount; ++f) {
      const std::size_t rank = RankOf(c.Code(), codes, [&](std::size_t k) {
        return f < CStatisticalSets::FamilyCount ? estimates[k][f] : sets.Combined(codes[k], estimates[k]);
      });
      top1[f] += rank < 1;
      top3[f] += rank < 3;
    }
    ++accuracy.Read;
  }
  for (int f = 0; f <= CStatisticalSets::FamilyCount; ++f) {
    accuracy.Top1[f] = accuracy.Read ? static_cast<double>(top1[f]) / accuracy.Read : 0;
    accuracy.Top3[f] = accuracy.Read ? static_cast<double>(top3[f]) / accuracy.Read : 0;
  }
}

} // namespace

CSheetAccuracy MeasureSheetAccuracy(const std::vector<CSheetCell>& cells, const std::filesystem::path& folder,
                                    bool withReference) {
  CTrainingSet training, test;
  for (const CSheetCell& cell : cells) (cell.Band != kTestBand ? training : test).push_back(SheetCellSample(cell));
  // Training must come first: it writes the files that LoadAll reads.
  TrainStatisticalPatterns(training, folder);
  CStatisticalSets sets;
  sets.LoadAll(folder);
  CSheetAccuracy accuracy;
  ReadSamples(sets, test, DigitCodes(), accuracy);
  if (!withReference) return accuracy;

  std::vector<std::vector<float>> known, unknown;
  std::vector<int> knownDigit, unknownDigit;
  for (const CSheetCell& cell : cells) {
    (cell.Band == kTestBand ? unknown : known).push_back(Deskewed(cell.Gray));
    (cell.Band == kTestBand ? unknownDigit : knownDigit).push_back(cell.Digit);
  }
  int ref1 = 0, ref3 = 0;
  for (std::size_t u = 0; u < unknown.size(); ++u) {
    // The closest training cell of each digit, so that whole digits are ranked rather than single
    // neighbours.
    std::vector<double> nearest(SHEET_DIGITS, std::numeric_limits<double>::max());
    for (std::size_t k = 0; k < known.size(); ++k) {
      double d = 0;
      for (std::size_t p = 0; p < known[k].size(); ++p) d += (known[k][p] - unknown[u][p]) * (known[k][p] - unknown[u][p]);
      nearest[knownDigit[k]] = std::min(nearest[knownDigit[k]], d);
    }
    // Ties count against the true digit, as in RankOf: with its distance at 3 and two others at 2
    // and 3, the rank is 2, a top-3 hit but not a top-1 hit.
    int rank = 0;
    for (int d = 0; d < SHEET_DIGITS; ++d)
      if (d != unknownDigit[u] && nearest[d] <= nearest[unknownDigit[u]]) ++rank;
    ref1 += rank < 1;
    ref3 += rank < 3;
  }
  accuracy.ReferenceTop1 = unknown.empty() ? 0 : static_cast<double>(ref1) / unknown.size();
  accuracy.ReferenceTop3 = unknown.empty() ? 0 : static_cast<double>(ref3) / unknown.size();
  return accuracy;
}

CSheetAccuracy MeasureLetterAccuracy(const std::vector<std::filesystem::path>& fonts,
                                     const std::filesystem::path& folder) {
  // The training seed is the default one and the test seed is one higher, so the test glyphs get
  // other distortions of the same fonts.
  TrainStatisticalPatterns(SyntheticLetterSet(fonts, LETTER_SAMPLES, CTrainingOptions{}.Seed), folder);
  CStatisticalSets sets;
  sets.LoadAll(folder);
  CSheetAccuracy accuracy;
  ReadSamples(sets, SyntheticLetterSet(fonts, 4, CTrainingOptions{}.Seed + 1), TrainedLetterGraphemes(), accuracy);
  return accuracy;
}

} // namespace PatternTraining
