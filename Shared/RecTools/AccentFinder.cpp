// The accent finder, in the order Find runs it:
//   CalculateRowLimit  the rows the path may use: two thirds of the height,
//                      less where a wide area reaches below the heavy areas
//   FindPath           best white path over the band: column 0 seeded, each
//                      column propagated into the next, end row chosen in the
//                      last column, then traced back
//   PropagateColumn    moves down, up and into the next column
//   SplitImage         black above the path to the upper image, the rest to
//                      the lower image
// A cell's value is the black count above the path that reaches it.
#include "Shared/RecTools/AccentFinder.h"

#include "Shared/RecTools/ConnectedAreas.h"

#include <algorithm>

using Corv::i32;

namespace {

const char* const Source = "RecTools\\AccentFinder";

// Moves by which a cell was reached.
enum : i32 {
  FromAbove = 0,     // same column, one row up
  FromBelow = 1,     // same column, one row down
  FromLeftAbove = 2, // column x - 1, one row up
  FromLeft = 3,      // column x - 1, same row
  FromLeftBelow = 4, // column x - 1, one row down
};

const CRLEImage& RequireImage(const CRLEImage& image) {
  if (image.IsNull()) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 624);
  return image;
}

// Appends pixel x to a row being written: extends the open run when it ends
// at x, else opens a new one.
void AddPixel(CRLERun*& row, CRLERun*& open, i32 x) {
  if (open && open->End == x) {
    ++open->End;
    return;
  }
  open = row++;
  open->Start = static_cast<Corv::i16>(x);
  open->End = static_cast<Corv::i16>(x + 1);
}

} // namespace

CAccentFinder::CAccentFinder(const CRLEImage& image, i32 strokeThickness)
    : image_(RequireImage(image)), strokeThickness_(strokeThickness), pixels_(image_),
      width_(pixels_.Width) {}

i32 CAccentFinder::Find() {
  CalculateRowLimit();
  result_ = FindPath() ? 1 : 0;
  if (result_ == 1) SplitImage();
  return result_;
}

void CAccentFinder::CalculateRowLimit() {
  const i32 w = width_;
  const i32 h = pixels_.Height;
  rowLimit_ = 2 * h / 3;
  Corv::CTree<CConnectedArea> areas;
  CConnectedAreasExtractor extractor(areas, w);
  extractor.Extract(image_);
  i32 limit = rowLimit_;
  for (const CConnectedArea* a : areas.Children())
    if (a->pixelCount > w / 3) limit = std::min(limit, a->rect.bottom);
  for (const CConnectedArea* a : areas.Children())
    if (a->rect.right - a->rect.left > w / 2 && a->rect.bottom > limit)
      rowLimit_ = std::min(rowLimit_, a->rect.bottom - 1);
}

bool CAccentFinder::FindPath() {
  const i32 w = width_;
  const i32 R = rowLimit_;
  if (R <= 0) return false;
  cells_.SetSize(w * R);
  for (CCell& cell : cells_) cell = {-1, FromLeft};

  for (i32 y = 0; y < R; ++y)
    if (IsWhite(0, y)) Cell(0, y).value = BlackAbove(0, y);
  if (R > 1)
    for (i32 x = 0; x + 1 < w; ++x) PropagateColumn(x);

  // The first row above T1 is taken; a later one only when it beats both the
  // best so far and T2.
  const i32 t1 = std::max(pixels_.BlackCount / 15, 1);
  const i32 t2 = std::max(std::min(w, pixels_.Height) / 3, 1);
  i32 best = -1;
  i32 endRow = -1;
  for (i32 y = 0; y < R; ++y) {
    const i32 threshold = std::max(best, endRow < 0 ? t1 : t2);
    if (Cell(w - 1, y).value > threshold) {
      best = Cell(w - 1, y).value;
      endRow = y;
    }
  }
  if (endRow < 0) {
    cells_.Clear();
    return false;
  }

  // Back along the moves; the last row written in a column is where the path
  // entered it.
  path_.SetSize(w);
  i32 x = w - 1;
  i32 y = endRow;
  while (x >= 0) {
    if (y < 0 || y >= R) CORV_INTERNAL_ERROR(Source, 208);
    path_[x] = y;
    switch (Cell(x, y).move) {
    case FromAbove: --y; break;
    case FromBelow: ++y; break;
    case FromLeftAbove: --x, --y; break;
    case FromLeft: --x; break;
    default: --x, ++y; break;
    }
  }
  cells_.Clear();
  return true;
}

void CAccentFinder::PropagateColumn(i32 x) {
  const i32 R = rowLimit_;
  CCell* column = &Cell(x, 0);
  bool moved = false;
  for (i32 y = 0; y + 1 < R; ++y) {
    if (column[y].value < 0 || !IsWhite(x, y + 1)) continue;
    moved = true;
    if (column[y + 1].value < column[y].value) column[y + 1] = {column[y].value, FromAbove};
  }
  // A column where no path can go down ends every path in it.
  if (!moved) return;
  for (i32 y = R - 1; y >= 1; --y)
    if (column[y].value >= 0 && IsWhite(x, y - 1) && column[y - 1].value < column[y].value)
      column[y - 1] = {column[y].value, FromBelow};

  CCell* next = &Cell(x + 1, 0);
  for (i32 y = 0; y < R; ++y) {
    if (column[y].value < 0) continue;
    for (i32 d = -1; d <= 1; ++d) {
      const i32 to = y + d;
      if (to < 0 || to >= R || !IsWhite(x + 1, to)) continue;
      const i32 candidate = column[y].value + BlackAbove(x + 1, to);
      if (next[to].value < candidate) next[to] = {candidate, d < 0 ? FromLeftBelow : d == 0 ? FromLeft : FromLeftAbove};
    }
  }
}

void CAccentFinder::SplitImage() {
  const i32 w = width_;
  const i32 h = pixels_.Height;
  const i32 capacity = h * ((w + 3) / 2);
  CRLEImage upper(CRLEImageData::Allocate(capacity));
  CRLEImage lower(CRLEImageData::Allocate(capacity));
  for (CRLEImage* part : {&upper, &lower}) {
    part->GetBody()->Width = w;
    part->GetBody()->Height = h;
  }
  CRLERun* up = upper.GetBody()->Rows();
  CRLERun* down = lower.GetBody()->Rows();
  const CRLERun* run = image_.GetRows();
  for (i32 y = 0; y < h; ++y, ++run) {
    CRLERun* openUp = nullptr;
    CRLERun* openDown = nullptr;
    for (; !IsEndOfRow(*run); ++run)
      for (i32 x = run->Start; x < run->End; ++x) {
        if (y < path_[x]) AddPixel(up, openUp, x);
        else AddPixel(down, openDown, x);
      }
    *up++ = RLE_END_OF_ROW;
    *down++ = RLE_END_OF_ROW;
  }
  if (!upper.IsValid() || !upper.HasBlack()) CORV_INTERNAL_ERROR(Source, 299);
  if (!lower.IsValid() || !lower.HasBlack()) CORV_INTERNAL_ERROR(Source, 303);
  upper_ = std::move(upper);
  lower_ = std::move(lower);
}
