/*
 * Turns each prototype's share of black per cell into small integer weights and an offset, so that
 * summing the weights under a character's ink gives a scaled log-likelihood. Every training
 * character is then scored against the prototypes of its own grapheme, and the spread of the best
 * values fixes one multiplier and one shift for the whole set. The models must therefore all exist
 * before the first record is written. Metric ranges are collected separately, per grapheme.
 */
#include "tools/trainer/RasterTrainer.h"

#include <algorithm>
#include <cmath>

namespace PatternTraining {

namespace {

constexpr double kLowestShare = 0.03;
constexpr int kMostCellWeight = 15; // 16 cells of a row stay below 256
// Own-grapheme scores: the median at this score, the 5th percentile at the other.
constexpr double kMedianScore = 60, kLowScore = 300;

// Nearest-rank percentile on a sorted copy: for 9 values, p = 0.5 picks index 4. The values must
// not be empty, since size() - 1 would wrap around.
double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const std::size_t i = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[i];
}

struct CCellModel {
  std::vector<int> Weights;
  double LogConstant = 0; // the sum of log(1 - p) over the cells
};

CCellModel ModelOf(const CPrototype& prototype, double scale, double shift) {
  const std::vector<double> share = Mean(prototype.Members, &CTrainingCharacter::Raster);
  CCellModel model;
  for (double s : share) {
    const double p = std::clamp(Smoothed(s, prototype.Members.size()), kLowestShare, 1 - kLowestShare);
    model.Weights.push_back(static_cast<int>(std::lround(scale * (std::log(p / (1 - p)) + shift))));
    model.LogConstant += std::log(1 - p);
  }
  return model;
}

// Offset + 2 x (the table's sum over the black cells) before the set's shift.
double RawValue(const CCellModel& model, double scale, const CTrainingCharacter& c) {
  double sum = 0;
  for (std::size_t i = 0; i < model.Weights.size(); ++i)
    if (c.Raster()[i] != 0) sum += model.Weights[i];
  return 2 * scale * model.LogConstant + 2 * sum;
}

CRasterRangeRecord RangesOf(const CGraphemeSamples& g) {
  CRasterRangeRecord record;
  for (int m = 0; m < RASTER_METRIC_COUNT; ++m) {
    std::vector<double> values;
    for (const CTrainingCharacter* c : g.Samples)
      if (c->Metrics().Defined[m]) values.push_back(c->Metrics().Values[m]);
    // With fewer than 8 defined values the metric keeps the record's default range.
    if (values.size() < 8) continue;
    const double low = Percentile(values, 0.01), high = Percentile(values, 0.99);
    // Percentiles 20 and 50 give a margin of 9.5, hence the range 10..60 after rounding outwards.
    const double margin = 0.15 * (high - low) + 5;
    record.Ranges[m].Low = static_cast<Corv::i32>(std::floor(low - margin));
    record.Ranges[m].High = static_cast<Corv::i32>(std::ceil(high + margin));
  }
  return record;
}

} // namespace

PatternTools::CRasterPatternFile TrainRasterPatterns(const CTrainingGroups& groups,
                                                     const std::vector<CPrototype>& prototypes) {
  PatternTools::CRasterPatternFile file;
  file.Geometry = TRAINED_RASTER_GEOMETRY;
  file.Paged = true;
  const double shift = std::log((1 - kLowestShare) / kLowestShare);
  const double scale = kMostCellWeight / (2 * shift);

  std::vector<CCellModel> models;
  for (const CPrototype& p : prototypes) models.push_back(ModelOf(p, scale, shift));
  // Each sample's value against the best prototype of its own grapheme.
  std::vector<double> own;
  for (const CGraphemeSamples& g : groups.Graphemes())
    for (const CTrainingCharacter* c : g.Samples) {
      double best = -1e300;
      for (std::size_t i = 0; i < prototypes.size(); ++i)
        if (prototypes[i].Code == g.Code) best = std::max(best, RawValue(models[i], scale, *c));
      own.push_back(best);
    }
  // score = 1000 - (value + shift) x m: the median and the 5th percentile
  // land on their scores.
  double m = 1, valueShift = 0;
  if (!own.empty()) {
    const double median = Percentile(own, 0.5), low = Percentile(own, 0.05);
    // With median -200 and low -320, m is 2 and the shift 670, so the median scores 1000 - 470 x 2
    // = 60 and the low value 1000 - 350 x 2 = 300. The floor of 1 prevents a division by zero when
    // the two percentiles coincide.
    m = (kLowScore - kMedianScore) / std::max(median - low, 1.0);
    valueShift = (1000 - kMedianScore) / m - median;
  }
  // Fixed point with 20 fractional bits: m = 2 is stored as 2097152.
  const Corv::i32 multiplier = static_cast<Corv::i32>(std::lround(m * (1 << 20)));

  for (std::size_t i = 0; i < prototypes.size(); ++i) {
    PatternTools::CRasterPatternRecord record;
    record.Id = CPatternId(prototypes[i].Code, prototypes[i].Variant);
    record.Multiplier = multiplier;
    record.Offset = static_cast<Corv::i16>(
        std::clamp<long>(std::lround(2 * scale * models[i].LogConstant + valueShift), -32768, 32767));
    record.Thresholds.assign(static_cast<std::size_t>(file.Geometry.Height), -32768);
    for (int r = 0; r < file.Geometry.Height; ++r) {
      // Running sums with a leading 0: weights 3, 0, 5 give 0, 3, 3, 8. The weight of a black run
      // is then the difference of two entries.
      std::vector<Corv::u8> row(static_cast<std::size_t>(file.Geometry.Width) + 1, 0);
      int sum = 0;
      for (int x = 0; x < file.Geometry.Width; ++x) {
        sum += std::clamp(models[i].Weights[static_cast<std::size_t>(r * file.Geometry.Width + x)], 0, kMostCellWeight);
        row[static_cast<std::size_t>(x) + 1] = static_cast<Corv::u8>(sum);
      }
      record.Rows.push_back(row);
    }
    file.Patterns.push_back(record);
  }
  for (const CGraphemeSamples& g : groups.Graphemes()) {
    const CRasterRangeRecord ranges = RangesOf(g);
    if (!ranges.IsUnbounded()) file.Ranges[g.Code] = ranges;
  }
  return file;
}

} // namespace PatternTraining
