/*
 * Fills the holder's own buffer with check-mark features, through a calculator that lives for one
 * call.
 */
#include "Shared/RecTools/VectorFeaturesCheckmark.h"

#include "Shared/RecTools/VectorFeaturesCalculator.h"

void CVectorFeaturesCheckmarkHolder::CalculateFeatures(const CVectorImage& image) {
  if (!Buffer()) CORV_INTERNAL_ERROR("Shared/RecTools/VectorFeaturesCheckmark", 22);
  CVectorFeaturesCalculator(image, nullptr, Buffer()).Calculate();
}
