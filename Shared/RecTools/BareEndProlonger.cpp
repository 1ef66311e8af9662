/*
 * Tidies the free ends of chains in a vector image by testing them against the black pixels of the
 * raster. Close free ends from one fork are merged, short spurs are removed, and other ends are
 * lengthened along their own direction to the edge of the black. The steps share the current end
 * through members and must run in order: SetCurrent, FindDirectionPoint, TryProlong, and then
 * IsRealStrokeEnd or ApplyProlongation, which read what the earlier ones stored. Flags kept by
 * vertex index carry the examined, removed and joined states from one step to the next.
 */
#include "Shared/RecTools/BareEndProlonger.h"

#include "Shared/RecTools/VecTools.h"

#include <climits>
#include <cstdlib>

using Corv::i32;
using Corv::i64;

namespace {

constexpr const char* kSource = "Shared/RecTools/BareEndProlonger";

// round(v) of a value in 1/1024 pixel to whole pixels.
i32 RoundPixels(i32 v) { return (v + 512) >> 10; }

// a / b rounded half away from zero (b > 0).
i32 RoundDivide(i64 a, i64 b) { return static_cast<i32>(a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b))); }

// The eight steps, clockwise on the screen from right (the direct rule);
// the mirrored rule numbers them counter-clockwise.
constexpr int kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
constexpr int kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};

int StepX(int d, bool) { return kDx[d]; }
// Mirroring turns only the y step: direction 1 is (1, 1) by the direct rule and (1, -1) by the
// mirrored one.
int StepY(int d, bool mirrored) { return mirrored ? -kDy[d] : kDy[d]; }

int DirectionOf(i32 dx, i32 dy, bool mirrored) {
  for (int d = 0; d < 8; ++d)
    if (StepX(d, mirrored) == dx && StepY(d, mirrored) == dy) return d;
  return 0;
}

} // namespace

CBareEndProlonger::CBareEndProlonger(CVectorImage& image, const CRasterImage& raster, i32 lineHeight, i32 penWidth)
    : penWidth_(std::max(penWidth, 1024)), lineHeight_(lineHeight), image_(image), raster_(raster) {
  // The pen width is in 1/1024 pixel, the line height in pixels. A pen width of 4096 and a line
  // height of 40 give min(6, 10) = 6 for the limit, 6 for the short chain length and 4 for both
  // distances.
  const i32 oneAndHalf = RoundPixels(3 * penWidth_ / 2);
  prolongationLimit_ = std::min(oneAndHalf, lineHeight_ / 4);
  shortChainLength_ = std::max(prolongationLimit_, 2);
  directionDistance_ = std::max(RoundPixels(penWidth_), 1);
  forkDistance_ = RoundPixels(penWidth_);
  flags_.SetSize(image.GetVertexCount());
}

bool CBareEndProlonger::IsBlack(i32 x, i32 y) const {
  // Everything outside the raster counts as white, so border walks and prolongations end at its
  // edge.
  if (x < 0 || y < 0 || x >= raster_.GetWidth() || y >= raster_.GetHeight()) return false;
  return raster_.GetPixel(x, y);
}

Corv::u8& CBareEndProlonger::Flags(const CChainVertex* v) {
  // The array grows for vertices with an index beyond its size. Growth can move the elements, so
  // do not hold the returned reference across a call for another vertex.
  if (v->Index >= flags_.GetSize()) flags_.SetSize(v->Index + 1);
  return flags_[v->Index];
}

void CBareEndProlonger::SetCurrent(CChainVertex* v) {
  // Reads the first link, so the vertex must be a free end with its one chain attached.
  chain_ = v->Links[0].chain;
  end_ = v->Links[0].end;
  endPoint_ = *chain_->GetEndPoint(end_);
}

void CBareEndProlonger::RemoveChainOf(CChainVertex* v) {
  const CChainEndLink link = v->Links[0];
  Flags(v) |= FLAG_REMOVED;
  // The far vertex is flagged too: should a fork become a free end as its chains go, HandleSpur
  // will not remove from it in turn.
  if (CChainVertex* far = link.GetFarVertex()) Flags(far) |= FLAG_REMOVED;
  link.chain->MarkDeleted();
}

bool CBareEndProlonger::SegmentIsBlack(CImagePoint p, CImagePoint q) const {
  // Equal points would make n zero, and the rounding below divides by n.
  if (p == q) CORV_INTERNAL_ERROR(kSource, 369);
  // A fixed starting end makes the result independent of the argument order, since halves round
  // away from zero. From (0, 0) to (2, 1) the middle pixel is (1, 1); counted from the other end
  // it would be (1, 0).
  if (q.x < p.x || (q.x == p.x && q.y < p.y)) std::swap(p, q);
  const i32 dx = q.x - p.x, dy = q.y - p.y;
  const i32 ax = std::abs(dx), ay = std::abs(dy);
  const i32 n = std::max(ax, ay);
  // 8-connected line from the left end: along the longer axis one pixel a
  // step, the shorter axis following the nearest pixel to the segment.
  for (i32 k = 0; k <= n; ++k) {
    const i32 x = p.x + (ax >= ay ? k : RoundDivide(static_cast<i64>(k) * dx, n));
    const i32 y = p.y + (ax >= ay ? RoundDivide(static_cast<i64>(k) * dy, n) : (dy > 0 ? k : -k));
    if (!IsBlack(x, y)) return false;
  }
  return true;
}

bool CBareEndProlonger::JoinCloseFreeEnds() {
  bool changed = false;
  for (i32 i = 0; i < image_.GetVertexCount(); ++i) {
    CChainVertex* vi = image_.GetVertex(i);
    if (vi->Degree() != 1 || vi->Links[0].chain->Deleted) continue;
    CChainVertex* fork = vi->Links[0].GetFarVertex();
    for (i32 j = i + 1; j < image_.GetVertexCount(); ++j) {
      // Checked again for each partner, because an earlier join may have taken the chain of vi.
      if (vi->Degree() != 1) break;
      CChainVertex* vj = image_.GetVertex(j);
      if (vj->Degree() != 1 || vj->Links[0].chain->Deleted) continue;
      CChainVertex* farJ = vj->Links[0].GetFarVertex();
      if (vi->Point == vj->Point) {
        // Of two free ends on the same point the later one goes, unless its chain is free at both
        // ends or it is already flagged.
        if (HasFlag(vj, FLAG_REMOVED | FLAG_JOINED) || (farJ && farJ->Degree() == 1)) continue;
        RemoveChainOf(vj);
        changed = true;
        continue;
      }
      if (!fork || farJ != fork || vj->Links[0].chain == vi->Links[0].chain) continue;
      const i32 d = VectorLength(vi->Point.x - vj->Point.x, vi->Point.y - vj->Point.y);
      if (d > forkDistance_ || !SegmentIsBlack(vi->Point, vj->Point)) continue;
      const CImagePoint mid((vi->Point.x + vj->Point.x) / 2, (vi->Point.y + vj->Point.y) / 2);
      const CImagePoint f = fork->Point;
      const i32 angle = std::abs(VecTools::NormalizeAngle(
          static_cast<i64>(VectorDirection(vi->Point.x - f.x, vi->Point.y - f.y)) -
          VectorDirection(vj->Point.x - f.x, vj->Point.y - f.y)));
      // The middle is tested apart from the segment because its halves are truncated: for (0, 0)
      // and (2, 1) it is (1, 0), while the segment passes through (1, 1).
      if (!IsBlack(mid) || angle >= 136) continue;
      if (JoinEnds(vi, vj, fork)) changed = true;
    }
  }
  return changed;
}

bool CBareEndProlonger::JoinEnds(CChainVertex* vi, CChainVertex* vj, CChainVertex* fork) {
  for (CChainVertex* v : {vi, vj}) {
    if (v->Degree() != 1 || HasFlag(v, FLAG_EXAMINED)) continue;
    // A short end is first tried as a spur. If its removal succeeds, one branch is left and
    // nothing remains to merge.
    if (v->Links[0].chain->CalculateTotalLength() >= shortChainLength_) continue;
    SetCurrent(v);
    if (HandleSpur(v, false)) return true;
  }
  if (vi->Degree() != 1 || vj->Degree() != 1) return false;
  if (HasFlag(vj, FLAG_REMOVED | FLAG_JOINED)) return false;
  CChainVertex* farJ = vj->Links[0].GetFarVertex();
  if (farJ && farJ->Degree() == 1) return false;
  const CImagePoint pi = vi->Point, pj = vj->Point;
  RemoveChainOf(vj);
  const CImagePoint mid((pi.x + pj.x) / 2, (pi.y + pj.y) / 2);
  CChain* own = vi->Links[0].chain;
  // The chain of vi goes as well when the merged end would fall on the fork or when another chain
  // of the fork runs through the gap.
  bool crossed = mid == fork->Point;
  for (i32 k = 0; k < fork->Degree() && !crossed; ++k) {
    const CChain* other = fork->Links[k].chain;
    if (other != own && other->IntersectsSegment(pi, pj)) crossed = true;
  }
  if (crossed) {
    CChainVertex* farI = vi->Links[0].GetFarVertex();
    if (!HasFlag(vi, FLAG_REMOVED | FLAG_JOINED) && !(farI && farI->Degree() == 1)) RemoveChainOf(vi);
    return true;
  }
  const i32 end = vi->Links[0].end;
  vi->Point = mid;
  own->Reserve(std::max(own->Count, 2));
  // The surviving chain becomes a straight line from the fork to the middle; its inner points are
  // dropped.
  own->Count = 2;
  own->Points[end] = mid;
  own->Points[1 - end] = fork->Point;
  own->CalculateBoundingBox();
  // Clearing the examined flag lets ProcessBareEnds prolong the moved end, while the joined flag
  // keeps HandleSpur from removing it.
  Flags(vi) = static_cast<Corv::u8>((Flags(vi) & ~FLAG_EXAMINED) | FLAG_JOINED);
  return true;
}

bool CBareEndProlonger::ProcessBareEnds() {
  bool removed = false;
  for (i32 i = 0; i < image_.GetVertexCount(); ++i) {
    CChainVertex* v = image_.GetVertex(i);
    if (v->Degree() != 1 || HasFlag(v, FLAG_EXAMINED)) continue;
    SetCurrent(v);
    if (chain_->CalculateTotalLength() >= shortChainLength_) {
      if (FindDirectionPoint()) {
        // Set before the attempt, so a long end whose prolongation fails is not tried again.
        Flags(v) |= FLAG_EXAMINED;
        if (TryProlong()) ApplyProlongation();
      }
    } else if (HandleSpur(v, true)) {
      removed = true;
    }
  }
  return removed;
}

bool CBareEndProlonger::HandleSpur(CChainVertex* v, bool allowProlongation) {
  CChainVertex* far = v->Links[0].GetFarVertex();
  // Removal is considered only at a fork of exactly three chains, where two are left to run
  // through.
  if (!far || far->Degree() != 3) return false;
  if (FindDirectionPoint() && TryProlong() && IsRealStrokeEnd()) {
    // JoinEnds passes false: a real end is then neither moved nor marked examined, and stays open
    // for ProcessBareEnds.
    if (allowProlongation) {
      ApplyProlongation();
      Flags(v) |= FLAG_EXAMINED;
    }
    return false;
  }
  if (HasFlag(v, FLAG_REMOVED | FLAG_JOINED)) return false;
  RemoveChainOf(v);
  return true;
}

bool CBareEndProlonger::FindDirectionPoint() {
  for (i32 k = 1; k < chain_->Count; ++k) {
    const CImagePoint p = *chain_->GetPointFromEnd(end_, k);
    if (VectorLength(p.x - endPoint_.x, p.y - endPoint_.y) >= directionDistance_) {
      referencePoint_ = p;
      referenceIndex_ = k;
      return true;
    }
  }
  // No point lies far enough away, so the far end gives the direction. The result is false only
  // when it coincides with the free end and no direction exists.
  referencePoint_ = *chain_->GetEndPoint(1 - end_);
  referenceIndex_ = chain_->Count - 1;
  return referencePoint_ != endPoint_;
}

bool CBareEndProlonger::TryProlong() {
  if (!IsBlack(endPoint_)) return false;
  const i32 dx = endPoint_.x - referencePoint_.x, dy = endPoint_.y - referencePoint_.y;
  const i32 m = std::max(std::abs(dx), std::abs(dy));
  if (m == 0) return false;
  const i32 length = VectorLength(dx, dy);
  // Converts the limit from pixels to steps along the longer axis: for a direction of (3, 4),
  // length 5, a limit of 6 gives 24 / 5, rounded to 5 steps.
  const i32 limit = RoundDivide(static_cast<i64>(prolongationLimit_) * m, length);
  if (limit < 0) return false;
  CImagePoint last = endPoint_;
  for (i32 k = 1, count = 0;; ++k) {
    const CImagePoint p(endPoint_.x + RoundDivide(static_cast<i64>(k) * dx, m),
                        endPoint_.y + RoundDivide(static_cast<i64>(k) * dy, m));
    if (!IsBlack(p)) break;
    // Black that runs on past the limit cancels the prolongation altogether; it is not cut at the
    // limit.
    if (++count > limit) return false;
    last = p;
  }
  // If the very next pixel is white this is still the old end point, and ApplyProlongation then
  // does nothing.
  newEndPoint_ = last;
  // A quarter turn of the direction, cut to a step to a neighbouring pixel: for (10, 4) the
  // divisor is 6 and the step (0, 1), for (10, 7) it is (-1, 1).
  perpendicularStep_ = CImagePoint(-(dy / (m / 2 + 1)), dx / (m / 2 + 1));
  return true;
}

void CBareEndProlonger::ApplyProlongation() {
  if (newEndPoint_ == endPoint_) return;
  const i64 a = VectorDirection(endPoint_.x - referencePoint_.x, endPoint_.y - referencePoint_.y);
  for (i32 k = 1; k < referenceIndex_; ++k) {
    const CImagePoint p = *chain_->GetPointFromEnd(end_, k);
    // An inner point within 90 of the prolongation direction lies ahead of the end, so the chain
    // bends back there and is left as it is.
    if (std::abs(VecTools::NormalizeAngle(a - VectorDirection(p.x - endPoint_.x, p.y - endPoint_.y))) < 90) return;
  }
  CChainVertex* v = chain_->GetVertex(end_);
  // The end is detached while the point is added, and the vertex is moved before it is attached
  // again, so vertex and chain end agree.
  chain_->DetachEnd(end_);
  chain_->AddPoint(newEndPoint_, end_);
  if (v) {
    v->Point = newEndPoint_;
    chain_->AttachEnd(v, end_);
  }
  chain_->CalculateBoundingBox();
  endPoint_ = newEndPoint_;
}

void CBareEndProlonger::Walk(bool mirrored, CImagePoint back, i32 n, i32 m, CImagePoint& last, i32& steps,
                             i32& smallest) const {
  CImagePoint pos = newEndPoint_;
  int prev = DirectionOf(back.x, back.y, mirrored);
  last = pos;
  steps = 0;
  smallest = INT_MAX;
  for (i32 made = 0; made < n;) {
    int next = -1;
    bool white = false;
    // Two full turns are scanned because a step needs a black pixel that follows a white one: if
    // the only white neighbour comes last in the first turn, the black one is found in the second.
    for (int k = 0; k < 16 && next < 0; ++k) {
      const int d = (prev + 4 + k) % 8;
      if (!IsBlack(pos.x + StepX(d, mirrored), pos.y + StepY(d, mirrored)))
        white = true;
      else if (white)
        next = d;
    }
    if (next < 0) break;
    pos = CImagePoint(pos.x + StepX(next, mirrored), pos.y + StepY(next, mirrored));
    prev = next;
    ++made;
    if (made >= m - 1) {
      const i32 dist = VectorLength(pos.x - referencePoint_.x, pos.y - referencePoint_.y);
      // Once the walk starts to move away from the reference point it ends, and the step that did
      // so is not counted in last or steps.
      if (dist > smallest) break;
      smallest = dist;
    }
    last = pos;
    steps = made;
  }
  if (smallest == INT_MAX) smallest = VectorLength(last.x - referencePoint_.x, last.y - referencePoint_.y);
}

bool CBareEndProlonger::IsRealStrokeEnd() {
  const CImagePoint far = *chain_->GetEndPoint(1 - end_);
  // When the chain's far end is already this distant from the new end, the border walks are not
  // needed.
  if (VectorLength(far.x - newEndPoint_.x, far.y - newEndPoint_.y) > shortChainLength_) return true;
  const i32 n = RoundPixels(MulDistanceFixedNumber(penWidth_, 2048));
  const i32 m = RoundPixels(MulDistanceFixedNumber(penWidth_, 512));
  // The first step, taken with the perpendicular step as the previous one.
  int first = -1;
  {
    const int prev = DirectionOf(perpendicularStep_.x, perpendicularStep_.y, false);
    bool white = false;
    for (int k = 0; k < 16 && first < 0; ++k) {
      const int d = (prev + 4 + k) % 8;
      if (!IsBlack(newEndPoint_.x + StepX(d, false), newEndPoint_.y + StepY(d, false)))
        white = true;
      else if (white)
        first = d;
    }
  }
  CImagePoint back = first < 0 ? perpendicularStep_ : CImagePoint(-StepX(first, false), -StepY(first, false));
  CImagePoint lastA, lastB;
  i32 stepsA, stepsB, minA, minB;
  // The two walks follow the border of the black in opposite senses from the new end, one along
  // either side.
  Walk(true, back, n, m, lastA, stepsA, minA);
  Walk(false, back, n, m, lastB, stepsB, minB);
  const i32 gap = VectorLength(lastA.x - lastB.x, lastA.y - lastB.y) * 1024;
  if (gap < MulDistanceFixedNumber(penWidth_, 341) && (stepsA + stepsB) * 1024 < MulDistanceFixedNumber(penWidth_, 1536))
    return false;
  const i32 reach = VectorLength(referencePoint_.x - newEndPoint_.x, referencePoint_.y - newEndPoint_.y);
  // The larger minimum counts, so both sides must have come nearer to the reference point: with a
  // reach of 10 and minima of 4 and 7 the gain is 3 pixels. A walk that made no step gains 0 and
  // gives false.
  return (reach - std::max(minA, minB)) * 1024 > MulDistanceFixedNumber(penWidth_, 146);
}
