/*
 * Edits the graph of chains and vertices in place through a fixed series of passes, then tidies
 * and freezes it. The passes share limits that the constructor derives from the character size, so
 * they scale with the writing. Chains are only marked deleted while the passes run and are purged
 * once at the end, which is why the passes test for that mark. Slant removal is a separate
 * function that measures the finished strokes and shears their points, so it comes last.
 */
#include "Shared/RecTools/FeaturesDefectsCorrector.h"

#include "Shared/RecTools/VecTools.h"

#include <cstdlib>

using Corv::i32;
using Corv::i64;

namespace {

constexpr const char* kSource = "Shared/RecTools/FeaturesDefectsCorrector";

i32 Distance(CImagePoint a, CImagePoint b) { return VectorLength(a.x - b.x, a.y - b.y); }

// The difference wraps at a full turn: 170 and -170 are 20 degrees apart, not 340.
i32 AngleBetween(TDirection a, TDirection b) { return std::abs(VecTools::NormalizeAngle(static_cast<i64>(a) - b)); }

i32 DegreeOf(const CChainVertex* v) { return v ? v->Degree() : 0; }

// Moves end e of the chain, with its vertex link, to the vertex given.
void MoveEnd(CChain* chain, i32 end, CChainVertex* to) {
  chain->DetachEnd(end);
  *chain->GetEndPoint(end) = to->Point;
  chain->CalculateBoundingBox();
  chain->AttachEnd(to, end);
}

// The slant limit, 2/3 either way.
const Corv::rational& SlantLimit() {
  static const Corv::rational limit = Corv::rational::make(2, 3);
  return limit;
}

// Floor of a / b for b > 0.
i64 FloorDivide(i64 a, i64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Length and moments of one half of the strokes.
struct CHalfMoments {
  i64 length = 0;
  i64 mx = 0;
  i64 my = 0;
  // Each segment counts with its middle, weighted by its length, so a moment divided by the total
  // length gives the centre: x from 0 to 10 with length 10 adds 50, and 50 / 10 = 5.
  void Add(i64 l, i64 x1, i64 x2, i64 y1, i64 y2) {
    length += l;
    mx += (x1 + x2) * l / 2;
    my += (y1 + y2) * l / 2;
  }
};

} // namespace

// Size 40 gives join distance 8, spur length 5, bridge length 5 and tail length 4. The lower
// bounds matter for tiny images: size 7 gives 1, 1, 2 and 2.
CFeaturesDefectsCorrector::CFeaturesDefectsCorrector(CVectorImage& image, i32 size)
    : image_(image), size_(size), joinDistance_(std::max(size / 5, 1)), spurLength_(std::max(size / 8, 1)),
      bridgeLength_(std::max(size / 8, 2)), tailLength_(std::max(size / 9, 2)) {}

void CFeaturesDefectsCorrector::Correct(bool removeSlant) {
  bool changed = BridgeGaps();
  // The call stands left of the || so that the pass runs even when an earlier one has already
  // changed something.
  changed = RemoveTails() || changed;
  changed = RemoveSpurs() || changed;
  changed = ContractBridges() || changed;
  changed = CutSharpTurns() || changed;
  if (changed) {
    MergeStraightPassVertices();
    image_.Normalize();
    image_.PurgeDeleted();
    image_.CalculateBoundingBox();
    image_.Sort();
  }
  image_.EndEdit();
  if (removeSlant) CorrectVectorImageSlant(image_);
}

bool CFeaturesDefectsCorrector::BridgeGaps() {
  bool changed = false;
  // Bridging adds chains but no vertices, so the count stays valid. A bridged vertex has degree 2
  // and is no longer a candidate.
  const i32 vertexCount = image_.GetVertexCount();
  for (i32 i = 0; i < vertexCount; ++i) {
    CChainVertex* v = image_.GetVertex(i);
    if (v->Degree() != 1) continue;
    const CChainEndLink lv = v->Links[0];
    CChainVertex* best = nullptr;
    i32 bestDistance = 0;
    for (i32 k = 0; k < vertexCount; ++k) {
      CChainVertex* w = image_.GetVertex(k);
      if (w == v || w->Degree() != 1 || std::abs(w->Point.x - v->Point.x) > joinDistance_) continue;
      const i32 d = Distance(v->Point, w->Point);
      if (d > joinDistance_ || (best && d >= bestDistance)) continue;
      const CChainEndLink lw = w->Links[0];
      if (lv.chain != lw.chain) {
        // Two pieces that are both no longer than the join distance stay apart; one of them must
        // be a longer stroke.
        if (lv.chain->CalculateTotalLength() <= joinDistance_ && lw.chain->CalculateTotalLength() <= joinDistance_)
          continue;
        const CChainVertex* farV = lv.GetFarVertex();
        const CChainVertex* farW = lw.GetFarVertex();
        // When the far end of a chain is nearer to the other free end than this one, these two
        // ends do not face each other across the gap.
        if (farV && Distance(w->Point, farV->Point) < d) continue;
        if (farW && Distance(v->Point, farW->Point) < d) continue;
      } else if (lv.chain->CalculateTotalLength() <= 3 * d) {
        // A chain's own ends are joined only if it is longer than three gaps: with a gap of 4,
        // length 12 stays open and 13 is closed.
        continue;
      }
      best = w;
      bestDistance = d;
    }
    if (!best) continue;
    CChain* bridge = image_.AddChain(2);
    bridge->AppendPoint(v->Point.x, v->Point.y);
    bridge->AppendPoint(best->Point.x, best->Point.y);
    bridge->CalculateBoundingBox();
    bridge->AttachEnd(v, 0);
    bridge->AttachEnd(best, 1);
    changed = true;
  }
  return changed;
}

TDirection CFeaturesDefectsCorrector::DirectionFromVertex(const CChainEndLink& link) const {
  const CChain* c = link.chain;
  const CImagePoint j = *c->GetEndPoint(link.end);
  CImagePoint last = j;
  i32 sum = 0;
  for (i32 k = 1; k < c->Count; ++k) {
    const CImagePoint p = *c->GetPointFromEnd(link.end, k);
    if (p == j) break;
    last = p;
    // The sum adds each point's distance from the vertex, not the path length. With size 60 the
    // limit is 10, so points 3, 6 and 9 away give 3, 9 and 18, and the third one sets the
    // direction.
    sum += Distance(p, j);
    if (sum >= size_ / 6) break;
  }
  if (last == j) CORV_INTERNAL_ERROR(kSource, 470);
  return VectorDirection(last.x - j.x, last.y - j.y);
}

// A tail is a short chain from a free end to a junction of three whose other two arms leave to the
// same vertical side, while the tail points the opposite way. Arms at 60 and 120 are 60 apart with
// mean 90, so the tail must lie within 30 degrees of -90.
bool CFeaturesDefectsCorrector::RemoveTails() {
  bool changed = false;
  for (i32 i = 0; i < image_.GetChainCount(); ++i) {
    CChain* tail = image_.GetChain(i);
    if (tail->Deleted) continue;
    i32 jEnd;
    if (DegreeOf(tail->StartVertex) == 1 && DegreeOf(tail->EndVertex) == 3)
      jEnd = 1;
    else if (DegreeOf(tail->EndVertex) == 1 && DegreeOf(tail->StartVertex) == 3)
      jEnd = 0;
    else
      continue;
    if (tail->CalculateTotalLength() > tailLength_) continue;
    CChainVertex* junction = tail->GetVertex(jEnd);
    CChainVertex* freeEnd = tail->GetVertex(1 - jEnd);
    CChainEndLink others[2];
    i32 n = 0;
    for (const CChainEndLink& link : junction->Links)
      if (!(link.chain == tail && link.end == jEnd) && n < 2) others[n++] = link;
    const TDirection d1 = DirectionFromVertex(others[0]);
    const TDirection d2 = DirectionFromVertex(others[1]);
    if ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 >= 1)) continue;
    if (AngleBetween(d1, d2) > 80) continue;
    // Arms on opposite sides are already ruled out, so the plain average is not upset by the jump
    // from 180 to -180.
    const i32 mean = (d1 + d2) / 2;
    if (AngleBetween(mean, d1 < 0 ? -90 : 90) > 45) continue;
    const TDirection own = DirectionFromVertex(CChainEndLink{tail, jEnd});
    if (AngleBetween(own, mean + 180) >= 31) continue;
    // The arms meet again at the tail's tip, the true apex.
    tail->MarkDeleted();
    MoveEnd(others[0].chain, others[0].end, freeEnd);
    MoveEnd(others[1].chain, others[1].end, freeEnd);
    changed = true;
  }
  return changed;
}

bool CFeaturesDefectsCorrector::RemoveSpurs() {
  bool changed = false;
  i32 live = 0;
  for (i32 i = 0; i < image_.GetChainCount(); ++i)
    if (!image_.GetChain(i)->Deleted) ++live;
  // The loop stops at one remaining chain, so this pass cannot empty the image.
  for (i32 i = 0; i < image_.GetChainCount() && live >= 2; ++i) {
    CChain* c = image_.GetChain(i);
    if (c->Deleted) continue;
    bool remove = c->Count < 2;
    if (!remove) {
      const i32 d0 = DegreeOf(c->StartVertex), d1 = DegreeOf(c->EndVertex);
      remove = ((d0 == 1 && d1 >= 3) || (d1 == 1 && d0 >= 3)) && c->CalculateTotalLength() < spurLength_;
    }
    if (!remove) continue;
    c->MarkDeleted();
    --live;
    changed = true;
  }
  return changed;
}

bool CFeaturesDefectsCorrector::ContractBridges() {
  bool changed = false;
  for (i32 i = 0; i < image_.GetChainCount(); ++i) {
    CChain* bridge = image_.GetChain(i);
    if (bridge->Deleted) continue;
    CChainVertex* first = bridge->StartVertex;
    CChainVertex* second = bridge->EndVertex;
    if (!first || !second || first == second || first->Degree() < 3 || second->Degree() < 3) continue;
    if (bridge->CalculateTotalLength() >= bridgeLength_) continue;
    changed = true;
    const CImagePoint m((first->Point.x + second->Point.x) / 2, (first->Point.y + second->Point.y) / 2);
    // A chain whose next point is the midpoint would fold onto itself.
    bool blocked = false;
    for (const CChainVertex* v : {first, second})
      for (const CChainEndLink& link : v->Links)
        if (link.chain != bridge && link.chain->Count >= 2 && *link.chain->GetPointFromEnd(link.end, 1) == m)
          blocked = true;
    if (blocked) continue;
    bridge->MarkDeleted();
    first->Point = m;
    for (const CChainEndLink& link : first->Links) {
      *link.chain->GetEndPoint(link.end) = m;
      link.chain->CalculateBoundingBox();
    }
    // MoveEnd takes the link out of second->Links, so the list is emptied from the back through a
    // copied link instead of being iterated.
    while (second->Degree() > 0) {
      const CChainEndLink link = second->Links[second->Degree() - 1];
      MoveEnd(link.chain, link.end, first);
    }
  }
  return changed;
}

bool CFeaturesDefectsCorrector::CutSharpTurns() {
  bool changed = false;
  for (i32 i = 0; i < image_.GetChainCount(); ++i) {
    CChain* c = image_.GetChain(i);
    if (c->Deleted || c->Count < 3) continue;
    for (i32 k = 1; k < c->Count - 1; ++k) {
      const CImagePoint a = c->Points[k - 1], b = c->Points[k], n = c->Points[k + 1];
      // The angle is the change of direction at b: going from (0,0) over (10,0) to (9,5) turns
      // about 101 degrees and is cut, going on to (12,5) turns about 68 and is kept.
      if (AngleBetween(VectorDirection(b.x - a.x, b.y - a.y), VectorDirection(n.x - b.x, n.y - b.y)) < 90) continue;
      CChain* rest = c->Split(k);
      CChainVertex* v = image_.AddVertex();
      v->Point = b;
      // The new vertex joins both halves with degree 2. A turn of 90 or more leaves at most 90
      // degrees between the arms, so MergeStraightPassVertices does not undo the cut.
      c->AttachEnd(v, 1);
      rest->AttachEnd(v, 0);
      changed = true;
      break;
    }
  }
  return changed;
}

void CFeaturesDefectsCorrector::MergeStraightPassVertices() {
  for (i32 i = 0; i < image_.GetVertexCount(); ++i) {
    CChainVertex* v = image_.GetVertex(i);
    if (v->Degree() != 2 || v->Links[0].chain == v->Links[1].chain) continue;
    const CChainEndLink first = v->Links[0], second = v->Links[1];
    if (first.chain->Count < 2 || second.chain->Count < 2) continue;
    const CImagePoint p1 = *first.chain->GetPointFromEnd(first.end, 1);
    const CImagePoint p2 = *second.chain->GetPointFromEnd(second.end, 1);
    const CImagePoint c = v->Point;
    if (AngleBetween(VectorDirection(p1.x - c.x, p1.y - c.y), VectorDirection(p2.x - c.x, p2.y - c.y)) > 90)
      first.chain->Merge(first.end, second.chain, second.end);
  }
}

Corv::rational CorrectVectorImageSlant(CVectorImage& image) {
  const CImageRect box = image.Rect();
  const i32 mid = (box.top + box.bottom) / 2;
  CHalfMoments upper, lower;
  for (i32 i = 0; i < image.GetChainCount(); ++i) {
    const CChain* c = image.GetChain(i);
    if (c->Deleted) continue;
    for (i32 k = 0; k + 1 < c->Count; ++k) {
      const CImagePoint p = c->Points[k], q = c->Points[k + 1];
      const i64 l = VectorLength(q.x - p.x, q.y - p.y);
      if (p.y <= mid && q.y <= mid) {
        upper.Add(l, p.x, q.x, p.y, q.y);
      } else if (p.y > mid && q.y > mid) {
        lower.Add(l, p.x, q.x, p.y, q.y);
      } else {
        const CImagePoint a = p.y <= mid ? p : q;
        const CImagePoint b = p.y <= mid ? q : p;
        // A segment crossing mid is divided there in proportion. From (0,0) to (10,20) with mid 5,
        // length 22 gives the upper part 5 and xm 2; the lower part gets the remaining 17, so
        // rounding loses no length.
        const i64 l1 = (mid - a.y) * l / (b.y - a.y);
        const i64 xm = a.x + static_cast<i64>(b.x - a.x) * (mid - a.y) / (b.y - a.y);
        upper.Add(l1, a.x, xm, a.y, mid);
        lower.Add(l - l1, b.x, xm, b.y, mid);
      }
    }
  }
  // A half without strokes has no centre and would divide by zero below.
  if (upper.length == 0 || lower.length == 0) return Corv::rational(0);
  const i64 upperX = upper.mx / upper.length, upperY = upper.my / upper.length;
  const i64 lowerX = lower.mx / lower.length, lowerY = lower.my / lower.length;
  if (upperY == lowerY) return Corv::rational(0);
  // With y growing downwards, the slant is positive when the upper centre lies further right:
  // centres (30,10) and (20,50) give 10/40.
  Corv::rational slant = Corv::rational::make(static_cast<i32>(upperX - lowerX), static_cast<i32>(lowerY - upperY));
  const Corv::rational& limit = SlantLimit();
  const Corv::rational lowest = Corv::rational(0) - limit;
  if (slant > limit) slant = limit;
  if (slant < lowest) slant = lowest;
  if (slant == Corv::rational(0)) return slant;
  // x += floor((y - top) x slant + 1/2): lower points move right for a
  // positive slant.
  auto shift = [&](CImagePoint& pt) {
    const i64 dy = pt.y - box.top;
    // Doubling both sides keeps the added 1/2 in integers. With slant 1/4 a point 40 below the top
    // moves by 84 / 8 = 10; with -1/4 and 3 below, -2 / 8 floors to -1 where plain division would
    // give 0.
    pt.x = static_cast<Corv::i16>(pt.x + FloorDivide(2 * dy * slant.num() + slant.den(), 2 * static_cast<i64>(slant.den())));
  };
  for (i32 i = 0; i < image.GetChainCount(); ++i) {
    CChain* c = image.GetChain(i);
    for (i32 k = 0; k < c->Count; ++k) shift(c->Points[k]);
    c->CalculateBoundingBox();
  }
  // Vertices hold their own copy of the position; applying the same formula to them keeps them on
  // their chain ends.
  for (i32 i = 0; i < image.GetVertexCount(); ++i) shift(image.GetVertex(i)->Point);
  image.CalculateBoundingBox();
  image.Sort();
  return slant;
}
