// The module's description of one host text line, and the cells of a line.
#pragma once

#include "inc/RecognizerBlock.h"

#include "corvel/Containers.h"
#include "corvel/Rect.h"

// One cell of a line: a box of a comb or boxed field, or a block zone that
// crosses the line. A plain value.
struct CLineCell {
  Corv::i32 Left;
  Corv::i32 Right;
  // Host cell: its value; zone cell: the distance within which the cell
  // counts as touching an end of the line.
  Corv::i32 Value;
  // Host cell: its kind; zone cell: 2 when made, then 0 (touches the left
  // end of the line) or 1 (touches the right end).
  Corv::i32 Kind;
  // Zone cell: the zone inside the line band, widened by 2 pixels; host cell: empty.
  Corv::CRect Area;

  CLineCell() : Area{} {}
  CLineCell(Corv::i32 left, Corv::i32 right, Corv::i32 value, Corv::i32 kind, const Corv::CRect& area)
      : Left(left), Right(right), Value(value), Kind(kind), Area(area) {}
  explicit CLineCell(const ILineCell& cell);

  void Shift(Corv::i32 dx) {
    Left += dx;
    Right += dx;
  }
};

// Page-image pixels, y downwards, until the column moves the record into the
// coordinates of its region.
class CTextLineDescriptionExt {
public:
  CTextLineDescriptionExt(const ITextLineDescription* line, IRecognizerBlock* block);
  // Copies every field but Cells, which starts empty.
  CTextLineDescriptionExt(const CTextLineDescriptionExt& other);
  CTextLineDescriptionExt(CTextLineDescriptionExt&& other) noexcept;
  CTextLineDescriptionExt& operator=(const CTextLineDescriptionExt& other);
  CTextLineDescriptionExt& operator=(CTextLineDescriptionExt&& other) noexcept;
  ~CTextLineDescriptionExt() = default;

  void Shift(Corv::i32 dx, Corv::i32 dy);
  bool IsValid() const;
  Corv::i32 XHeight() const { return Baseline - MeanLine; }

  Corv::i32 Baseline = 0;
  Corv::i32 MeanLine = 0;
  // Row after the last row of the line image.
  Corv::i32 BottomLine = 0;
  // First row of the line image.
  Corv::i32 TopLine = 0;
  Corv::CRect UpperZone{};
  Corv::CRect LowerZone{};
  Corv::CArray<CLineCell> ZoneCells;
  Corv::u8 IsSkipped = 0;
  Corv::i32 Left = 0;
  Corv::i32 Right = 0;
  IRecognizerBlock* Block = nullptr; // not counted
  Corv::i32 GridValue1 = -1;
  Corv::CArray<Corv::CRect> CellRects;
  Corv::CArray<CLineCell> Cells;
  Corv::i32 GridValue2 = 0;

private:
  // Every field but Cells; the arrays are moved from an rvalue.
  template <class Other> void AssignAllButCells(Other&& other);
};

// Rectangles that are non-empty in the strict sense: left < right and top < bottom.
inline bool IsStrictRect(const Corv::CRect& r) { return r.left < r.right && r.top < r.bottom; }

// The union of two rectangles; an empty one adds nothing.
Corv::CRect UniteRects(const Corv::CRect& a, const Corv::CRect& b);
// The intersection; all zero when they do not overlap.
Corv::CRect IntersectRects(const Corv::CRect& a, const Corv::CRect& b);
