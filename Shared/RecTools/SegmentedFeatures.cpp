/*
 * Turns the normalised outline into feature bits by sampling points along each segment and marking
 * the sectors and bins near each point.
 */
#include "Shared/RecTools/SegmentedFeatures.h"

#include <cstdlib>

using Corv::i32;

void MarkSegmentedFeatures(CSegmentedFeatureSet& set, CImagePoint p, i32 a) {
  for (int s = 0; s < 6; ++s) {
    i32 v = 60 * s - 60 - a;
    while (v > 180) v -= 360;
    while (v <= -180) v += 360;
    if (std::abs(v) > 47) continue;
    for (int k = 0; k < 8; ++k) {
      // Column centres run from -112 to 112, so x = 0 lies 16 from columns 3 and 4 and marks both.
      if (std::abs(32 * k - 112 - p.x) > 24) continue;
      for (int j = 0; j < 8; ++j)
        if (std::abs(32 * j - 112 - p.y) <= 24) set.Set((s * 8 + k) * 8 + j);
    }
  }
}

void CalculateSegmentedFeatures(const CSegmentedContourImage& image, CSegmentedFeatureSet& set) {
  set = {};
  for (i32 i = 0; i < image.GetSegmentCount(); ++i)
    ForEachSegmentedSample(image.GetSegment(i), [&](CImagePoint p, i32 a) { MarkSegmentedFeatures(set, p, a); });
}
