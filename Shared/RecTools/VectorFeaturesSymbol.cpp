/*
 * Fills the holder's own buffer with symbol features, using a temporary calculator in symbol mode.
 */
#include "Shared/RecTools/VectorFeaturesSymbol.h"

#include "Shared/RecTools/VectorFeaturesCalculator.h"

void CVectorFeaturesSymbolHolder::CalculateFeatures(const CVectorImage& image) {
  if (!Buffer()) CORV_INTERNAL_ERROR("Shared/RecTools/VectorFeaturesSymbol", 30);
  CVectorFeaturesCalculator(image, Buffer(), nullptr).Calculate();
}
