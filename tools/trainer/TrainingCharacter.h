// One training or validation character as the classifiers see it: the image
// with metrics made the way a single-character request makes it, its
// features holder (which vectorises it), and the features of each family
// read from that holder.
#pragma once

#include "tools/trainer/PatternTrainer.h"

#include "Shared/RecTools/ImagesAndFeaturesHolder.h"

#include <memory>
#include <vector>

namespace PatternTraining {

// The grid every trained raster set uses.
inline constexpr CRasterGeometry TRAINED_RASTER_GEOMETRY{16, 16, 6, 0};
// Vector features are symbol features with the corrector's final step on.
inline constexpr bool TRAINED_VECTOR_CORRECTION = true;

// The request form of a character image, built by single-character
// recognition's own CCharacterImage, with the sample's baseline and letter
// height (the image's height where the sample gives none).
std::unique_ptr<CImageWithMetrics> MakeCharacterImage(const CTrainingSample& sample);

class CTrainingCharacter {
public:
  // Raises CTrainingError for a null image or one without black.
  CTrainingCharacter(const CTrainingSample& sample, int index);

  TGraphemeCode Code() const { return code_; }
  CImagesAndFeaturesHolder& Holder() { return *holder_; }

  // The family features, 0 or 1 per cell or feature except the contour's.
  const std::vector<double>& Raster() const { return raster_; }   // 16 x 16, row-major
  const CRasterMetrics& Metrics() const { return metrics_; }
  const std::vector<double>& Contour() const { return contour_; } // 74 values 0..30
  const std::vector<double>& Segmented() const { return segmented_; } // 384
  const std::vector<double>& Vector() const { return vector_; }   // 224

  // Drops the images, keeping the features.
  void ReleaseImages();

private:
  TGraphemeCode code_;
  std::unique_ptr<CImageWithMetrics> image_;
  std::unique_ptr<CImagesAndFeaturesHolder> holder_;
  std::vector<double> raster_, contour_, segmented_, vector_;
  CRasterMetrics metrics_;
};

} // namespace PatternTraining
