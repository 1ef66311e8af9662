// Division of a text line's strokes.
//
//   Build                          the stages in their fixed order
//   components                     MergeTinyComponents, MergeOverlappingComponents,
//                                  MergeEnclosedComponents, RenumberPieceComponents
//   pieces (through a merge list)  MergeOverlappingPieces, MergeSmallPieces,
//                                  MergeLoopPieces
//   pieces (pair by pair)          MergeStackedPieces (ShouldMergeStacked, PassesTurnTest)
//   SplitAtBridge                  a piece cut through a steep straight stroke
//                                  between two junctions (CBridgePartition)
//   WriteOutput                    the pieces with their cut classes
#include "Scriptor/Scriptor/VectorLineDivisionBuilder.h"

#include "Scriptor/Scriptor/VectorConnectedComponentsFinder.h"
#include "Scriptor/Scriptor/VectorCutPointsFinder.h"

#include "Shared/RecTools/VectorImage.h"

#include <algorithm>
#include <cstdlib>

using Corv::i32;

namespace {

constexpr const char* kSource = "Scriptor/VectorLineDivisionBuilder";

i32 SizeOf(const CVectorImagePart& p) { return std::max(p.Rect.Width(), p.Rect.Height()); }
i32 CentreX(const CVectorImagePart& p) { return (p.Rect.left + p.Rect.right) / 2; }
i32 Gap(const CVectorCutPoint& cut) { return cut.RightLimit - cut.LeftLimit; }
i32 Overlap(const CVectorCutPoint& cut) { return cut.LeftLimit - cut.RightLimit; }

} // namespace

CVectorLineDivisionBuilder::CVectorLineDivisionBuilder(CVectorImage& image, const CRLEImage& transposed,
                                                       CVectorImageDivision& output, i32 h, i32 pen,
                                                       bool noPunctuation)
    : image_(&image), transposed_(&transposed), output_(&output), h_(h), pen_(pen),
      noPunctuation_(noPunctuation), third_(h / 3), twoPen_((2 * pen + 512) >> 10) {
  if (output.GetPartCount() != 0) CORV_INTERNAL_ERROR(kSource, 30);
}

void CVectorLineDivisionBuilder::Build() {
  if (image_->GetChainCount() == 0) return;
  CVectorConnectedComponentsFinder(*image_, components_).Find();
  CVectorCutPointsFinder(*image_, *transposed_, h_, pen_, components_, pieces_).Find();
  chainIndex_.clear();
  chainIndex_.reserve(static_cast<std::size_t>(image_->GetChainCount()));
  for (i32 c = 0; c < image_->GetChainCount(); ++c) chainIndex_[image_->GetChain(c)] = c;

  MergeTinyComponents();
  RenumberPieceComponents();
  MergeOverlappingComponents();
  RenumberPieceComponents();
  MergeEnclosedComponents();
  RenumberPieceComponents();
  pieces_.Sort(&CVectorImageDivision::CompareByComponentAndCenter);
  MergeOverlappingPieces();
  while (MergeSmallPieces()) {
  }
  while (MergeLoopPieces()) {
  }
  MergeStackedPieces();
  while (MergeLoopPieces()) {
  }
  for (i32 i = 0; i < pieces_.GetPartCount(); ++i)
    while (SplitAtBridge(i)) {
    }
  WriteOutput();
}

template <class F> void CVectorLineDivisionBuilder::ForEachComponent(i32 outOfStepLine, i32 unreachedLine, F&& visit) {
  // The pieces may be merged by the visit: the count is read again each time.
  i32 p = 0;
  for (i32 c = 0; c < components_.GetPartCount(); ++c) {
    const i32 first = p;
    while (p < pieces_.GetPartCount() && pieces_.GetPart(p).Component == c) ++p;
    if (p < pieces_.GetPartCount() && pieces_.GetPart(p).Component < c) CORV_INTERNAL_ERROR(kSource, outOfStepLine);
    if (p > first) {
      const i32 before = pieces_.GetPartCount();
      visit(c, first, p - 1);
      p -= before - pieces_.GetPartCount();
    }
  }
  if (p != pieces_.GetPartCount()) CORV_INTERNAL_ERROR(kSource, unreachedLine);
}

void CVectorLineDivisionBuilder::RenumberPieceComponents() {
  i32 p = pieces_.GetPartCount() - 1;
  for (i32 q = components_.GetPartCount() - 1; q >= 0; --q) {
    CVectorImagePart& component = components_.GetPart(q);
    while (p >= 0 && pieces_.GetPart(p).Component >= component.Component) pieces_.GetPart(p--).Component = q;
    component.Component = q;
  }
  if (p >= 0) CORV_INTERNAL_ERROR(kSource, 173);
}

void CVectorLineDivisionBuilder::MergeListed() {
  Corv::QuickSort(mergeList_.Data(), mergeList_.GetSize());
  for (i32 k = mergeList_.GetSize() - 1; k >= 0; --k) {
    if (k + 1 < mergeList_.GetSize() && mergeList_[k] == mergeList_[k + 1]) continue;
    pieces_.MergeParts(mergeList_[k], 1);
  }
  mergeList_.RemoveAll();
}

void CVectorLineDivisionBuilder::MergeTinyComponents() {
  const i32 count = components_.GetPartCount();
  if (count < 3) return;
  struct CProbe {
    bool small;
    CImagePoint centre;
  };
  auto probe = [&](i32 i) {
    const CVectorImagePart& part = components_.GetPart(i);
    if (!part.Rect.IsDefined()) CORV_INTERNAL_ERROR(kSource, 117);
    return CProbe{SizeOf(part) * 1024 < 2 * pen_,
                  {(part.Rect.left + part.Rect.right) / 2, (part.Rect.top + part.Rect.bottom) / 2}};
  };
  CProbe next = probe(count - 1);
  for (i32 i = count - 2; i >= 1; --i) {
    const CProbe here = probe(i);
    if (here.small && next.small &&
        VectorLength(next.centre.x - here.centre.x, next.centre.y - here.centre.y) * 1024 < 2 * pen_)
      components_.MergeParts(i, 1);
    next = here;
  }
}

void CVectorLineDivisionBuilder::MergeOverlappingComponents() {
  for (i32 i = components_.GetPartCount() - 1; i >= 1; --i) {
    const CVectorCutPoint& cut = components_.GetCut(i);
    if (Gap(cut) >= -third_) continue;
    i32 yl = -1, yr = -1;
    components_.GetCutEndPoints(i, yl, yr);
    if (std::abs(yr - yl) < Overlap(cut)) components_.MergeParts(i - 1, 1);
  }
}

void CVectorLineDivisionBuilder::MergeEnclosedComponents() {
  for (i32 i = 0; i < components_.GetPartCount();) {
    const i32 right = components_.GetPart(i).Rect.right;
    bool merged = false;
    for (i32 j = i + 1; j < components_.GetPartCount() && components_.GetPart(j).Rect.left < right; ++j) {
      if (components_.GetPart(j).Rect.right < right) {
        components_.MergeParts(i, j - i);
        merged = true;
        break;
      }
    }
    if (!merged) ++i;
  }
}

void CVectorLineDivisionBuilder::MergeOverlappingPieces() {
  ForEachComponent(184, 201, [&](i32, i32 first, i32 last) {
    for (i32 j = first; j < last; ++j) {
      const CVectorCutPoint& cut = pieces_.GetCut(j + 1);
      if (Gap(cut) >= -third_) continue;
      i32 yl = -1, yr = -1;
      pieces_.GetCutEndPoints(j + 1, yl, yr);
      if (std::abs(yr - yl) < Overlap(cut)) mergeList_.Add(j);
    }
  });
  MergeListed();
}

bool CVectorLineDivisionBuilder::MergeLoopPieces() {
  pieceOfChain_.SetSize(image_->GetChainCount());
  std::fill(pieceOfChain_.begin(), pieceOfChain_.end(), -1);
  for (i32 p = 0; p < pieces_.GetPartCount(); ++p) {
    const CVectorImagePart& part = pieces_.GetPart(p);
    for (i32 k = part.FirstChain; k < part.FirstChain + part.ChainCount; ++k) {
      i32& entry = pieceOfChain_[chainIndex_.at(pieces_.GetChain(k))];
      if (entry != -1) CORV_INTERNAL_ERROR(kSource, 258);
      entry = p;
    }
  }
  const i32 lastPiece = pieces_.GetPartCount() - 1;
  ForEachComponent(235, 235, [&](i32, i32 first, i32 last) {
    for (i32 j = first; j <= last && j < lastPiece; ++j) {
      Corv::CFastArray<const CChainVertex*, 8> leftSide, rightSide;
      i32 nearestLeft = -1, nearestRight = 0x7FFFFFFF;
      const CVectorImagePart& part = pieces_.GetPart(j);
      for (i32 k = part.FirstChain; k < part.FirstChain + part.ChainCount; ++k) {
        for (i32 end = 0; end < 2; ++end) {
          const CChainVertex* v = pieces_.GetChain(k)->GetVertex(end);
          if (!v) continue;
          for (const CChainEndLink& link : v->Links) {
            const auto it = chainIndex_.find(link.chain);
            if (it == chainIndex_.end()) continue;
            const i32 p = pieceOfChain_[it->second];
            if (p < 0 || p == j) continue;
            auto& side = p < j ? leftSide : rightSide;
            if (std::find(side.begin(), side.end(), v) == side.end()) side.Add(v);
            if (p < j)
              nearestLeft = std::max(nearestLeft, p);
            else
              nearestRight = std::min(nearestRight, p);
          }
        }
      }
      if (leftSide.GetSize() >= 2)
        for (i32 q = nearestLeft; q < j; ++q) mergeList_.Add(q);
      if (rightSide.GetSize() >= 2 && j < nearestRight)
        for (i32 q = j; q < nearestRight; ++q) mergeList_.Add(q);
    }
  });
  const bool listed = !mergeList_.IsEmpty();
  MergeListed();
  return listed;
}

bool CVectorLineDivisionBuilder::MergeSmallPieces() {
  const i32 lastPiece = pieces_.GetPartCount() - 1;
  ForEachComponent(325, 378, [&](i32, i32 first, i32 last) {
    for (i32 j = first; j < last && j < lastPiece; ++j) {
      const i32 size = SizeOf(pieces_.GetPart(j));
      if (j == first && size <= twoPen_) {
        mergeList_.Add(j);
      } else if (j + 1 == last && SizeOf(pieces_.GetPart(j + 1)) <= twoPen_) {
        mergeList_.Add(j);
      } else if (size * 1024 <= (2 * pen_) / 3 && pieces_.CountConnectedParts(j) < 3) {
        const bool a = pieces_.HaveCommonVertex(j, j + 1);
        const bool b = j >= 1 && pieces_.HaveCommonVertex(j, j - 1);
        if (a && !b) {
          mergeList_.Add(j);
        } else if (b && !a) {
          mergeList_.Add(j - 1);
        } else if (a && b) {
          const i32 centre = CentreX(pieces_.GetPart(j));
          const bool toLeft = std::abs(centre - CentreX(pieces_.GetPart(j - 1))) <=
                              std::abs(centre - CentreX(pieces_.GetPart(j + 1)));
          mergeList_.Add(toLeft ? j - 1 : j);
        }
      }
    }
  });
  const bool listed = !mergeList_.IsEmpty();
  MergeListed();
  return listed;
}

bool CVectorLineDivisionBuilder::SharesVertexWithOther(i32 piece, i32 other, i32 first, i32 last) const {
  for (i32 q = first; q <= last; ++q)
    if (q != piece && q != other && pieces_.HaveCommonVertex(piece, q)) return true;
  return false;
}

bool CVectorLineDivisionBuilder::PassesTurnTest(i32 a, i32 b, const CChainVertex* v) const {
  auto nextTo = [&](i32 piece) {
    const CVectorImagePart& part = pieces_.GetPart(piece);
    for (i32 k = part.FirstChain; k < part.FirstChain + part.ChainCount; ++k) {
      const CChain* c = pieces_.GetChain(k);
      for (i32 end = 0; end < 2; ++end)
        if (c->GetVertex(end) == v && c->Count >= 2) return *c->GetPointFromEnd(end, 1);
    }
    return v->Point;
  };
  const CImagePoint p = nextTo(a), q = nextTo(b), o = v->Point;
  const bool pRight = p.x >= o.x, qRight = q.x >= o.x;
  if (pRight && !qRight) return false;
  if (pRight && qRight)
    return std::abs(VectorDirection(p.x - o.x, p.y - o.y)) > std::max(std::abs(VectorDirection(q.x - o.x, q.y - o.y)), 45);
  if (!pRight && !qRight)
    return std::abs(VectorDirection(o.x - q.x, o.y - q.y)) > std::max(std::abs(VectorDirection(o.x - p.x, o.y - p.y)), 45);
  return true;
}

bool CVectorLineDivisionBuilder::ShouldMergeStacked(i32 k, i32 first, i32 last) const {
  const CImageRect& a = pieces_.GetPart(k).Rect;
  const CImageRect& b = pieces_.GetPart(k + 1).Rect;
  // 1. One lies horizontally inside the other.
  if ((b.left < a.left && a.right <= b.right) || (b.left == a.left && a.right < b.right)) {
    if (!SharesVertexWithOther(k, k + 1, first, last)) return true;
  } else if (b.left >= a.left && b.right <= a.right) {
    if (!SharesVertexWithOther(k + 1, k, first, last)) return true;
  }
  // 2. A pass vertex where the stroke goes on without turning back.
  if (const CChainVertex* v = pieces_.FindCommonVertex(k, k + 1))
    if (v->Degree() == 2 && !PassesTurnTest(k, k + 1, v)) return true;
  const i32 wA = a.Width(), wB = b.Width(), hA = a.Height(), hB = b.Height();
  const i32 minW = std::min(wA, wB), maxW = std::max(wA, wB);
  const CVectorCutPoint& cut = pieces_.GetCut(k + 1);
  const i32 ov = Overlap(cut);
  // 3. The narrower one overlaps the other completely.
  if (ov == minW && maxW / 2 < std::max(h_ / 15, ov)) return true;
  // 4. Something left of the cut reaches past B.
  if (cut.LeftLimit > b.right) return true;
  // 5. Keep apart unless both are small, tall and vertically close; a short
  // piece standing apart is kept only where punctuation may appear.
  const i32 vov = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  const bool apart = vov * 1024 >= (3 * pen_) / 2 || vov < 0 || maxW * 1024 >= 2 * pen_ || hA <= wA || hB <= wB;
  const bool punctuationOk =
      !noPunctuation_ || ((Gap(pieces_.GetCut(k)) * 1024 <= pen_ || hA >= h_ / 3) &&
                          (Gap(pieces_.GetCut(k + 2)) * 1024 <= pen_ || hB >= h_ / 3));
  return !(apart && punctuationOk);
}

void CVectorLineDivisionBuilder::MergeStackedPieces() {
  ForEachComponent(420, 497, [&](i32, i32 first, i32 last) {
    for (bool merged = true; merged;) {
      merged = false;
      for (i32 k = first; k < last;) {
        if (ShouldMergeStacked(k, first, last)) {
          pieces_.MergeParts(k, 1);
          --last;
          merged = true;
        } else {
          ++k;
        }
      }
    }
  });
}

namespace {

// The chains of one piece split into the strokes left and right of a bridge.
class CBridgePartition {
public:
  CBridgePartition(const Corv::CFastArray<CChain*, 32>& chains, i32 bridge) : chains_(chains), bridge_(bridge) {
    side_.SetSize(chains.GetSize());
    std::fill(side_.begin(), side_.end(), kNone);
  }

  static constexpr i32 kNone = 0, kLeft = 1, kRight = 2, kTemporary = 3;

  i32 IndexOf(const CChain* c) const {
    for (i32 k = 0; k < chains_.GetSize(); ++k)
      if (chains_[k] == c) return k;
    return -1;
  }
  i32 SideOf(i32 k) const { return side_[k]; }
  i32 Count(i32 side) const { return static_cast<i32>(std::count(side_.begin(), side_.end(), side)); }

  // Seeds the side with the chains (those of the piece, each once).
  void Seed(i32 side, const CChain* a, const CChain* b, i32& length) {
    for (const CChain* c : {a, b}) {
      const i32 k = IndexOf(c);
      if (k < 0 || side_[k] != kNone) continue;
      side_[k] = side;
      length += c->CalculateTotalLength();
    }
  }
  // Grows the side over the piece's chains from the far ends of its chains
  // (or from one vertex), lowest vertex index first; done vertices are not
  // entered again.
  void Grow(i32 side, const CChainVertex* from, i32* length) {
    Corv::CFastArray<const CChainVertex*, 16> queue;
    if (from) {
      queue.Add(from);
    } else {
      for (i32 k = 0; k < chains_.GetSize(); ++k)
        if (side_[k] == side)
          for (i32 end = 0; end < 2; ++end) Queue(queue, chains_[k]->GetVertex(end));
    }
    while (!queue.IsEmpty()) {
      i32 best = 0;
      for (i32 q = 1; q < queue.GetSize(); ++q)
        if (queue[q]->Index < queue[best]->Index) best = q;
      const CChainVertex* v = queue[best];
      queue[best] = queue[queue.GetSize() - 1];
      queue.SetSize(queue.GetSize() - 1);
      if (IsDone(v)) continue;
      done_.Add(v);
      for (const CChainEndLink& link : v->Links) {
        const i32 k = IndexOf(link.chain);
        if (k < 0 || k == bridge_ || side_[k] == side) continue;
        side_[k] = side;
        if (length) *length += link.chain->CalculateTotalLength();
        Queue(queue, link.GetFarVertex());
      }
    }
  }
  void MarkDone(const CChainVertex* v) { done_.Add(v); }
  void Move(i32 from, i32 to) {
    for (i32& s : side_)
      if (s == from) s = to;
  }
  CImageRect RectOf(i32 side) const {
    CImageRect r = EMPTY_RECT;
    for (i32 k = 0; k < chains_.GetSize(); ++k)
      if (side_[k] == side) r.Union(chains_[k]->Box);
    return r;
  }

private:
  const Corv::CFastArray<CChain*, 32>& chains_;
  i32 bridge_;
  Corv::CFastArray<i32, 32> side_;
  Corv::CFastArray<const CChainVertex*, 16> done_;

  bool IsDone(const CChainVertex* v) const { return std::find(done_.begin(), done_.end(), v) != done_.end(); }
  void Queue(Corv::CFastArray<const CChainVertex*, 16>& queue, const CChainVertex* v) const {
    if (v && !IsDone(v) && std::find(queue.begin(), queue.end(), v) == queue.end()) queue.Add(v);
  }
};

// The two chains other than the bridge at a vertex of three chain ends, the
// one with the smaller centre x first; false when one is a spur.
bool SidesAt(const CChainVertex* v, const CChain* bridge, i32 spurLength, const CChain*& left, const CChain*& right) {
  const CChain* other[2] = {nullptr, nullptr};
  i32 n = 0;
  for (const CChainEndLink& link : v->Links)
    if (link.chain != bridge && n < 2) other[n++] = link.chain;
  if (n < 2) return false;
  for (const CChain* c : other) {
    const CChainVertex* far = c->StartVertex == v ? c->EndVertex : c->StartVertex;
    if (far && far->Degree() == 1 && c->CalculateTotalLength() <= spurLength) return false;
  }
  const bool swap = other[1]->Box.left + other[1]->Box.right < other[0]->Box.left + other[0]->Box.right;
  left = other[swap ? 1 : 0];
  right = other[swap ? 0 : 1];
  return true;
}

} // namespace

bool CVectorLineDivisionBuilder::SplitAtBridge(i32 p) {
  const CVectorImagePart piece = pieces_.GetPart(p);
  Corv::CFastArray<CChain*, 32> chains;
  for (i32 k = piece.FirstChain; k < piece.FirstChain + piece.ChainCount; ++k) chains.Add(pieces_.GetChain(k));
  const i32 roundPen = (pen_ + 512) >> 10;
  for (i32 b = 0; b < chains.GetSize(); ++b) {
    CChain* bridge = chains[b];
    const CChainVertex* vs = bridge->StartVertex;
    const CChainVertex* ve = bridge->EndVertex;
    if (!vs || !ve || vs == ve || vs->Degree() != 3 || ve->Degree() != 3) continue;
    const i32 length = bridge->CalculateTotalLength();
    if (bridge->Box.Width() * 1024 > pen_ + (bridge->Box.Height() / 4) * 1024) continue;
    if (bridge->CalculateMaxDeviation() > length / 10) continue;
    const i32 spur = std::max(length, roundPen);
    const CChain *startLeft, *startRight, *endLeft, *endRight;
    if (!SidesAt(vs, bridge, spur, startLeft, startRight) || !SidesAt(ve, bridge, spur, endLeft, endRight)) continue;
    CBridgePartition part(chains, b);
    if (part.IndexOf(startLeft) < 0 && part.IndexOf(endLeft) < 0) continue;
    if (part.IndexOf(startRight) < 0 && part.IndexOf(endRight) < 0) continue;

    // The partition of the other chains.
    i32 lenL = 0, lenR = 0;
    part.Seed(CBridgePartition::kLeft, startLeft, endLeft, lenL);
    bool clash = false;
    for (const CChain* c : {startRight, endRight}) {
      const i32 k = part.IndexOf(c);
      clash |= k >= 0 && part.SideOf(k) == CBridgePartition::kLeft;
    }
    part.MarkDone(vs);
    part.MarkDone(ve);
    part.Grow(CBridgePartition::kLeft, nullptr, &lenL);
    for (const CChain* c : {startRight, endRight}) {
      const i32 k = part.IndexOf(c);
      clash |= k >= 0 && part.SideOf(k) == CBridgePartition::kLeft;
    }
    if (clash) continue;
    part.Seed(CBridgePartition::kRight, startRight, endRight, lenR);
    part.Grow(CBridgePartition::kRight, nullptr, &lenR);
    const i32 midX = (vs->Point.x + ve->Point.x) / 2;
    for (;;) {
      const i32 sorted = part.Count(CBridgePartition::kLeft) + part.Count(CBridgePartition::kRight);
      if (sorted > chains.GetSize() - 1) CORV_INTERNAL_ERROR(kSource, 630);
      if (sorted == chains.GetSize() - 1) break;
      i32 next = -1;
      for (i32 k = 0; k < chains.GetSize() && next < 0; ++k)
        if (k != b && part.SideOf(k) == CBridgePartition::kNone) next = k;
      if (next < 0) CORV_INTERNAL_ERROR(kSource, 636);
      part.Grow(CBridgePartition::kTemporary, chains[next]->StartVertex, nullptr);
      if (part.Count(CBridgePartition::kTemporary) == 0) CORV_INTERNAL_ERROR(kSource, 644);
      const CImageRect r = part.RectOf(CBridgePartition::kTemporary);
      part.Move(CBridgePartition::kTemporary,
                (r.left + r.right) / 2 > midX ? CBridgePartition::kRight : CBridgePartition::kLeft);
    }
    if (part.Count(CBridgePartition::kLeft) + part.Count(CBridgePartition::kRight) != chains.GetSize() - 1)
      CORV_INTERNAL_ERROR(kSource, 725);

    CImageRect rl = part.RectOf(CBridgePartition::kLeft);
    CImageRect rr = part.RectOf(CBridgePartition::kRight);
    if (rl.IsEmpty() || rr.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 548);
    rl.Union(bridge->Box);
    rr.Union(bridge->Box);
    const i32 m = std::max(std::min(rl.Width(), rr.Width()) / 3, roundPen);
    const bool firstShared = pieces_.GetCut(p).Class == CUT_SHARED_CHAIN;
    const bool lastShared = pieces_.GetCut(p + 1).Class == CUT_SHARED_CHAIN;
    const i32 lastIndex = chains.GetSize() - 1;
    if (!(rl.right < rr.left + m)) continue;
    if (std::max(rl.Height(), rl.Width()) * 1024 <= 2 * pen_) continue;
    if (std::max(rr.Height(), rr.Width()) * 1024 <= 2 * pen_) continue;
    if (length >= std::min(lenL, lenR)) continue;
    if ((std::min(rl.bottom, rr.bottom) - std::max(rl.top, rr.top)) * 1024 < pen_) continue;
    if (firstShared && part.SideOf(0) != CBridgePartition::kLeft) continue;
    if (lastShared && part.SideOf(lastIndex) != CBridgePartition::kRight) continue;

    // Two parts in place of the piece, the bridge shared between them.
    const i32 classBefore = pieces_.GetCut(p).Class;
    const i32 classAfter = pieces_.GetCut(p + 1).Class;
    pieces_.RemovePart(p);
    pieces_.InsertPart(p);
    pieces_.InsertPart(p);
    pieces_.GetCut(p).Class = classBefore;
    pieces_.GetCut(p + 2).Class = classAfter;
    for (i32 q = p; q <= p + 1; ++q) {
      pieces_.GetPart(q).Component = piece.Component;
      pieces_.GetPart(q).Size = piece.Size;
    }
    if (firstShared) pieces_.ShareWithLeft(p);
    for (i32 k = 0; k < chains.GetSize(); ++k)
      if (part.SideOf(k) == CBridgePartition::kLeft && !(firstShared && k == 0))
        pieces_.InsertChainIntoPart(p, chains[k]);
    for (i32 k = 0; k < chains.GetSize(); ++k)
      if (part.SideOf(k) == CBridgePartition::kRight && !(lastShared && k == lastIndex))
        pieces_.InsertChainIntoPart(p + 1, chains[k]);
    if (lastShared) pieces_.ShareWithRight(p + 1);
    pieces_.AddSharedChain(p, bridge);
    return true;
  }
  return false;
}

void CVectorLineDivisionBuilder::WriteOutput() {
  *output_ = pieces_;
  const i32 count = output_->GetPartCount();
  output_->GetCut(0).Class = CUT_OTHER_COMPONENT;
  output_->GetCut(count).Class = CUT_OTHER_COMPONENT;
  for (i32 k = 1; k < count; ++k) {
    const CVectorImagePart& left = output_->GetPart(k - 1);
    const CVectorImagePart& right = output_->GetPart(k);
    i32 cls = left.Component == right.Component ? CUT_SAME_COMPONENT : CUT_OTHER_COMPONENT;
    if (left.FirstChain + left.ChainCount > right.FirstChain) cls = CUT_SHARED_CHAIN;
    output_->GetCut(k).Class = cls;
  }
}
