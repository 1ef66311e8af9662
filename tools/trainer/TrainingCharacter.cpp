/*
 * Turns one labelled sample into the plain number vectors the family trainers work on. The
 * constructor checks the sample, builds the request-form image, lays a features holder over it and
 * copies each family's features out of the holder. The copies stay valid after ReleaseImages drops
 * image and holder; Holder() dereferences a null pointer from then on, so it must be used before.
 */
#include "tools/trainer/TrainingCharacter.h"

#include "Image/Libraries/Rle/RLEDenseForms.h"
#include "Scriptor/Scriptor/CharRecognizer.h"
#include "Shared/RecTools/VectorFeatures.h"

#include <string>

namespace PatternTraining {

std::unique_ptr<CImageWithMetrics> MakeCharacterImage(const CTrainingSample& sample) {
  const Corv::i32 h = sample.Image.GetHeight();
  // A baseline of 0 is taken as given and only a negative one falls back to the image height,
  // whereas a letter height of 0 already counts as absent.
  const Corv::i32 baseLine = sample.BaseLine >= 0 ? sample.BaseLine : h;
  const Corv::i32 letterHeight = sample.LetterHeight > 0 ? sample.LetterHeight : h;
  return std::make_unique<CCharacterImage>(sample.Image, baseLine, letterHeight, 0u);
}

CTrainingCharacter::CTrainingCharacter(const CTrainingSample& sample, int index) : code_(sample.Code) {
  const auto fail = [&](const char* why) {
    throw CTrainingError("sample " + std::to_string(index) + ": " + why);
  };
  if (!IsValidGrapheme(sample.Code)) fail("not a grapheme code");
  if (sample.Image.IsNull() || !sample.Image.HasBlack()) fail("the image has no black pixel");
  if (sample.Image.GetHeight() > CImageWithMetrics::MAX_ROWS) fail("the image has more than 1,200 rows");
  image_ = MakeCharacterImage(sample);
  if (image_->GetImage().IsNull()) fail("the image has no black pixel");
  // The holder gets a bare pointer to image_, so image_ must outlive it. Members are destroyed in
  // reverse order of declaration, which takes holder_ first; ReleaseImages keeps the same order.
  holder_ = std::make_unique<CImagesAndFeaturesHolder>(image_.get(), image_->GetRect());

  const CRasterCompareData& raster = holder_->GetRasterCompareData(TRAINED_RASTER_GEOMETRY);
  const int cells = TRAINED_RASTER_GEOMETRY.Height * TRAINED_RASTER_GEOMETRY.Width;
  raster_.assign(static_cast<std::size_t>(cells), 0.0);
  for (int c = 0; c < cells; ++c) raster_[c] = raster.IsCellBlack(c) ? 1.0 : 0.0;
  metrics_ = raster.GetMetrics();

  const CContourFeatures& contour = holder_->GetContourFeatures();
  contour_.assign(contour.Values(), contour.Values() + CContourFeatures::Count);

  const CSegmentedFeatureSet& segmented = holder_->GetSegmentedFeatures();
  segmented_.resize(CSegmentedFeatureSet::Count);
  for (int f = 0; f < CSegmentedFeatureSet::Count; ++f) segmented_[f] = segmented.Has(f) ? 1.0 : 0.0;

  const CVectorFeaturesHolder& vector =
      holder_->GetVectorFeaturesData(TRAINED_VECTOR_CORRECTION, CVectorFeaturesData::SYMBOL_FEATURES).GetFeaturesHolder();
  vector_.resize(static_cast<std::size_t>(vector.GetSize()));
  for (int f = 0; f < vector.GetSize(); ++f) vector_[f] = vector.GetFeatures()[f] != 0 ? 1.0 : 0.0;
}

void CTrainingCharacter::ReleaseImages() {
  holder_.reset();
  image_.reset();
}

} // namespace PatternTraining
