#include "Scriptor/LineFrag/GRAPHBND.h"

#include "Scriptor/Scriptor/Line.h"

#include <algorithm>

using Corv::i32;

namespace {
constexpr const char* kSource = "LineFrag/GRAPHBND";
} // namespace

CGraphBound::CGraphBound(const CLine& line) : bound_(line.Image()), line_(&line) {
  if (GapCount() > 0) {
    const CGapRecord& gap = (*line.GetGaps())[0];
    bound_.CopyOnWrite()->SetGap(gap.Left, gap.Right);
  }
}

i32 CGraphBound::GapCount() const { return line_->GetGaps() ? line_->GetGaps()->GetGapCount() : 0; }

const CGapRecord& CGraphBound::CurrentGap() const { return (*line_->GetGaps())[gapIndex_]; }

void CGraphBound::MoveTo(i32 i) {
  if (i < gapIndex_) CORV_INTERNAL_ERROR(kSource, 40);
  if (i == gapIndex_) return;
  const CGapRecord& gap = (*line_->GetGaps())[i];
  bound_.CopyOnWrite()->SetGap(gap.Left, gap.Right);
  gapIndex_ = i;
}

void CGraphBound::AdvancePastGaps(i32 beforeColumn) {
  const CGapFinder& gaps = *line_->GetGaps();
  while (gapIndex_ + 1 < GapCount()) {
    const CGapRecord& next = gaps[gapIndex_ + 1];
    if (next.Right > beforeColumn && bound_.Body().IsLeftOfGap(next.Left, next.Right)) break;
    ++gapIndex_;
  }
}

void CGraphBound::MoveToBound(const CGraphBound& other) {
  const i32 order = bound_.Body().Compare(other.bound_.Body());
  if (order == 0) return;
  if (order != -1) CORV_INTERNAL_ERROR(kSource, 60);
  bound_ = other.bound_;
  AdvancePastGaps(-32768);
}

void CGraphBound::MoveToColumn(i32 x) {
  bound_.CopyOnWrite()->SetStraight(x);
  AdvancePastGaps(x);
}

i32 CGraphBound::DistanceToInterval(i32 x, i32 a, i32 b) { return std::max({a - x, x - b, 0}); }
