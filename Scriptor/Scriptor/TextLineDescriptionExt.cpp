/*
 * Turns a host text line into a plain record that the column can store, move and shift, and
 * supplies the rectangle arithmetic used on its zones. The constructor reads the host line once,
 * limits its height and rejects inconsistent values; the zones and zone cells start empty and are
 * filled by the column. Copying and moving share one helper but differ in the host cells, which
 * only a move carries over. The block pointer is borrowed, so the block must outlive any use of it
 * through the record.
 */
#include "Scriptor/Scriptor/TextLineDescriptionExt.h"

#include <algorithm>
#include <utility>

namespace {
constexpr const char* kSource = "Scriptor/Scriptor/TextLineDescriptionExt";
} // namespace

CLineCell::CLineCell(const ILineCell& cell) : Area{} {
  Left = cell.GetLeft();
  Right = cell.GetRight();
  Value = cell.GetValue();
  Kind = cell.GetKind();
}

CTextLineDescriptionExt::CTextLineDescriptionExt(const ITextLineDescription* line, IRecognizerBlock* block) {
  CORV_ASSERT(line != nullptr, "CorvelKit/inc/Object", 624);
  Baseline = line->GetBaseline();
  MeanLine = line->GetMeanLine();
  BottomLine = line->GetBottomLine();
  TopLine = line->GetTopLine();
  Left = line->GetLeft();
  Right = line->GetRight();
  Block = block;

  // Ascent and descent are at most twice the x-height (64-bit: host values).
  const Corv::i64 h = static_cast<Corv::i64>(Baseline) - MeanLine;
  if (static_cast<Corv::i64>(BottomLine) - Baseline > 2 * h) BottomLine = static_cast<Corv::i32>(Baseline + 2 * h);
  if (static_cast<Corv::i64>(MeanLine) - TopLine > 2 * h) TopLine = static_cast<Corv::i32>(MeanLine - 2 * h);

  // The grid is optional; without one GridValue1 stays -1 and both cell arrays stay empty. A grid
  // may have no cells, but a null collection is an internal error.
  if (const ILineCellGrid* grid = line->GetCellGrid()) {
    GridValue1 = grid->GetValue1();
    grid->GetCellRects(CellRects);
    const IRecognizerCollection* cells = grid->GetCells();
    if (cells == nullptr) CORV_INTERNAL_ERROR(kSource, 99);
    const Corv::i32 count = cells->GetCount();
    for (Corv::i32 i = 0; i < count; ++i) {
      const ILineCell* cell = dynamic_cast<const ILineCell*>(cells->GetItem(i));
      CORV_ASSERT(cell != nullptr, "CorvelKit/inc/Object", 624);
      Cells.Add(CLineCell(*cell));
    }
    GridValue2 = grid->GetValue2();
  }
  // Checked after the limits above are applied. The zones are still all zero here, so what is
  // really tested is the order of the four lines and of the two ends.
  if (!IsValid()) CORV_INTERNAL_ERROR(kSource, 106);
}

// Forwarding just the two array members moves them from an rvalue and copies them from an lvalue;
// the other fields of the source stay readable. A new field must be added here and in the move
// constructor, which lists its members separately.
template <class Other> void CTextLineDescriptionExt::AssignAllButCells(Other&& other) {
  Baseline = other.Baseline;
  MeanLine = other.MeanLine;
  BottomLine = other.BottomLine;
  TopLine = other.TopLine;
  UpperZone = other.UpperZone;
  LowerZone = other.LowerZone;
  ZoneCells = std::forward<Other>(other).ZoneCells;
  IsSkipped = other.IsSkipped;
  Left = other.Left;
  Right = other.Right;
  Block = other.Block;
  GridValue1 = other.GridValue1;
  CellRects = std::forward<Other>(other).CellRects;
  GridValue2 = other.GridValue2;
}

CTextLineDescriptionExt::CTextLineDescriptionExt(const CTextLineDescriptionExt& other) { AssignAllButCells(other); }

CTextLineDescriptionExt::CTextLineDescriptionExt(CTextLineDescriptionExt&& other) noexcept
    : Baseline(other.Baseline), MeanLine(other.MeanLine), BottomLine(other.BottomLine), TopLine(other.TopLine),
      UpperZone(other.UpperZone), LowerZone(other.LowerZone), ZoneCells(std::move(other.ZoneCells)),
      IsSkipped(other.IsSkipped), Left(other.Left), Right(other.Right), Block(other.Block),
      GridValue1(other.GridValue1), CellRects(std::move(other.CellRects)), Cells(std::move(other.Cells)),
      GridValue2(other.GridValue2) {}

CTextLineDescriptionExt& CTextLineDescriptionExt::operator=(const CTextLineDescriptionExt& other) {
  // Without this test a self-assignment would empty the record's own Cells.
  if (this != &other) {
    AssignAllButCells(other);
    Cells.RemoveAll();
  }
  return *this;
}

CTextLineDescriptionExt& CTextLineDescriptionExt::operator=(CTextLineDescriptionExt&& other) noexcept {
  if (this != &other) {
    AssignAllButCells(std::move(other));
    // The helper leaves Cells out, so a move has to transfer them itself.
    Cells = std::move(other.Cells);
  }
  return *this;
}

void CTextLineDescriptionExt::Shift(Corv::i32 dx, Corv::i32 dy) {
  Baseline += dy;
  MeanLine += dy;
  BottomLine += dy;
  TopLine += dy;
  for (Corv::CRect* zone : {&UpperZone, &LowerZone}) {
    // A zone that was never set stays all zero instead of turning into an empty rectangle at some
    // offset.
    if (!IsStrictRect(*zone)) continue;
    zone->left += dx;
    zone->right += dx;
    zone->top += dy;
    zone->bottom += dy;
  }
  Left += dx;
  Right += dx;
  for (CLineCell& cell : ZoneCells) cell.Shift(dx);
  for (Corv::CRect& r : CellRects) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

bool CTextLineDescriptionExt::IsValid() const {
  return TopLine <= MeanLine && MeanLine <= Baseline && Baseline <= BottomLine && UpperZone.bottom <= LowerZone.top &&
         Left <= Right;
}

Corv::CRect UniteRects(const Corv::CRect& a, const Corv::CRect& b) {
  // Zones start as all-zero rectangles. Without these tests, uniting one with (50, 20, 80, 30)
  // would stretch the result to the origin; with them the second rectangle comes back unchanged.
  if (!IsStrictRect(b)) return a;
  if (!IsStrictRect(a)) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

Corv::CRect IntersectRects(const Corv::CRect& a, const Corv::CRect& b) {
  Corv::CRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
  // Rectangles that share only an edge, such as columns 0 to 10 and 10 to 20, count as not
  // overlapping.
  return IsStrictRect(r) ? r : Corv::CRect{};
}
