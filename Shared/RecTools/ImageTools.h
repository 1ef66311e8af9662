// The image tools of one character ("@ImageTools"): over the character's
// images holder, with the additional patterns container of the structural
// recogniser, the baselines the descriptions read and set, and the
// check-mark tools of a check-box image, and the image measures of the
// erasure check (raster frame, fullness, biggest contour). The stroke
// analysis adds the measures that need its structural result.
#pragma once

#include "Shared/RecTools/CheckmarkRecognitionTools.h"
#include "Shared/RecTools/ImageToolsMeasures.h"
#include "Shared/RecTools/VectorGeometry.h"

#include <memory>

class CAdditionalPatternsContainer;
class CContourList;

inline constexpr Corv::i16 BASELINE_UNDEFINED_LOW = -32768;
inline constexpr Corv::i16 BASELINE_UNDEFINED_HIGH = 32767;

class CImageTools : public IImageToolsMeasures {
public:
  explicit CImageTools(CImagesAndFeaturesHolder& holder) : holder_(holder) {}
  CImageTools(const CImageTools&) = delete;
  CImageTools& operator=(const CImageTools&) = delete;

  CImagesAndFeaturesHolder& GetImagesHolder() const override { return holder_; }

  // Set by the structural recogniser before descriptions run; null before.
  const CAdditionalPatternsContainer* GetAdditionalPatterns() const { return additional_; }
  void SetAdditionalPatterns(const CAdditionalPatternsContainer* additional) { additional_ = additional; }

  // Internal error "RecTools\ImageTools" line 200 while there are none.
  CCheckmarkRecognitionTools& GetCheckmarkTools() const;
  bool HasCheckmarkTools() const { return checkmark_ != nullptr; }
  void SetCheckmarkTools(std::unique_ptr<CCheckmarkRecognitionTools> tools) { checkmark_ = std::move(tools); }

  // The contour image's rectangle with left and top moved out by one pixel.
  CImageRect GetRasterFrame() const;
  // The contour image's black area over the area of its rectangle, in 1/1024.
  CFixedNumber ImageFullness() override;
  // Of the siblings whose inclusive box lies inside rect, the one with the
  // largest w² + h²; null without one or when the largest size is tied.
  static const CContour* FindBiggestContourInRect(const CContourList& siblings, const CImageRect& rect);
  const CContour* GetBiggestContour(const CImageRect& rect);
  // The biggest top-level contour inside the raster frame.
  CBiggestContour GetBiggestContourInRasterFrame() override;
  // These need a structural result of the stroke analysis; until it lands
  // each is internal error "RecTools\ImageTools" (lines 302, 303).
  Corv::i32 RemainingBlackTotalLength(const CHypothesis& hypothesis, TDistance d1, TDistance d2, TDistance d3) override;
  Corv::i32 LockedLength(const CHypothesis& hypothesis) override;

  // Range minimum, upper baseline, range maximum, lower baseline.
  Corv::i16 RangeMinimum = BASELINE_UNDEFINED_LOW;
  Corv::i16 UpperBaseline = BASELINE_UNDEFINED_LOW;
  Corv::i16 RangeMaximum = BASELINE_UNDEFINED_HIGH;
  Corv::i16 LowerBaseline = BASELINE_UNDEFINED_HIGH;

private:
  CImagesAndFeaturesHolder& holder_;
  const CAdditionalPatternsContainer* additional_ = nullptr;
  std::unique_ptr<CCheckmarkRecognitionTools> checkmark_;
};
