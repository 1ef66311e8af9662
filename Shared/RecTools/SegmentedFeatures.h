// The 384 segmented features of a character: for each of 6 overlapping
// direction sectors and each cell of an 8 x 8 grid of overlapping position
// bins over the normalised outline, whether the outline runs through the cell
// in that direction. Feature (sector s, column k, row j) is bit (s x 8 + k) x
// 8 + j, bit b in word b / 32.
#pragma once

#include "Shared/RecTools/SegmentedContourImage.h"
#include "Shared/RecTools/VectorTables.h"

struct CSegmentedFeatureSet {
  static constexpr int Count = 384;
  Corv::u32 Words[12] = {};

  bool Has(int f) const { return ((Words[f >> 5] >> (f & 31)) & 1u) != 0; }
  void Set(int f) { Words[f >> 5] |= 1u << (f & 31); }
  bool IsEmpty() const {
    for (Corv::u32 w : Words)
      if (w != 0) return false;
    return true;
  }
};

// The sample points of one segment with its direction: the middle of a
// segment up to 20 units long, else len / 10 points 10 units apart centred on
// it (fractions of the segment in 1/1024, 16-bit coordinates).
template <class F> void ForEachSegmentedSample(const CContourSegment& segment, F&& f) {
  const Corv::i32 x0 = segment.first.x, y0 = segment.first.y;
  const Corv::i32 dx = segment.second.x - x0;
  const Corv::i32 dy = segment.second.y - y0;
  const Corv::i32 a = VectorDirection(dx, dy);
  const Corv::i32 len = VectorLength(dx, dy);
  if (len <= 20) {
    f(CImagePoint(x0 + ((dx + 1) >> 1), y0 + ((dy + 1) >> 1)), a);
    return;
  }
  const Corv::i32 n = len / 10;
  const Corv::i32 s = static_cast<Corv::i32>(static_cast<double>((len - 10 * (n - 1)) / 2) / len * 1024);
  const Corv::i32 t = static_cast<Corv::i32>(10.0 / len * 1024);
  const CImagePoint step((t * dx + 512) >> 10, (t * dy + 512) >> 10);
  CImagePoint p(x0 + ((s * dx + 512) >> 10), y0 + ((s * dy + 512) >> 10));
  for (Corv::i32 k = 0; k < n; ++k) {
    f(p, a);
    p = CImagePoint(p.x + step.x, p.y + step.y);
  }
}

// Clears the set and marks the sample points of every segment: the middle of
// a segment up to 20 units long, else len / 10 points 10 units apart centred
// on it.
void CalculateSegmentedFeatures(const CSegmentedContourImage& image, CSegmentedFeatureSet& set);
// Sets every (sector, column, row) whose sector lies within 47 degrees of
// direction a and whose bins lie within 24 units of p.
void MarkSegmentedFeatures(CSegmentedFeatureSet& set, CImagePoint p, Corv::i32 a);
