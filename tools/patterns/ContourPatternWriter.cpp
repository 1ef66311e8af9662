/*
 * Writes contour patterns as bytes, with the curves placed according to the record format. Curves
 * given with records are merged into a copy of the weight table, which is written at the end
 * unless the format is 3.
 */
#include "tools/patterns/ContourPatternWriter.h"

#include "tools/patterns/WriterHelpers.h"

namespace PatternTools {

std::vector<Corv::u8> WriteContourPatternFile(const CContourPatternFile& file) {
  std::vector<Corv::u8> out;
  Put(out, CONTOUR_PATTERNS_MAGIC);
  Put(out, CONTOUR_PATTERNS_VERSION);
  Put(out, file.Format);
  Put(out, CONTOUR_HEADER_FIELD_3);
  Put(out, static_cast<Corv::u32>(CContourFeatures::Count));
  out.resize(CONTOUR_HEADER_SIZE);
  Put(out, static_cast<Corv::i32>(file.Patterns.size()));
  CWeightNormalizationTable weights(CONTOUR_CURVE_LENGTH);
  // The input is const, so the records' curves are added to a copy.
  file.Weights.CopyTo(weights);
  for (const CContourPatternRecord& p : file.Patterns) {
    Put(out, static_cast<Corv::u16>(p.Id.Code));
    Put(out, p.Id.Variant);
    out.insert(out.end(), p.Codes.begin(), p.Codes.end());
    std::array<Corv::u8, CONTOUR_CURVE_LENGTH> curve{};
    if (p.Curve) {
      curve = *p.Curve;
      CWeightNormalizationCurve keyed(CONTOUR_CURVE_LENGTH);
      for (int i = 0; i < CONTOUR_CURVE_LENGTH; ++i) keyed.SetValue(i, curve[i]);
      weights.Add(p.Id, keyed);
    } else {
      // A linear curve rising from 0: with 500 entries, entry 250 is 127 and the last is 254. It
      // reaches the file in format 3 alone.
      for (int i = 0; i < CONTOUR_CURVE_LENGTH; ++i) curve[i] = static_cast<Corv::u8>(i * 255 / CONTOUR_CURVE_LENGTH);
    }
    if (file.Format == 3) out.insert(out.end(), curve.begin(), curve.end());
  }
  if (file.Format != 3) PutWeightTable(out, weights);
  return out;
}

} // namespace PatternTools
