// The segmented contour image: collection of the segments of every contour,
// the reference point, the contour filter and the mapping to about +-120.
#include "Shared/RecTools/SegmentedContourImage.h"

#include "Shared/RecTools/VectorTables.h"

#include "corvel/Exception.h"

#include <algorithm>

using Corv::i32;
using Corv::i64;

namespace {

i32 SegmentLength(const CContourSegment& s) { return VectorLength(s.second.x - s.first.x, s.second.y - s.first.y); }

// Half away from zero: (S + D) / (2D) for S >= 1, (S - D) / (2D) otherwise.
i32 RoundedMean(i32 s, i32 d) {
  // The sums passed in add both end points of each segment, twice its middle, hence the division
  // by 2D. A segment from x = 10 to 20 of length 10 gives S = 300 and (300 + 10) / 20 = 15. The
  // 64-bit terms keep the doubling and the added D from overflowing.
  const i64 twice = 2 * static_cast<i64>(d);
  return static_cast<i32>(s >= 1 ? (s + static_cast<i64>(d)) / twice : (s - static_cast<i64>(d)) / twice);
}

// One side of one axis scaled to 120 units, then clamped to -127..128.
Corv::i16 Map(i32 c, i32 r, i32 positive, i32 negative) {
  // A point on the reference stays 0 and divides by nothing. Otherwise the extent on that side
  // comes from the same points and is not 0. With a positive extent of 40, a distance of 10 gives
  // (1200 + 20) / 40 = 30.
  i64 v = 0;
  if (c > r)
    v = (static_cast<i64>(c - r) * 120 + positive / 2) / positive;
  else if (c < r)
    v = -((static_cast<i64>(r - c) * 120 + (-negative) / 2) / (-negative));
  return static_cast<Corv::i16>(std::clamp<i64>(v, -127, 128));
}

// The normalisation's working copies.
class CSegmentedContourNormalizator {
public:
  CSegmentedContourNormalizator(const Corv::CFastArray<CContourSegment, 20>& segments,
                                const Corv::CFastArray<i32, 4>& starts, CImagePoint reference)
      : segments_(segments), starts_(starts), reference_(reference) {}

  // The output arrays may be the ones the object was built from, since it works on its own copies.
  void Normalize(Corv::CFastArray<CContourSegment, 20>& segments, Corv::CFastArray<i32, 4>& starts) {
    // Filtering comes before the extents are measured, so a dropped speck does not affect the
    // scale. The reference point was computed earlier and still includes the dropped contours.
    FilterContours();
    if (starts_.GetSize() < 2) CORV_INTERNAL_ERROR("RecTools\\SegmentedContourNormalizator", 54);
    // Each side of each axis has its own extent and so its own scale; starting at 0 keeps px and
    // py from being negative and nx and ny from being positive.
    i32 px = 0, nx = 0, py = 0, ny = 0;
    for (const CContourSegment& s : segments_)
      for (const CImagePoint& p : {s.first, s.second}) {
        px = std::max(px, p.x - reference_.x);
        nx = std::min(nx, p.x - reference_.x);
        py = std::max(py, p.y - reference_.y);
        ny = std::min(ny, p.y - reference_.y);
      }
    segments.SetSize(0);
    starts.SetSize(0);
    starts.Add(0);
    for (i32 k = 0; k + 1 < starts_.GetSize(); ++k) {
      const i32 before = segments.GetSize();
      for (i32 i = starts_[k]; i < starts_[k + 1]; ++i) {
        const CContourSegment& s = segments_[i];
        CContourSegment m;
        m.first = CImagePoint(Map(s.first.x, reference_.x, px, nx), Map(s.first.y, reference_.y, py, ny));
        m.second = CImagePoint(Map(s.second.x, reference_.x, px, nx), Map(s.second.y, reference_.y, py, ny));
        // Rounding can shrink a short segment to a point, which has no direction left.
        if (m.first == m.second) continue;
        segments.Add(m);
      }
      // A contour that lost all its segments gets no entry, so later contours move down in number.
      if (segments.GetSize() > before) starts.Add(segments.GetSize());
    }
  }

private:
  // Keeps the contours at least 5 % as long as the longest.
  void FilterContours() {
    Corv::CFastArray<i32, 4> lengths;
    i32 longest = 0;
    for (i32 k = 0; k + 1 < starts_.GetSize(); ++k) {
      i32 len = 0;
      for (i32 i = starts_[k]; i < starts_[k + 1]; ++i) len += SegmentLength(segments_[i]);
      lengths.Add(len);
      longest = std::max(longest, len);
    }
    // The division truncates: a longest contour of 199 gives 9, and below 20 the threshold is 0
    // and nothing is dropped. The longest contour itself always passes.
    const i32 threshold = static_cast<i32>(static_cast<i64>(longest) * 5 / 100);
    Corv::CFastArray<CContourSegment, 20> kept;
    Corv::CFastArray<i32, 4> starts;
    starts.Add(0);
    for (i32 k = 0; k + 1 < starts_.GetSize(); ++k) {
      if (lengths[k] < threshold) continue;
      for (i32 i = starts_[k]; i < starts_[k + 1]; ++i) kept.Add(segments_[i]);
      starts.Add(kept.GetSize());
    }
    segments_ = kept;
    starts_ = starts;
  }

  Corv::CFastArray<CContourSegment, 20> segments_;
  Corv::CFastArray<i32, 4> starts_;
  CImagePoint reference_;
};

} // namespace

CSegmentedContourImage::CSegmentedContourImage(const CContourImage& contours) {
  starts_.Add(0);
  ForEachContour(contours.OuterContours(), [&](const CContour* c) {
    CContourSegmentator segmentator(c);
    segmentator.Segment();
    for (const CContourSegment& s : segmentator.Segments()) segments_.Add(s);
    starts_.Add(segments_.GetSize());
  });
  // 32-bit sums, wrapping as the stored format computes them.
  Corv::u32 l = 0, sx = 0, sy = 0;
  for (const CContourSegment& s : segments_) {
    const Corv::u32 len = static_cast<Corv::u32>(SegmentLength(s));
    l += len;
    sx += static_cast<Corv::u32>(s.first.x + s.second.x) * len;
    sy += static_cast<Corv::u32>(s.first.y + s.second.y) * len;
  }
  // At least 1, so that an image without segments does not divide by zero.
  const i32 d = std::max(static_cast<i32>(l), 1);
  const CImagePoint reference(RoundedMean(static_cast<i32>(sx), d), RoundedMean(static_cast<i32>(sy), d));
  CSegmentedContourNormalizator normalizator(segments_, starts_, reference);
  normalizator.Normalize(segments_, starts_);
}
