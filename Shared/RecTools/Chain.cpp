/*
 * Edits polyline strokes while keeping each chain and its vertices in agreement. A joined end is
 * recorded twice, as the chain's vertex pointer and as a link in the vertex, and AttachEnd and
 * DetachEnd change both together. Split, SplitAtX and Merge copy points first or detach first,
 * then hang the outer vertex on the chain that now holds that end and recompute the boxes.
 * AppendPoint, InsertPoint and RemovePoint leave Box as it was, so callers must run
 * CalculateBoundingBox afterwards.
 */
#include "Shared/RecTools/Chain.h"

#include "Shared/RecTools/VecTools.h"
#include "Shared/RecTools/VectorImage.h"

#include <cstdlib>
#include <cstring>

using Corv::i32;

namespace {
constexpr const char* kSource = "Shared/RecTools/Chain";
}

CImageRect PointsBox(const CImagePoint* points, i32 count) {
  CImageRect box = EMPTY_RECT;
  for (i32 i = 0; i < count; ++i) box.Union(points[i].Rect());
  return box;
}

void CChainVertex::RemoveLink(i32 i) {
  const i32 n = Links.GetSize();
  CChainEndLink* data = Links.Data();
  // The ranges overlap, hence memmove. For the last link zero bytes move and only the size
  // shrinks.
  std::memmove(data + i, data + i + 1, sizeof(CChainEndLink) * static_cast<std::size_t>(n - 1 - i));
  Links.SetSize(n - 1);
}

void CChain::AttachEnd(CChainVertex* vertex, i32 end) {
  SetVertex(end, vertex);
  vertex->Links.Add(CChainEndLink{this, end});
}

void CChain::DetachEnd(i32 end) {
  CChainVertex* vertex = GetVertex(end);
  if (!vertex) return;
  SetVertex(end, nullptr);
  // The end is compared as well as the chain, because a closed chain can have both ends at one
  // vertex.
  for (i32 i = 0; i < vertex->Degree(); ++i) {
    if (vertex->Links[i].chain == this && vertex->Links[i].end == end) {
      vertex->RemoveLink(i);
      return;
    }
  }
  // Reached when the chain named a vertex that holds no link back to it.
  CORV_INTERNAL_ERROR(kSource, 67);
}

void CChain::MarkDeleted() {
  // Free ends pass through DetachEnd unchanged, so a chain with one or no vertex can be marked
  // too. Points and Count stay as they are.
  DetachEnd(0);
  DetachEnd(1);
  Deleted = true;
}

void CChain::CalculateBoundingBox() { Box = PointsBox(Points, Count); }

void CChain::Reserve(i32 n) {
  if (n < Count) CORV_INTERNAL_ERROR(kSource, 184);
  if (n <= Capacity) return;
  // The points move to a new block, so pointers into Points taken before a growing call no longer
  // refer to the chain's data.
  CImagePoint* fresh = Owner->AllocatePoints(n);
  if (Count > 0) std::memcpy(fresh, Points, sizeof(CImagePoint) * static_cast<std::size_t>(Count));
  Points = fresh;
  Capacity = n;
}

void CChain::AppendPoint(i32 x, i32 y) {
  // Doubling gives capacities 1, 2, 4, 8 as points are appended one by one from empty, which keeps
  // copying rare.
  if (Count == Capacity) Reserve(Count > 0 ? 2 * Count : 1);
  Points[Count++] = CImagePoint(x, y);
}

void CChain::AddPoint(CImagePoint point, i32 end) {
  if (GetVertex(end)) CORV_INTERNAL_ERROR(kSource, 131);
  // Grows by exactly one point, so repeated calls on a full chain copy the points each time.
  Reserve(Count + 1);
  if (end == 1) {
    Points[Count] = point;
  } else {
    std::memmove(Points + 1, Points, sizeof(CImagePoint) * static_cast<std::size_t>(Count));
    Points[0] = point;
  }
  ++Count;
  CalculateBoundingBox();
}

void CChain::RemovePoint(i32 i) {
  std::memmove(Points + i, Points + i + 1, sizeof(CImagePoint) * static_cast<std::size_t>(Count - 1 - i));
  --Count;
}

// With i equal to Count the point goes last and nothing is shifted.
void CChain::InsertPoint(i32 i, CImagePoint point) {
  std::memmove(Points + i + 1, Points + i, sizeof(CImagePoint) * static_cast<std::size_t>(Count - i));
  Points[i] = point;
  ++Count;
}

CChain* CChain::Split(i32 i) {
  // Both parts keep point i, so an inner i leaves each at least two points. With 5 points and i =
  // 2, this keeps points 0 to 2 and the tail gets 2 to 4. The two cut ends have no vertex yet.
  if (i <= 0 || i >= Count - 1) CORV_INTERNAL_ERROR(kSource, 81);
  CChain* tail = Owner->AddChain(Count - i);
  std::memcpy(tail->Points, Points + i, sizeof(CImagePoint) * static_cast<std::size_t>(Count - i));
  tail->Count = Count - i;
  Count = i + 1;
  // The vertex is held in v because DetachEnd clears EndVertex.
  if (CChainVertex* v = EndVertex) {
    DetachEnd(1);
    tail->AttachEnd(v, 1);
  }
  CalculateBoundingBox();
  tail->CalculateBoundingBox();
  return tail;
}

CChain* CChain::SplitAtX(i32 i, i32 x) {
  if (i < 0 || i >= Count - 1) CORV_INTERNAL_ERROR(kSource, 104);
  if (Points[i].y != Points[i + 1].y) CORV_INTERNAL_ERROR(kSource, 105);
  CChain* tail = Owner->AddChain(Count - i);
  // The tail is copied before this chain's point i + 1 is overwritten, or the tail would lose that
  // point's own x. With 5 points and i = 1, this ends with 3 points and the tail with 4, both
  // including the cut point.
  std::memcpy(tail->Points, Points + i, sizeof(CImagePoint) * static_cast<std::size_t>(Count - i));
  tail->Count = Count - i;
  tail->Points[0].x = static_cast<Corv::i16>(x);
  Count = i + 2;
  Points[i + 1].x = static_cast<Corv::i16>(x);
  if (CChainVertex* v = EndVertex) {
    DetachEnd(1);
    tail->AttachEnd(v, 1);
  }
  CalculateBoundingBox();
  tail->CalculateBoundingBox();
  return tail;
}

void CChain::Merge(i32 e, CChain* other, i32 oe) {
  if (other->Owner != Owner || other == this) CORV_INTERNAL_ERROR(kSource, 148);
  CChainVertex* shared = GetVertex(e);
  if (!shared || other->GetVertex(oe) != shared) CORV_INTERNAL_ERROR(kSource, 149);
  DetachEnd(e);
  other->DetachEnd(oe);
  const i32 n = other->Count;
  // The shared point is stored once, hence n - 1 new places.
  Reserve(Count + n - 1);
  const CImagePoint* op = other->Points;
  if (e == 1) {
    // Other's points after the last point, the shared one stored once.
    for (i32 k = 1; k < n; ++k) Points[Count + k - 1] = oe == 0 ? op[k] : op[n - 1 - k];
  } else {
    std::memmove(Points + n - 1, Points, sizeof(CImagePoint) * static_cast<std::size_t>(Count));
    // The last point copied is the one next to the shared point, which now sits at n - 1.
    for (i32 k = 0; k < n - 1; ++k) Points[k] = oe == 1 ? op[k] : op[n - 1 - k];
  }
  Count += n - 1;
  // Other's outer vertex takes over end e, which was freed above.
  if (CChainVertex* far = other->GetVertex(1 - oe)) {
    other->DetachEnd(1 - oe);
    AttachEnd(far, e);
  }
  other->MarkDeleted();
  CalculateBoundingBox();
}

// Sums the segments from point first to point last; the result is 0 when last is not above first,
// as for an empty chain.
i32 CChain::CalculateLength(i32 first, i32 last) const {
  i32 length = 0;
  for (i32 k = first; k < last; ++k)
    length += VectorLength(Points[k + 1].x - Points[k].x, Points[k + 1].y - Points[k].y);
  return length;
}

i32 CChain::CalculateMaxDeviation() const {
  if (Count < 3) return 0;
  i32 best = 0;
  // Distances are to the line through the two end points, with the side ignored.
  for (i32 k = 1; k < Count - 1; ++k)
    best = std::max(best, std::abs(SignedDistanceFromPointToLine(Points[k], Points[0], Points[Count - 1])));
  return best;
}

i32 CChain::CalculateMinDistance(const CChain& other) const {
  if (Count < 2 || other.Count < 2) return 0x7FFFFFFF;
  i32 best = 0x7FFFFFFF;
  for (i32 i = 0; i + 1 < Count; ++i)
    for (i32 j = 0; j + 1 < other.Count; ++j)
      best = std::min(best, CalculateSegmentsDistance(Points[i], Points[i + 1], other.Points[j],
                                                      other.Points[j + 1]));
  return best;
}

bool CChain::IntersectsSegment(CImagePoint p, CImagePoint q) const {
  for (i32 i = 0; i + 1 < Count; ++i) {
    CImagePoint first, second;
    VecTools::IntersectSegments(Points[i], Points[i + 1], p, q, first, second);
    if (first.IsDefined()) return true;
  }
  return false;
}
