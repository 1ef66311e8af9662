// Measures the baseline of a line again from its ink: the row profile of a
// stretch of a few letters (or of the whole image) is filtered, and the
// baseline goes below the lowest row that still holds many runs, refined to
// the row where the black count drops most sharply.
#pragma once

#include "Image/Libraries/Rle/RLERowOperations.h"
#include "Shared/RecTools/GapFinder.h"

#include <vector>

class CBaselineAdjuster {
public:
  // image and gaps are not owned; gaps may be null for Calculate.
  CBaselineAdjuster(const CRLEImage* image, const CGapFinder* gaps, Corv::i32 xHeight, Corv::i32 baselineRow,
                    Corv::i32 maxLeft = 0x7FFFFFFF);

  // The baseline of a stretch of letters; when none is usable, the whole
  // image (fallback allowed and no column limit within the image) or the
  // given baseline. The result is always written.
  void Adjust(bool fallbackAllowed, Corv::i32& result);
  // The whole-image measure, refined when the image is at least 6 x-heights wide.
  Corv::i32 Calculate();

  // Steps of the profile filter of the given depth over n rows, in order.
  static std::vector<Corv::i32> FilterSteps(Corv::i32 depth, Corv::i32 rows);
  // 1 below x-height 48, else the smallest power of two above xHeight / 48.
  static Corv::i32 FilterDepth(Corv::i32 xHeight);

  // Profile operations, public for their tests: the profile is the
  // adjuster's current one.
  void SetProfile(const CRLERowProfile* rows, Corv::i32 count);
  void Smooth(Corv::i32 depth);
  Corv::i32 FindBaseRow() const;
  Corv::i32 Refine(Corv::i32 r, Corv::i32 b) const;

private:
  bool FindStretch(CRLEImage& strip, Corv::i32& top);
  bool Measure(Corv::i32& result);
  Corv::i32 MeasureWhole(bool refine);
  void BuildProfile(const CRLEImage& image);
  Corv::i32 MaxRuns() const;

  const CRLEImage* image_;
  const CGapFinder* gaps_;
  Corv::i32 xHeight_;
  Corv::i32 baselineRow_;
  Corv::i32 maxLeft_;
  Corv::i32 nextGap_ = 0;
  Corv::CFastArray<CRLERowProfile, 200> profile_;
};
