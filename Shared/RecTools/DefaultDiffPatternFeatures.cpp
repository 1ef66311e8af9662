/*
 * Fills the feature array in one pass: five pairs of values, each with a's before b's, then the
 * values CalculatePairShapeFeatures returns, so a feature's index is fixed purely by the order of
 * the add calls.
 */
#include "Shared/RecTools/DefaultDiffPatternFeatures.h"

#include "Shared/RecTools/AdditionalPatternsContainer.h"
#include "Shared/RecTools/CombineDiffPattern.h"

CDefaultDiffPatternFeatures::CDefaultDiffPatternFeatures(const CRecVariant& a, const CRecVariant& b,
                                                         CImagesAndFeaturesHolder& holder,
                                                         const CAdditionalPatternsContainer& container) {
  std::size_t k = 0;
  const auto add = [&](Corv::i32 value) { features_[k++] = static_cast<Corv::i16>(value); };
  for (const CRecVariant* v : {&a, &b}) add(PairEstimateConfidence(*v, CRecVariant::RVF_Vector, v->VectorEstimate));
  for (const CRecVariant* v : {&a, &b}) add(PairEstimateConfidence(*v, CRecVariant::RVF_Raster, v->RasterEstimate));
  for (const CRecVariant* v : {&a, &b}) add(PairEstimateConfidence(*v, CRecVariant::RVF_Contour, v->ContourEstimate));
  for (const CRecVariant* v : {&a, &b})
    add(PairEstimateConfidence(*v, CRecVariant::RVF_Segmented, v->SegmentedEstimate));
  for (const CRecVariant* v : {&a, &b}) add(v->Has(CRecVariant::RVF_Struct) ? v->StructWeight : 0);
  // The two levels are not added here but handed to CalculatePairShapeFeatures, whose result must
  // fit the eight slots left after the ten values above (18 - 10).
  const Corv::i32 raster = container.GetRasterDiffLevel(holder, a, b);
  const Corv::i32 vector = container.GetVectorDiffLevel(holder, a, b);
  for (Corv::i32 x : CalculatePairShapeFeatures(holder, raster, vector)) add(x);
}
