// Underline remover. Map:
//   public searches   - RemoveWideUnderlines, RemoveNarrowUnderlines,
//                       CleanWholeImage, IsCleanUnderline
//   RemoveCollected   - CollectAreas: long runs cut at every u-th column,
//                       their connected areas attached to the root areas;
//                       then per root: sort, merge, candidates, low
//                       fragments, RemoveFromImage
//   RemoveFromImage   - the low group (ClearChildren, Bridge), the others
//   ClearRectangle    - the only writer: clears runs of the work image, the
//                       transposed image whose rows are the image's columns
//   area tests        - CanMerge, IsUnderlineCandidate, IsLowFragment,
//                       IsSeparatedBand, UseWholeColumns
#include "Scriptor/FragmRec/UNDERLIN.h"

#include <algorithm>
#include <vector>

using Corv::i32;

namespace {

constexpr const char* kSource = "FragmRec\\UNDERLIN";

i32 WidthOf(const CConnectedArea& a) { return a.rect.right - a.rect.left; }

// Ink per column, rounded up.
i32 Thickness(const CConnectedArea& a) {
  const i32 w = WidthOf(a);
  return w > 0 ? (a.pixelCount + w - 1) / w : a.pixelCount;
}

bool Intersect(const Corv::CRect& a, const Corv::CRect& b, Corv::CRect& out) {
  out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  return out.left < out.right && out.top < out.bottom;
}

// Copies the child pointers first, so callers can delete children or move them to another tree
// while they loop.
std::vector<CConnectedArea*> ChildrenOf(const CConnectedArea& tree) {
  std::vector<CConnectedArea*> children;
  for (CConnectedArea* c : tree.Children()) children.push_back(c);
  return children;
}

void SortChildrenByLeft(CConnectedArea& tree) {
  std::vector<CConnectedArea*> children = ChildrenOf(tree);
  std::stable_sort(children.begin(), children.end(),
                   [](const CConnectedArea* a, const CConnectedArea* b) { return a->rect.left < b->rect.left; });
  for (CConnectedArea* c : children) tree.AppendChild(c);
}

} // namespace

CUnderlineRemover::CUnderlineRemover(const CRLEImage& image, i32 unit, i32 baseRow)
    : image_(image), unit_(unit), base_(baseRow) {
  if (image.IsNull()) CORV_INTERNAL_ERROR(kSource, 78);
  if (baseRow < 0) CORV_INTERNAL_ERROR(kSource, 79);
  if (baseRow > image.GetHeight()) CORV_INTERNAL_ERROR(kSource, 80);
  if (unit < 1) CORV_INTERNAL_ERROR(kSource, 81);
  thinLimit_ = std::max(unit * 7 / 100, 1);
  thickLimit_ = std::max(unit * 20 / 100, 2);
}

// The roots are owned here as raw pointers and live until now because IsCleanUnderline reads the
// strokes left under them.
CUnderlineRemover::~CUnderlineRemover() {
  for (CArea* root : roots_) delete root;
}

// ---------------------------------------------------------------- searches

bool CUnderlineRemover::RemoveWideUnderlines(const Corv::CArray<Corv::CRect>& rects) {
  touched_ = true;
  if (rects.IsEmpty() || image_.IsNull()) return false;
  bool narrowChanged = false;
  for (const Corv::CRect& r : rects) {
    if (r.right - r.left >= 4 * unit_) {
      CArea* root = new CArea;
      root->rect = r;
      roots_.Add(root);
    } else {
      narrowChanged = ClearNarrowPiece(r) || narrowChanged;
    }
  }
  // CollectAreas reads image_, so the cleared narrow pieces must be written back before the search
  // starts.
  if (narrowChanged) TakeWorkImage();
  const bool collected = RemoveCollected();
  return collected || narrowChanged;
}

bool CUnderlineRemover::RemoveNarrowUnderlines(const Corv::CArray<Corv::CRect>& rects) {
  touched_ = true;
  bool changed = false;
  for (const Corv::CRect& r : rects)
    if (r.right - r.left < 4 * unit_) changed = ClearNarrowPiece(r) || changed;
  if (changed) TakeWorkImage();
  return changed;
}

bool CUnderlineRemover::CleanWholeImage() {
  CArea* root = new CArea;
  root->rect = {0, 0, image_.GetWidth(), image_.GetHeight()};
  roots_.Add(root);
  return RemoveCollected();
}

bool CUnderlineRemover::IsCleanUnderline(i32 wordWidth, i32 lineHeight) const {
  const i32 h = lineHeight;
  i32 covered = 0;
  bool reachesBase = false;
  for (const CArea* root : roots_) {
    std::vector<CArea*> children = ChildrenOf(*root);
    std::stable_sort(children.begin(), children.end(),
                     [](const CArea* a, const CArea* b) { return a->rect.left < b->rect.left; });
    const CArea* previous = nullptr;
    for (const CArea* c : children) {
      // Overlap with the previous stroke is counted once: strokes 0 to 50 and 40 to 90 cover 50 +
      // 40 = 90 columns.
      const i32 from = previous ? std::max(c->rect.left, previous->rect.right) : c->rect.left;
      covered += std::max(0, c->rect.right - from);
      if (c->rect.bottom >= base_ - unit_ / 5) reachesBase = true;
      previous = c;
    }
  }
  if (covered <= 3 * h) return false;
  if (covered <= 5 * h && !reachesBase) return false;
  if (covered >= 9 * wordWidth / 10) return true;
  return covered >= 12 * h;
}

// Whole mode ignores the length limit: ink inside the rectangle goes, except where a run passes
// through both its top and its bottom.
bool CUnderlineRemover::ClearNarrowPiece(const Corv::CRect& rect) {
  MakeWorkImage(190);
  return ClearRectangle(rect.top, rect.bottom, rect.left, rect.right, rect.bottom - rect.top, EMode::Whole);
}

// The transposed copy is made once and then shared, so successive clears add up; line is the
// number reported if no image results.
void CUnderlineRemover::MakeWorkImage(int line) {
  if (work_.IsNull()) work_ = image_.Transpose();
  if (work_.IsNull()) CORV_INTERNAL_ERROR(kSource, line);
}

void CUnderlineRemover::TakeWorkImage() {
  image_ = work_.Transpose();
  work_ = CRLEImage();
}

// ---------------------------------------------------------------- collected areas

void CUnderlineRemover::CollectAreas() {
  const i32 width = image_.GetWidth(), height = image_.GetHeight();
  // Only long horizontal strokes stay, cut into pieces narrower than u.
  CRLEImage strokes = image_;
  strokes.RemoveShortRuns(2 * unit_);
  Corv::CArray<CRLERun> mask;
  for (i32 k = 0; k * unit_ < width; ++k) {
    // Each mask run stops one column short of the next: with unit 20 they are 0 to 19 and 20 to
    // 39, right ends exclusive, so columns 19 and 39 stay blank. A unit of 1 gives no runs.
    const i32 start = k * unit_, end = std::min(start + unit_ - 1, width);
    if (start < end) mask.Add({static_cast<Corv::i16>(start), static_cast<Corv::i16>(end)});
  }
  mask.Add(RLE_END_OF_ROW);
  const i32 capacity = strokes.GetDataLength() + height * (mask.GetSize() - 1);
  CRLEImage pieces(CRLEImageData::Allocate(capacity));
  CRLEImageData* body = pieces.GetBody();
  body->Width = width;
  body->Height = height;
  const CRLERun* end = IntersectRLERowsWithRow(strokes.GetRows(), mask.GetData(), body->Rows(), height);
  if (end - body->Rows() > capacity) CORV_INTERNAL_ERROR(kSource, 276);

  Corv::CTree<CArea> found;
  CConnectedAreasExtractor extractor(found, width);
  extractor.Extract(pieces);
  for (CArea* area = found.GetFirstChild(); area != nullptr;) {
    CArea* next = area->GetNext();
    Corv::CRect widened = area->rect;
    // One extra column on each side covers the cut columns, so pieces split by the mask overlap
    // again: 0 to 19 and 20 to 39 become 0 to 20 and 19 to 40.
    widened.left = std::max(widened.left - 1, 0);
    widened.right = std::min(widened.right + 1, width);
    bool attached = false;
    for (CArea* root : roots_) {
      Corv::CRect clipped;
      if (!Intersect(widened, root->rect, clipped)) continue;
      if (!attached) {
        area->rect = clipped;
        root->AppendChild(area);
        attached = true;
      } else {
        // A node hangs under one root only, so each further root the piece meets gets its own
        // node. Clipping starts from widened, as area->rect is already cut to the first root.
        CArea* copy = new CArea;
        copy->rect = clipped;
        root->AppendChild(copy);
      }
    }
    area = next;
  }
  // Areas outside every root area go with `found`.
}

bool CUnderlineRemover::RemoveCollected() {
  if (roots_.IsEmpty()) return false;
  CollectAreas();
  bool changed = false;
  for (CArea* root : roots_) {
    SortChildrenByLeft(*root);
    for (CArea* a = root->GetFirstChild(); a != nullptr && a->GetNext() != nullptr;) {
      CArea* b = a->GetNext();
      if (CanMerge(*a, *b)) {
        // After a merge a stays in place, so the grown area is tested against its new neighbour as
        // well.
        a->Absorb(*b);
        delete b;
      } else {
        a = b;
      }
    }
    for (CArea* c : ChildrenOf(*root))
      if (!IsUnderlineCandidate(*c)) delete c;
    // Low fragments wait here for a closer test; those that fail it are destroyed with low at the
    // end of this pass.
    CArea low;
    for (CArea* c : ChildrenOf(*root))
      if (IsLowFragment(*c)) low.AppendChild(c);
    for (CArea* c : ChildrenOf(low))
      if (IsSeparatedBand(*c)) root->AppendChild(c);
    // The area tests read image_ while clearing changes only work_, so each root is judged on the
    // same picture, whatever was cleared for earlier roots.
    changed = RemoveFromImage(*root) || changed;
  }
  if (changed) TakeWorkImage();
  return changed;
}

bool CUnderlineRemover::RemoveFromImage(CArea& root) {
  if (!root.HasChildren()) return false;
  MakeWorkImage(686);
  CArea group;
  for (CArea* c : ChildrenOf(root))
    if (c->rect.bottom >= base_) group.AppendChild(c);
  bool c1 = false, c2 = false, c3 = false;
  if (group.HasChildren()) {
    // Strokes returned from the low test were appended last, so left-edge order must be restored
    // before ClearChildren picks the end strokes and Bridge pairs neighbours.
    SortChildrenByLeft(group);
    c1 = ClearChildren(group, true);
    c2 = Bridge(group);
  }
  if (root.HasChildren()) c3 = ClearChildren(root, false);
  // The strokes go back to the root so that they outlive group and IsCleanUnderline can count
  // them.
  for (CArea* c : ChildrenOf(group)) root.AppendChild(c);
  return c1 || c2 || c3;
}

bool CUnderlineRemover::ClearChildren(CArea& tree, bool low) {
  const i32 height = image_.GetHeight(), width = image_.GetWidth();
  bool removed = false;
  for (CArea* a : ChildrenOf(tree)) {
    const i32 y0 = std::max(a->rect.top - thinLimit_, 0);
    const i32 y1 = std::min(height, a->rect.bottom + thinLimit_);
    // In the low group the first and last stroke are extended to the image's sides, which also
    // clears ends that the search did not collect.
    const i32 x0 = low && a == tree.GetFirstChild() ? 0 : a->rect.left;
    const i32 x1 = low && a == tree.GetLastChild() ? width : a->rect.right;
    // With unit 40, a stroke 4 thick in rows 50 to 64 gives rows 48 to 66 and limit 12. The cap at
    // the band's height matters to ClearRectangle, which could otherwise cut a run that leaves the
    // band below and lose its lower ink.
    const i32 limit = std::min(Thickness(*a) + thickLimit_, y1 - y0);
    const EMode mode = UseWholeColumns(*a) ? EMode::Whole : EMode::Limited;
    removed = ClearRectangle(y0, y1, x0, x1, limit, mode) || removed;
  }
  return removed;
}

bool CUnderlineRemover::Bridge(CArea& group) {
  const i32 height = image_.GetHeight();
  bool removed = false;
  for (CArea* a = group.GetFirstChild(); a != nullptr && a->GetNext() != nullptr; a = a->GetNext()) {
    const CArea* b = a->GetNext();
    const i32 dy = std::max(a->rect.top - b->rect.bottom, b->rect.top - a->rect.bottom);
    if (b->rect.left <= a->rect.right || dy > unit_ / 8) continue;
    // The band is the mean of both strokes: tops 50 and 52 with bottoms 54 and 56 give, at thin
    // limit 2, rows 49 to 57.
    const i32 y0 = std::max((a->rect.top + 1 + b->rect.top) / 2 - thinLimit_, 0);
    const i32 y1 = std::min(height, (a->rect.bottom + b->rect.bottom) / 2 + thinLimit_);
    const i32 limit = std::min((Thickness(*a) + 1 + Thickness(*b)) / 2 + thickLimit_, y1 - y0);
    removed = ClearRectangle(y0, y1, a->rect.right, b->rect.left, limit, EMode::Limited) || removed;
  }
  return removed;
}

// Each row of the work image is an image column, so run starts and ends are y values. Runs are
// rewritten in place: w never overtakes r, because a run is shortened or dropped but not split.
bool CUnderlineRemover::ClearRectangle(i32 y0, i32 y1, i32 x0, i32 x1, i32 limit, EMode mode) {
  CRLEImageData* body = work_.CopyOnWrite();
  x0 = std::max(x0, 0);
  x1 = std::min(x1, body->Height);
  if (x0 >= x1 || y0 >= y1) return false;
  const bool whole = mode == EMode::Whole;
  bool removed = false;
  CRLERun* r = body->Rows();
  r = SkipRLERows(r, x0);
  CRLERun* w = r;
  for (i32 x = x0; x < body->Height; ++x) {
    if (x >= x1 && w == r) break; // nothing moved: the rest stays where it is
    for (; !IsEndOfRow(*r); ++r) {
      const i32 s = r->Start, e = r->End;
      CRLERun out = *r;
      bool keep = true;
      if (x < x1 && e > y0 && s < y1) {
        if (s >= y0 && e <= y1) {
          keep = !(whole || e - s <= limit);
        } else if (s < y0) {
          // A run from above keeps its part above the band. With rows 48 to 66 and limit 12, a run
          // 30 to 60 becomes 30 to 48, while 30 to 62 stays whole in Limited mode.
          if (whole ? e <= y1 : e - y0 <= limit) out.End = static_cast<Corv::i16>(y0);
        } else if (whole || y1 - s <= limit) {
          out.Start = static_cast<Corv::i16>(y1);
        }
      }
      if (keep)
        *w++ = out;
      else
        removed = true;
    }
    *w++ = *r++; // end of row
  }
  return removed;
}

// ---------------------------------------------------------------- area tests

bool CUnderlineRemover::CanMerge(const CArea& a, const CArea& b) const {
  const i32 dx = std::max(a.rect.left - b.rect.right, b.rect.left - a.rect.right);
  const i32 dy = std::max(a.rect.top - b.rect.bottom, b.rect.top - a.rect.bottom);
  if (-dx >= std::min(WidthOf(a), WidthOf(b)) / 2 && dy <= unit_ / 8) return true;
  // Strokes sharing half the narrower width have already merged across a small vertical gap; two
  // long strokes merge in no other way.
  if (WidthOf(a) > 5 * unit_ && WidthOf(b) > 5 * unit_) return false;
  return dy <= 0 && dx < unit_ / 4;
}

bool CUnderlineRemover::IsUnderlineCandidate(const CArea& a) const {
  const i32 u = unit_, b = base_;
  if (Thickness(a) > 50 * u / 100) return false;
  if (a.rect.top < b && WidthOf(a) < 3 * u) return false;
  if (a.rect.top >= b - 25 * u / 100) return true;
  if (a.rect.bottom <= b - 125 * u / 100) return true;
  // Between those bands a stroke has to be longer: with unit 40 and base 100, one 130 wide passes
  // with top 92 but fails in rows 80 to 84, where 160 is needed.
  return WidthOf(a) >= 4 * u;
}

bool CUnderlineRemover::IsLowFragment(const CArea& a) const {
  const i32 u = unit_;
  if (WidthOf(a) >= 6 * u) return false;
  // Thick strokes wholly below the base skip the band test; with unit 40 that starts at thickness
  // 7.
  if (a.rect.top >= base_ && Thickness(a) >= std::max(15 * u / 100, 3) + 1) return false;
  return a.rect.bottom > base_ - u;
}

Corv::i32 CUnderlineRemover::Black(i32 y) {
  if (rowProfile_.IsEmpty() && image_.GetHeight() > 0) {
    rowProfile_.SetSize(image_.GetHeight());
    CalculateRLERowProfiles(image_.GetRows(), rowProfile_.GetData(), image_.GetWidth(), image_.GetHeight());
  }
  return rowProfile_[y].BlackCount;
}

bool CUnderlineRemover::IsSeparatedBand(const CArea& a) {
  const i32 height = image_.GetHeight();
  if (base_ < a.rect.top)
    for (i32 y = base_; y < a.rect.top; ++y)
      if (Black(y) == 0) return true;
  const i32 t = std::max(unit_ / 8, 2);
  // With unit 40, a stroke in rows 50 to 54 is searched in rows 45 to 59; if its fullest row has
  // 200 black pixels, a row with at most 100 is needed on each side that does not reach the image
  // edge.
  const i32 d = std::max(t, a.rect.bottom - a.rect.top);
  const i32 lo = std::max(a.rect.top - d, 0), hi = std::min(height, a.rect.bottom + d);
  i32 p = -1;
  for (i32 y = lo; y < hi; ++y)
    if (Black(y) > 0 && (p < 0 || Black(y) > Black(p))) p = y;
  if (p < 0) CORV_INTERNAL_ERROR(kSource, 495);
  const i32 half = Black(p) * 50 / 100;
  if (lo > 0) {
    bool dip = false;
    for (i32 y = lo; y < p && !dip; ++y) dip = Black(y) <= half;
    if (!dip) return false;
  }
  if (hi == height) return true;
  for (i32 y = p; y < hi; ++y)
    if (Black(y) <= half) return true;
  return false;
}

bool CUnderlineRemover::UseWholeColumns(const CArea& a) {
  const i32 u = unit_;
  // The base is at most the image height, so a bottom above the base is a valid row for the Black
  // calls below.
  if (a.rect.bottom >= base_ || a.rect.bottom < base_ - u) return false;
  if (a.rect.top >= base_ - u) return true;
  i32 m = 0;
  for (i32 y = a.rect.top; y < a.rect.bottom; ++y) m = std::max(m, Black(y));
  i32 lo = Black(a.rect.bottom), hi = lo;
  for (i32 y = a.rect.bottom; y < base_ - u / 2; ++y) {
    lo = std::min(lo, Black(y));
    hi = std::max(hi, Black(y));
  }
  // With a fullest row of 200 in the stroke and 100 beneath it, the emptiest row beneath needs 20
  // black pixels for Whole mode.
  return lo >= m / 10 || lo >= hi / 5;
}
