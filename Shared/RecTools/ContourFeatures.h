// The 74 contour features of a character, each 0..30: margins and crossings of
// three bands of columns and three bands of rows, and per overlapping quadrant
// its black area, boundary share and steps, centre of mass and eight contour
// direction sums. The features own the character's generated nearest-search
// routine of the contour classifier and give it back when they are recomputed
// or destroyed.
#pragma once

#include "Shared/RecTools/ContourImage.h"
#include "Shared/RecTools/METRIMAG.h"

class CContourFeatures {
public:
  static constexpr int Count = 74;
  static constexpr int MaxValue = 30;

  CContourFeatures() = default;
  ~CContourFeatures();
  CContourFeatures(const CContourFeatures&) = delete;
  CContourFeatures& operator=(const CContourFeatures&) = delete;

  // Computes every feature from the image with metrics (its rectangle, its
  // letter height and its run-length image, whose row 0 is the rectangle's
  // top) and the contour image of that image, in the rectangle's frame; sets
  // the computed flag and gives back the routine. A step code outside 0..3 is
  // an internal error ("RecTools\ContourFeatures" line 603); an error leaves
  // the flag as it was and the features unchanged.
  void Calculate(const CImageWithMetrics& image, const CContourImage& contours);

  bool IsComputed() const { return computed_; }
  const Corv::u8* Values() const { return values_; }
  Corv::u8 operator[](int k) const { return values_[k]; }

  // The routine made by the contour classifier for these values, or null.
  const Corv::u8* GetRoutine() const { return routine_; }
  // Takes ownership of a chunk from AllocJitCode (the old one is given back).
  void SetRoutine(const Corv::u8* routine);

  // Sets the values directly (tests and the benchmark); each at most 30.
  void SetValues(const Corv::u8 (&values)[Count]);

private:
  Corv::u8 values_[Count] = {};
  bool computed_ = false;
  const Corv::u8* routine_ = nullptr;
};
