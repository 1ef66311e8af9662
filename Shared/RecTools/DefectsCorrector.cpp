/*
 * Edits the chains and vertices of a vector image in place, in three independent passes that walk
 * it by index. Two of them free the far end of a chain and attach it to a new vertex; the third
 * marks chains deleted. Deleted chains keep their index, so each pass has to skip them.
 */
#include "Shared/RecTools/DefectsCorrector.h"

using Corv::i32;

CDefectsCorrector::CDefectsCorrector(CVectorImage& image, const CImageRect& imageRect)
    : image_(image), rect_(imageRect) {}

bool CDefectsCorrector::SplitClosedSpikes() {
  bool changed = false;
  for (i32 i = 0; i < image_.GetChainCount(); ++i) {
    CChain* c = image_.GetChain(i);
    // Three points with both ends at one vertex run out to the middle point and back: (5,5),
    // (5,4), (5,5) becomes the stroke (5,5), (5,4) with a new vertex at (5,4).
    if (c->Deleted || c->Count != 3 || !c->StartVertex || c->StartVertex != c->EndVertex) continue;
    c->Count = 2;
    c->DetachEnd(1);
    CChainVertex* v = image_.AddVertex();
    v->Point = c->Points[1];
    c->AttachEnd(v, 1);
    c->CalculateBoundingBox();
    changed = true;
  }
  return changed;
}

namespace {

// Expects equal counts and the same two end vertices, which RemoveDuplicateChains checks first. If
// the first points differ, b is read backwards: with n = 5, a's point 1 is compared with b's point
// 3.
bool SameInnerPoints(const CChain& a, const CChain& b) {
  const i32 n = a.Count;
  if (n <= 2) return true;
  const bool forward = a.Points[0] == b.Points[0];
  for (i32 k = 1; k < n - 1; ++k)
    if (a.Points[k] != (forward ? b.Points[k] : b.Points[n - 1 - k])) return false;
  return true;
}

} // namespace

bool CDefectsCorrector::RemoveDuplicateChains() {
  bool changed = false;
  for (i32 vi = 0; vi < image_.GetVertexCount(); ++vi) {
    CChainVertex* v = image_.GetVertex(vi);
    for (i32 l = 0; l < v->Degree(); ++l) {
      const CChainEndLink link = v->Links[l];
      CChain* a = link.chain;
      CChainVertex* w = link.GetFarVertex();
      // Chains between two different vertices are handled from the vertex with the lower index
      // only; a chain closed on one vertex has equal indices and passes.
      if (a->Deleted || !w || v->Index > w->Index) continue;
      for (i32 k = l + 1; k < v->Degree();) {
        const CChainEndLink other = v->Links[k];
        CChain* b = other.chain;
        if (!b->Deleted && b != a && b->Count == a->Count && other.GetFarVertex() == w && SameInnerPoints(*a, *b)) {
          b->MarkDeleted(); // removes its links, so k stays
          changed = true;
          continue;
        }
        ++k;
      }
    }
  }
  return changed;
}

void CDefectsCorrector::ExtendDots() {
  for (i32 i = 0; i < image_.GetChainCount(); ++i) {
    CChain* c = image_.GetChain(i);
    if (c->Deleted || c->Count != 1) continue;
    const CImagePoint p = c->Points[0];
    if (!c->StartVertex || c->StartVertex != c->EndVertex || c->StartVertex->Degree() != 2 || !rect_.PtInRect(p))
      CORV_INTERNAL_ERROR("Shared/RecTools/DefectsCorrector", 93);
    const CImagePoint below(p.x, p.y + 1);
    // With no room for the point below, the dot is dropped; otherwise (7,3) becomes the stroke
    // (7,3), (7,4).
    if (!rect_.PtInRect(below)) {
      c->MarkDeleted();
      continue;
    }
    c->DetachEnd(1);
    c->AppendPoint(below.x, below.y);
    CChainVertex* v = image_.AddVertex();
    v->Point = below;
    c->AttachEnd(v, 1);
    c->CalculateBoundingBox();
  }
}
