// Doubles for the pairwise diff features and the erasure features: a
// delegate that answers every pair operation with a value of its own and
// records the call, a structural-hypothesis accessor with fixed answers per
// grapheme, and image-tools measures over a real character holder.
#pragma once

#include "Shared/RecTools/DiffFeaturesDelegate.h"
#include "Shared/RecTools/ImageToolsMeasures.h"
#include "Shared/RecTools/StructuralHypothesisAccessor.h"

#include <map>
#include <string>
#include <vector>

namespace Support {

// Each operation returns its own number (DiffRasterWeights 101, ...,
// CanCalculateVectorRecognizerDiffLevel true) and appends its name to Calls.
class CRecordingDiffFeaturesDelegate : public IDiffFeaturesDelegate {
public:
  Corv::i32 DiffRasterWeights() override { return Record("DiffRasterWeights", 101); }
  Corv::i32 DiffVectorWeights() override { return Record("DiffVectorWeights", 102); }
  CFixedNumber DiffContourWeights() override { return Record("DiffContourWeights", 103); }
  CFixedNumber DiffStructWeights() override { return Record("DiffStructWeights", 104); }
  Corv::i32 RasterRecognizerDiffLevel() override { return Record("RasterRecognizerDiffLevel", 105); }
  Corv::i32 VectorRecognizerDiffLevel() override { return Record("VectorRecognizerDiffLevel", 106); }
  bool CanCalculateRasterRecognizerDiffLevel() override {
    return Record("CanCalculateRasterRecognizerDiffLevel", 0) != 0;
  }
  bool CanCalculateVectorRecognizerDiffLevel() override {
    return Record("CanCalculateVectorRecognizerDiffLevel", 1) != 0;
  }

  std::vector<std::string> Calls;

private:
  Corv::i32 Record(const char* name, Corv::i32 value) {
    Calls.emplace_back(name);
    return value;
  }
};

// Answers by the alternative's code; installs itself while it lives.
class CFixedStructuralHypotheses : public IStructuralHypothesisAccessor {
public:
  CFixedStructuralHypotheses() { InstallStructuralHypothesisAccessor(this); }
  ~CFixedStructuralHypotheses() override { InstallStructuralHypothesisAccessor(nullptr); }
  CStructuralHypothesis GetHypothesis(const CRecVariant& v) const override;

  // A distinct opaque hypothesis per number: the features only hand it on.
  static const CHypothesis* Token(int k);

  std::map<Corv::i16, CStructuralHypothesis> Answers;
};

// The fullness and the biggest contour measured on the holder's contour
// image; the two stroke-analysis lengths are set by the test, and the last
// hypothesis and tolerance asked for are kept.
class CHolderImageMeasures : public IImageToolsMeasures {
public:
  explicit CHolderImageMeasures(CImagesAndFeaturesHolder& holder) : holder_(holder) {}

  CImagesAndFeaturesHolder& GetImagesHolder() const override { return holder_; }
  CFixedNumber ImageFullness() override;
  // The largest top-level contour (by width² + height² of its box) whose box
  // lies inside the contour image's box; none when two share the size.
  CBiggestContour GetBiggestContourInRasterFrame() override;
  Corv::i32 RemainingBlackTotalLength(const CHypothesis& hypothesis, TDistance d1, TDistance d2,
                                      TDistance d3) override;
  Corv::i32 LockedLength(const CHypothesis& hypothesis) override;

  // Report a found contour without contour data.
  bool ContourWithoutData = false;
  Corv::i32 RemainingBlack = 0;
  Corv::i32 Locked = 0;
  const CHypothesis* AskedHypothesis = nullptr;
  TDistance AskedTolerance = 0;

private:
  CImagesAndFeaturesHolder& holder_;
};

} // namespace Support
