// Division of a text line's strokes.
//
//   Build                          the stages in their fixed order
//   components                     MergeTinyComponents, MergeOverlappingComponents,
//                                  MergeEnclosedComponents, RenumberPieceComponents
//   pieces (through a merge list)  MergeOverlappingPieces, MergeSmallPieces,
//                                  MergeLoopPieces
//   pieces (pair by pair)          MergeStackedPieces (ShouldMergeStacked, PassesTurnTest)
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
