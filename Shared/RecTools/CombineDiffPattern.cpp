/*
 * Turns two alternatives and their character's image into sixteen integers. The order is fixed:
 * raster, vector, contour and segmented confidences, each for a and then b, followed by the eight
 * shape features. CompareVariants multiplies them by stored weights position by position, so
 * reordering them changes each score.
 */
#include "Shared/RecTools/CombineDiffPattern.h"

#include "Shared/RecTools/ConfidenceTables.h"
#include "Shared/RecTools/ImagesAndFeaturesHolder.h"
#include "Toolvane/FixedLog.h"

#include "corvel/Exception.h"

namespace {

using Corv::i32;

// Truncates and is not capped: 40 against 20 gives 510.
i32 Ratio(i32 value, i32 divisor) { return divisor > 0 ? value * 255 / divisor : 0; }

} // namespace

i32 PairEstimateConfidence(const CRecVariant& v, Corv::u16 flag, Corv::u16 estimate) {
  // A missing estimate counts as 255, the same as the largest one allowed.
  return QualityToConfidence255[v.Has(flag) ? std::min<i32>(estimate, 255) : 255];
}

TPairShapeFeatures CalculatePairShapeFeatures(CImagesAndFeaturesHolder& holder, i32 rasterLevel, i32 vectorLevel) {
  const CImageWithMetrics& image = holder.GetMetrImage();
  const Corv::CRect& rect = image.GetRect();
  const i32 w = rect.right - rect.left;
  const i32 h = rect.bottom - rect.top;
  const i32 lineHeight = image.GetLetterHeight();
  // Adding 32 rounds to the nearest 1/16 pixel: 3072 becomes 48.
  const i32 t = ((holder.GetStrokeWidthFromLine() + 32) * 16) >> 10;
  TPairShapeFeatures f{};
  f[0] = static_cast<i32>(static_cast<Corv::i64>(rasterLevel) * 255 / 2560);
  f[1] = static_cast<i32>(static_cast<Corv::i64>(vectorLevel) * 255 / 16384);
  // Doubling the height over the width adds 85, and swapping the two changes the sign. An empty
  // side gives 0.
  f[2] = w > 0 && h > 0 ? (85 * (FixedLog2(h * 1024) - FixedLog2(w * 1024)) + 512) >> 10 : 0;
  f[3] = Ratio(w, t);
  f[4] = Ratio(h, t);
  f[5] = Ratio(w, lineHeight);
  f[6] = Ratio(h, lineHeight);
  f[7] = Ratio(image.ImageHeight() - image.GetBaseLine(), lineHeight);
  return f;
}

TCombineDiffFeatures CalculateCombineDiffFeatures(CImagesAndFeaturesHolder& holder, const CRecVariant& a,
                                                  const CRecVariant& b, i32 rasterLevel, i32 vectorLevel) {
  // Equal codes fail too, since a pair needs two different characters.
  if (a.Code >= b.Code) CORV_INTERNAL_ERROR("RecTools\\CombineDiffPattern", 56);
  TCombineDiffFeatures f{};
  std::size_t k = 0;
  for (const CRecVariant* v : {&a, &b}) f[k++] = PairEstimateConfidence(*v, CRecVariant::RVF_Raster, v->RasterEstimate);
  for (const CRecVariant* v : {&a, &b}) f[k++] = PairEstimateConfidence(*v, CRecVariant::RVF_Vector, v->VectorEstimate);
  for (const CRecVariant* v : {&a, &b})
    f[k++] = PairEstimateConfidence(*v, CRecVariant::RVF_Contour, v->ContourEstimate);
  for (const CRecVariant* v : {&a, &b})
    f[k++] = PairEstimateConfidence(*v, CRecVariant::RVF_Segmented, v->SegmentedEstimate);
  for (i32 x : CalculatePairShapeFeatures(holder, rasterLevel, vectorLevel)) f[k++] = x;
  return f;
}
