/*
 * Turns one character's strokes into corrected strokes, feature bytes and a list of active
 * features, all inside the constructor. Each step reads the result of the one before, so their
 * order is fixed.
 */
#include "Shared/RecTools/VectorFeaturesData.h"

#include "Shared/RecTools/FeaturesDefectsCorrector.h"
#include "Shared/RecTools/METRIMAG.h"
#include "Shared/RecTools/VectorFeaturesCheckmark.h"
#include "Shared/RecTools/VectorFeaturesSymbol.h"

#include <algorithm>

CVectorFeaturesData::CVectorFeaturesData(const CImageWithMetrics& image, const CVectorImage& vectorImage,
                                         bool correct, int kind)
    : correctedImage_(new CVectorImage(vectorImage)) {
  // A null image counts as height 0, which leaves the letter height to decide the size.
  const Corv::i32 height = image.GetImage().IsNull() ? 0 : image.ImageHeight();
  CFeaturesDefectsCorrector corrector(*correctedImage_, std::max(image.GetLetterHeight(), height));
  corrector.Correct(correct);
  if (kind == CHECKMARK_FEATURES)
    featuresHolder_ = std::make_unique<CVectorFeaturesCheckmarkHolder>();
  else
    featuresHolder_ = std::make_unique<CVectorFeaturesSymbolHolder>();
  featuresHolder_->CalculateFeatures(*correctedImage_);
  activeFeatures_ = std::make_unique<CVectorFeatures>(featuresHolder_->GetFeatures(), featuresHolder_->GetSize());
}
