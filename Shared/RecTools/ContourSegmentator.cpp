/*
 * Walks a contour once and lays straight segments through the corridor between its black and white
 * boundary pixels. From an anchor s it keeps two limits, a on the white side and b on the black
 * side, and narrows them step by step. When one limit crosses the other, a segment ends at the
 * limit that blocks the way, which becomes the new anchor. The merge pass then tidies the list
 * that the first pass left in segments_.
 */
#include "Shared/RecTools/ContourSegmentator.h"

using Corv::i32;
using Corv::i64;

namespace {

constexpr const char* kUnit = "Shared/RecTools/ContourSegmentator";

// Pixels beside a step of code c starting at corner (x, y).
CImagePoint BlackBeside(i32 x, i32 y, int c) {
  return {x + ContourSteps::BLACK_DX[c], y + ContourSteps::BLACK_DY[c]};
}
CImagePoint WhiteBeside(i32 x, i32 y, int c) {
  static constexpr int kDx[4] = {0, 0, -1, -1};
  static constexpr int kDy[4] = {-1, 0, 0, -1};
  return {x + kDx[c], y + kDy[c]};
}

// Cross product of u - s and v - s.
i64 Cross(CImagePoint s, CImagePoint u, CImagePoint v) {
  // With y growing downwards, a positive result means v lies clockwise of u as seen from s: u - s
  // = (1, 0) and v - s = (0, 1) give 1.
  return static_cast<i64>(u.x - s.x) * (v.y - s.y) - static_cast<i64>(u.y - s.y) * (v.x - s.x);
}

} // namespace

CContourSegmentator::CContourSegmentator(const CContour* contour) : contour_(contour) {
  if (!contour) CORV_INTERNAL_ERROR(kUnit, 51);
  if (contour->GetStepCount() < 3) CORV_INTERNAL_ERROR(kUnit, 52);
}

void CContourSegmentator::Segment() {
  BuildSegments();
  MergeCollinearSegments();
}

void CContourSegmentator::BuildSegments() {
  segments_.RemoveAll();
  const Corv::u8* steps = contour_->Steps();
  CImagePoint corner = contour_->GetStartPoint();
  i32 x = corner.x, y = corner.y;
  int code = steps[0] & 3;
  CImagePoint a = WhiteBeside(x, y, code), b = BlackBeside(x, y, code);
  CImagePoint s = contour_->GetArea() > 0 ? b : a;
  const CImagePoint first = s;
  auto add = [this](CImagePoint p, CImagePoint q) { segments_.Add({p, q}); };
  for (i32 k = 1; k < contour_->GetStepCount(); ++k) {
    x += ContourSteps::DX[code];
    y += ContourSteps::DY[code];
    code = steps[k] & 3;
    const CImagePoint bl = BlackBeside(x, y, code), w = WhiteBeside(x, y, code);
    int mode = 0;
    if (s != a) {
      if (s == bl) {
        // The anchor is this step's black pixel, so no direction towards it exists; mode 1 also
        // rules out a turn at b below.
        mode = 1;
      } else if (Cross(s, bl, a) >= 0) {
        add(s, a);
        s = a;
        b = bl;
        a = w;
        continue;
      } else {
        mode = 3;
      }
    }
    if (s == b || (s != bl && Cross(s, bl, b) >= 0)) b = bl;
    if (s != b && (s == w || Cross(s, w, b) <= 0) && mode != 1) {
      add(s, b);
      s = b;
      b = bl;
      a = w;
      continue;
    }
    if (s == a || (s != w && Cross(s, w, a) <= 0)) a = w;
  }
  // Closes the polygon. The segment is empty when the anchor is back at the start; the merge drops
  // it.
  add(s, first);
}

void CContourSegmentator::MergeCollinearSegments() {
  Corv::CFastArray<CContourSegment, 20> all = segments_;
  segments_.RemoveAll();
  TDirection last = 0;
  for (const CContourSegment& seg : all) {
    if (seg.first == seg.second) continue;
    TDirection d = VectorDirection(seg.second.x - seg.first.x, seg.second.y - seg.first.y);
    // Compares with the previous kept segment only, so the last and the first one are never joined
    // across the start point.
    if (segments_.GetSize() > 0 && d == last) {
      segments_[segments_.GetSize() - 1].second = seg.second;
    } else {
      segments_.Add(seg);
      last = d;
    }
  }
}
