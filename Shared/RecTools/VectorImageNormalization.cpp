// Normalisation of an editable vector image: crossings and shared points
// become vertices, loops become closed chains, spikes and duplicated
// segments go.
#include "Shared/RecTools/VectorImage.h"

#include "Shared/RecTools/VecTools.h"

using Corv::i32;
using Corv::u8;

namespace {

// Boxes that only touch count as overlapping, so chains meeting at a box edge are still compared:
// right = 10 and left = 10 overlap.
bool BoxesOverlap(const CImageRect& a, const CImageRect& b) {
  return !(b.right < a.left || a.right < b.left || b.bottom < a.top || a.bottom < b.top);
}

// Per-chain work of the crossing search: dirty segments and one insertion
// slot per segment.
struct CCrossingWork {
  Corv::CFastArray<u8, 64> dirty;
  Corv::CFastArray<CImagePoint, 64> slots;

  void MarkAllDirty(const CChain& c) {
    dirty.SetSize(std::max(c.Count - 1, 0));
    for (u8& d : dirty) d = 1;
  }
  bool AnyDirty() const {
    for (u8 d : dirty)
      if (d) return true;
    return false;
  }
  void ClearSlots(const CChain& c) {
    slots.SetSize(std::max(c.Count - 1, 0));
    for (CImagePoint& p : slots) p = UNDEFINED_POINT;
  }
};

// The crossing of segment s of a with segment t of b into their slots.
void CrossSegments(const CChain& a, i32 s, CImagePoint& S, const CChain& b, i32 t, CImagePoint& T) {
  // A segment takes one point per round. A pair passed over here is met again next round, because
  // the segment that did get a point is split and both halves are dirty.
  if (S.IsDefined() || T.IsDefined()) return;
  const CImagePoint p0 = a.Points[s], p1 = a.Points[s + 1];
  const CImagePoint q0 = b.Points[t], q1 = b.Points[t + 1];
  CImagePoint first, second;
  VecTools::IntersectSegments(p0, p1, q0, q1, first, second);
  if (!first.IsDefined()) return;
  // Points equal to a segment's own end are left out; inserting them would repeat a neighbouring
  // point, and touching neighbours in one chain would never settle.
  if (first != p0 && first != p1) S = first;
  if (first != q0 && first != q1) T = first;
  // Overlapping segments can give two points. If (0,0)-(10,0) and (4,0)-(14,0) give (4,0) and
  // (10,0), S gets (4,0) and T gets (10,0).
  if (second != first) {
    if (second != p0 && second != p1 && !S.IsDefined()) S = second;
    if (second != q0 && second != q1 && !T.IsDefined()) T = second;
  }
}

// Inserts the slot points into the chain; true when any was inserted.
bool InsertSlotPoints(CChain& c, CCrossingWork& work) {
  const i32 segments = work.slots.GetSize();
  i32 inserted = 0;
  for (i32 s = 0; s < segments; ++s)
    if (work.slots[s].IsDefined()) ++inserted;
  work.dirty.SetSize(segments + inserted);
  // All flags are cleared first, so a round without insertions leaves nothing dirty in this chain
  // and lets the caller's loop end.
  for (u8& d : work.dirty) d = 0;
  if (inserted == 0) return false;
  i32 done = 0;
  for (i32 s = 0; s < segments; ++s) {
    if (!work.slots[s].IsDefined()) continue;
    if (c.Count == c.Capacity) c.Reserve(2 * c.Count);
    // done counts the points already inserted in front. With slots set for segments 0 and 2 of
    // three, the points go in at 1 and 4, and segments 0, 1, 3 and 4 become dirty.
    const i32 at = s + done + 1;
    c.InsertPoint(at, work.slots[s]);
    c.CalculateBoundingBox();
    work.dirty[at - 1] = 1;
    work.dirty[at] = 1;
    ++done;
  }
  return true;
}

void InsertSelfCrossings(CChain& c) {
  if (c.Deleted) return;
  CCrossingWork work;
  work.MarkAllDirty(c);
  while (work.AnyDirty()) {
    work.ClearSlots(c);
    const i32 segments = c.Count - 1;
    for (i32 s = 0; s < segments; ++s) {
      if (!work.dirty[s]) continue;
      for (i32 t = 0; t < segments; ++t)
        if (t != s) CrossSegments(c, s, work.slots[s], c, t, work.slots[t]);
    }
    InsertSlotPoints(c, work);
  }
}

bool InsertPairCrossings(CChain& a, CChain& b) {
  if (!BoxesOverlap(a.Box, b.Box)) return false;
  CCrossingWork wa, wb;
  wa.MarkAllDirty(a);
  wb.MarkAllDirty(b);
  bool any = false;
  while (wa.AnyDirty() || wb.AnyDirty()) {
    wa.ClearSlots(a);
    wb.ClearSlots(b);
    // Both scans use the chains as they are before insertion, since slots are indexed by the old
    // segments.
    const i32 sa = a.Count - 1, sb = b.Count - 1;
    for (i32 s = 0; s < sa; ++s)
      if (wa.dirty[s])
        for (i32 t = 0; t < sb; ++t) CrossSegments(a, s, wa.slots[s], b, t, wb.slots[t]);
    for (i32 t = 0; t < sb; ++t)
      if (wb.dirty[t])
        for (i32 s = 0; s < sa; ++s) CrossSegments(a, s, wa.slots[s], b, t, wb.slots[t]);
    // Both calls must run, even when the first inserts, because each also resets its chain's dirty
    // flags.
    const bool ia = InsertSlotPoints(a, wa);
    const bool ib = InsertSlotPoints(b, wb);
    any = any || ia || ib;
  }
  return any;
}

// The vertex of an end, made when the end has none.
CChainVertex* EndVertexOf(CVectorImage& image, CChain* c, i32 end) {
  if (CChainVertex* v = c->GetVertex(end)) return v;
  CChainVertex* v = image.AddVertex();
  v->Point = *c->GetEndPoint(end);
  c->AttachEnd(v, end);
  return v;
}

} // namespace

void CVectorImage::InsertIntersectionPoints() {
  const i32 n = chains_.GetSize();
  for (i32 i = 0; i < n; ++i) InsertSelfCrossings(*chains_[i]);
  Corv::CFastArray<u8, 1024> dirty;
  dirty.SetSize(n);
  for (u8& d : dirty) d = 1;
  auto anyDirty = [&] {
    for (u8 d : dirty)
      if (d) return true;
    return false;
  };
  while (anyDirty()) {
    for (i32 i = 0; i < n; ++i) {
      dirty[i] = 0;
      if (chains_[i]->Deleted) continue;
      for (i32 j = i + 1; j < n; ++j) {
        if (chains_[j]->Deleted || !(dirty[i] || dirty[j])) continue;
        if (InsertPairCrossings(*chains_[i], *chains_[j])) {
          dirty[i] = 1;
          dirty[j] = 1;
          InsertSelfCrossings(*chains_[i]);
          InsertSelfCrossings(*chains_[j]);
        }
      }
    }
  }
}

void CVectorImage::SplitLoops() {
  // The size is read again each turn, so chains appended by the splits are searched too.
  for (i32 ci = 0; ci < chains_.GetSize(); ++ci) {
    CChain* c = chains_[ci];
    if (c->Deleted || c->Count < 2) continue;
    i32 fi = -1, fj = -1;
    // Finds the smallest j that repeats an earlier point, so the points before j are distinct and
    // the loop from fi to fj has no smaller loop inside.
    for (i32 j = 1; j < c->Count && fi < 0; ++j)
      for (i32 i = 0; i < j; ++i)
        if (c->Points[i] == c->Points[j]) {
          fi = i;
          fj = j;
          break;
        }
    if (fi < 0) continue;
    const i32 last = c->Count - 1;
    if (fj == fi + 1) {
      if (c->Count == 2)
        c->MarkDeleted();
      else
        c->RemovePoint(fi == 0 ? 1 : fi);
    } else if (fi == 0 && fj == last) {
      // Already closed.
    } else if (fi == 0) {
      // For A B C A D the loop lies at the start: c keeps A B C A, closed at the vertex of its old
      // start, and rest is A D.
      CChainVertex* v = EndVertexOf(*this, c, 0);
      CChain* rest = c->Split(fj);
      c->AttachEnd(v, 1);
      rest->AttachEnd(v, 0);
    } else if (fj < last) {
      // For A B C D B E, fi = 1 and fj = 4 give A B, B C D B and B E, all meeting at v. The cut at
      // fj comes first, as cutting at fi would move point fj into the other piece.
      CChainVertex* v = AddVertex();
      v->Point = c->Points[fi];
      CChain* rest = c->Split(fj);
      CChain* loop = c->Split(fi);
      c->AttachEnd(v, 1);
      loop->AttachEnd(v, 0);
      loop->AttachEnd(v, 1);
      rest->AttachEnd(v, 0);
    } else {
      CChainVertex* v = EndVertexOf(*this, c, 1);
      CChain* loop = c->Split(fi);
      c->AttachEnd(v, 1);
      loop->AttachEnd(v, 0);
    }
  }
}

namespace {

// Joins chain x, cut at its inner point m, with chain y at its point n.
void ConnectAt(CVectorImage& image, CChain* x, i32 m, CChain* y, i32 n) {
  CChain* xTail = x->Split(m);
  CChainVertex* v;
  // An end of y lends its vertex and y stays whole; an inner point of y makes y split too, so that
  // four chain ends meet at v.
  if (n == 0) {
    v = EndVertexOf(image, y, 0);
  } else if (n == y->Count - 1) {
    v = EndVertexOf(image, y, 1);
  } else {
    v = image.AddVertex();
    v->Point = y->Points[n];
    CChain* yTail = y->Split(n);
    y->AttachEnd(v, 1);
    yTail->AttachEnd(v, 0);
  }
  x->AttachEnd(v, 1);
  xTail->AttachEnd(v, 0);
}

// Connects the first shared point of a and b; false when there is none. One
// scan, a's points outside and b's inside: the first equal pair that is not
// two chain ends cuts a when its point is inner to a, else b.
bool ConnectFirstCommonPoint(CVectorImage& image, CChain* a, CChain* b) {
  for (i32 i = 0; i < a->Count; ++i) {
    const bool innerA = i > 0 && i < a->Count - 1;
    for (i32 j = 0; j < b->Count; ++j) {
      if (a->Points[i] != b->Points[j]) continue;
      if (innerA) {
        ConnectAt(image, a, i, b, j);
        return true;
      }
      // Two ends at one point are passed over here; Normalize joins their vertices in step 6.
      if (j > 0 && j < b->Count - 1) {
        ConnectAt(image, b, j, a, i);
        return true;
      }
    }
  }
  return false;
}

} // namespace

void CVectorImage::SplitAtCommonPoints() {
  for (i32 i = 0; i < chains_.GetSize(); ++i) {
    if (chains_[i]->Deleted) continue;
    for (i32 j = i + 1; j < chains_.GetSize(); ++j) {
      // Repeats until the pair shares no such point: each cut turns an inner point into an end, so
      // the work runs out.
      for (;;) {
        CChain* a = chains_[i];
        CChain* b = chains_[j];
        if (a->Deleted || b->Deleted || !BoxesOverlap(a->Box, b->Box)) break;
        if (!ConnectFirstCommonPoint(*this, a, b)) break;
      }
    }
  }
}

void CVectorImage::Normalize() {
  // 1. Repeated neighbouring points.
  for (CChain* c : chains_) {
    if (c->Deleted) continue;
    // Runs backwards so that a removal does not shift points still to be checked. A B B drops
    // index 1, not 2, and A A B also drops 1, so the end points are kept.
    for (i32 k = c->Count - 1; k >= 1; --k) {
      if (c->Points[k] != c->Points[k - 1]) continue;
      if (c->Count == 2) {
        c->MarkDeleted();
        break;
      }
      c->RemovePoint(k >= 2 ? k - 1 : 1);
    }
  }
  // 2-4. Crossings, loops and shared points become vertices.
  InsertIntersectionPoints();
  SplitLoops();
  SplitAtCommonPoints();
  // 5. Spikes P, Q, P become P, Q with a free end at Q.
  for (i32 i = 0; i < chains_.GetSize(); ++i) {
    CChain* c = chains_[i];
    // SplitLoops leaves such a chain closed: A P Q P becomes A P and P Q P.
    if (c->Deleted || c->Count != 3 || c->Points[0] != c->Points[2]) continue;
    c->Count = 2;
    c->DetachEnd(1);
    CChainVertex* v = AddVertex();
    v->Point = c->Points[1];
    c->AttachEnd(v, 1);
    c->CalculateBoundingBox();
  }
  // 6. Vertices at one point become one.
  for (i32 i = 0; i < vertices_.GetSize(); ++i) {
    CChainVertex* vi = vertices_[i];
    if (vi->Degree() == 0) continue;
    for (i32 j = i + 1; j < vertices_.GetSize(); ++j) {
      CChainVertex* vj = vertices_[j];
      if (vj->Degree() == 0 || vj->Point != vi->Point) continue;
      while (vj->Degree() > 0) {
        // Copied, not referenced, because DetachEnd takes this link off the list. The emptied
        // vertex stays in vertices_ with degree 0 until PurgeDeleted.
        CChainEndLink link = vj->Links[0];
        link.chain->DetachEnd(link.end);
        link.chain->AttachEnd(vi, link.end);
      }
    }
  }
  // 7. Duplicated two-point segments.
  for (i32 i = 0; i < chains_.GetSize(); ++i) {
    CChain* a = chains_[i];
    if (a->Deleted) continue;
    for (i32 j = chains_.GetSize() - 1; j > i; --j) {
      CChain* b = chains_[j];
      if (a->Deleted || b->Deleted || a->Count != 2 || b->Count != 2) continue;
      if (!a->StartVertex || !a->EndVertex) continue;
      const bool same = (a->StartVertex == b->StartVertex && a->EndVertex == b->EndVertex) ||
                        (a->StartVertex == b->EndVertex && a->EndVertex == b->StartVertex);
      if (same) b->MarkDeleted();
    }
  }
}

void CVectorImage::MergeChainsAtPassVertices() {
  for (i32 i = 0; i < vertices_.GetSize(); ++i) {
    CChainVertex* v = vertices_[i];
    // A closed chain can have both links at one vertex and is not merged with itself.
    if (v->Degree() != 2 || v->Links[0].chain == v->Links[1].chain) continue;
    const CChainEndLink first = v->Links[0], second = v->Links[1];
    first.chain->Merge(first.end, second.chain, second.end);
  }
}
