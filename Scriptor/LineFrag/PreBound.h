// The corridor a bound through one cut of a line division may use in every
// row: where the left side's ink ends and where the right side's begins.
// It starts from whole part rectangles and refines only the rows that are
// too narrow or cross the cut, one contributor (a part, then a chain) per
// step, down to the exact course of the strokes.
#pragma once

#include "Scriptor/Scriptor/VectorImageDivision.h"

#include <algorithm>
#include <vector>

class CPreBound {
public:
  static constexpr Corv::i32 EMPTY_LEFT = -2147483647 - 1;
  static constexpr Corv::i32 EMPTY_RIGHT = 2147483647;

  struct CRow {
    // Largest x of left ink (left side) or smallest x of right ink.
    Corv::i32 Value = 0;
    // The limit of the chains traced through the row; -1 for none.
    Corv::i32 Exact = -1;
    // Chains (division list indexes) and parts whose rectangles contribute.
    Corv::CFastArray<Corv::u32, 4> Chains;
    Corv::CFastArray<Corv::u32, 2> Parts;
    bool Left = false;
  };

  // pen: the pen width rounded up to whole pixels.
  CPreBound(Corv::i32 rows, Corv::i32 pen, const CVectorImageDivision& division, Corv::i32 cut);

  void AddLeftPart(Corv::i32 i);
  void AddRightPart(Corv::i32 i);
  // Refines row y until it no longer conflicts with the cut; false when the
  // traced strokes of the two sides cross.
  bool ResolveRow(Corv::i32 y);
  // Left values raised to at least lo, right values lowered to at most hi.
  void Clamp(Corv::i32 lo, Corv::i32 hi);
  void GetLimits(Corv::CFastArray<Corv::i32, 100>& left, Corv::CFastArray<Corv::i32, 100>& right) const;

  const CRow& LeftRow(Corv::i32 y) const { return left_[y]; }
  const CRow& RightRow(Corv::i32 y) const { return right_[y]; }

private:
  std::vector<CRow> left_;
  std::vector<CRow> right_;
  const CVectorImageDivision* division_;
  Corv::i32 margin_;
  Corv::i32 cutLeft_;
  Corv::i32 cutRight_;

  Corv::i32 RowCount() const { return static_cast<Corv::i32>(left_.size()); }
  static bool IsEmpty(const CRow& row) { return row.Value == (row.Left ? EMPTY_LEFT : EMPTY_RIGHT); }
  static Corv::i32 Extreme(const CRow& row, Corv::i32 a, Corv::i32 b) {
    return row.Left ? std::max(a, b) : std::min(a, b);
  }
  void AddPart(Corv::i32 i, bool left);
  void RecomputeValue(CRow& row) const;
  bool Conflict(Corv::i32 y) const;
  bool Refine(Corv::i32 y, bool left);
  void ExplodePart(Corv::i32 part, bool left);
  void TraceChain(Corv::i32 chain, bool left);
};
