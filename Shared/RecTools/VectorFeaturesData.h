// The vector features of one character, as every vector pattern set and the
// diff-pattern features read them: a corrected private copy of the
// character's strokes, its feature bytes (128 check-mark or 224 symbol
// features) and the list of active features. The features holder builds it
// once, with the correction flag and kind of the first set that asks.
#pragma once

#include "Shared/RecTools/VectorFeatures.h"
#include "Shared/RecTools/VectorImage.h"

#include <memory>

class CImageWithMetrics;

class CVectorFeaturesData {
public:
  static constexpr int SYMBOL_FEATURES = 0;
  static constexpr int CHECKMARK_FEATURES = 1;

  // The copy of vectorImage is corrected at the size max(line height, image
  // height), with correct switching on the corrector's final step; kind 1
  // computes check-mark features, any other kind symbol features.
  CVectorFeaturesData(const CImageWithMetrics& image, const CVectorImage& vectorImage, bool correct, int kind);
  CVectorFeaturesData(const CVectorFeaturesData&) = delete;
  CVectorFeaturesData& operator=(const CVectorFeaturesData&) = delete;

  const CVectorImage& GetCorrectedImage() const { return *correctedImage_; }
  const CVectorFeatures& GetActiveFeatures() const { return *activeFeatures_; }
  const CVectorFeaturesHolder& GetFeaturesHolder() const { return *featuresHolder_; }

private:
  Corv::CPtr<CVectorImage> correctedImage_;
  std::unique_ptr<CVectorFeatures> activeFeatures_;
  std::unique_ptr<CVectorFeaturesHolder> featuresHolder_;
};
