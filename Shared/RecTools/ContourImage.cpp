/*
 * Keeps the closed step paths around the black areas of an image as a tree, and measures and
 * compares them. The CContourImage constructor has a contourizer fill the tree, then shifts it and
 * builds pixel lists on request. The steps are the primary data: boxes, signed areas and pixel
 * lists are derived from them, while lengths, diameters and nearness tests read the pixel lists.
 * Perimeters and line thickness are cached on first use. Once the raster map exists, the image can
 * no longer be shifted.
 */
#include "Shared/RecTools/ContourImage.h"

#include "Shared/RecTools/Contourizer.h"
#include "Shared/RecTools/RasterToContourMap.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <new>

using Corv::i32;
using Corv::i64;
using Corv::u8;
using namespace ContourSteps;

namespace {

constexpr const char* kUnit = "Shared/RecTools/ContourImage";

// Length of a pixel step in 1/32 pixel.
i32 Length32(CImagePoint a, CImagePoint b) { return VectorLength((b.x - a.x) * 32, (b.y - a.y) * 32); }

// 1/32 pixel to whole pixels, halves up.
i32 Round32(i32 v) { return v >= 1 ? (v + 16) / 32 : (v - 16) / 32; }

} // namespace

// ---- CCrackRect

void CCrackRect::Union(const CCrackRect& o) {
  if (o.IsEmpty()) return;
  // An empty box holds zeros, so taking minimums with it would wrongly stretch the result to the
  // origin.
  if (IsEmpty()) {
    *this = o;
    return;
  }
  left = std::min(left, o.left);
  top = std::min(top, o.top);
  right = std::max(right, o.right);
  bottom = std::max(bottom, o.bottom);
}

CCrackRect CCrackRect::Intersection(const CCrackRect& a, const CCrackRect& b) {
  CCrackRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return r.IsEmpty() ? CCrackRect{} : r;
}

void CCrackRect::Shift(i32 dx, i32 dy) {
  *this = {left + dx, top + dy, right + dx, bottom + dy};
}

CCrackRect CCrackRect::Inflated(i32 dx, i32 dy) const {
  return {left - dx, top - dy, right + dx, bottom + dy};
}

// ---- CContourList

void CContourList::Append(CContour* c) {
  // Only the list link is set here; the parent stays unset until FixLinks runs.
  c->list_ = this;
  c->prev_ = last_;
  c->next_ = nullptr;
  if (last_) last_->next_ = c;
  else first_ = c;
  last_ = c;
  ++count_;
}

void CContourList::AppendList(CContourList& other) {
  // Appending a list to itself would tie its end to its start and then clear it.
  if (&other == this || other.IsEmpty()) return;
  if (last_) {
    last_->next_ = other.first_;
    other.first_->prev_ = last_;
  } else {
    first_ = other.first_;
  }
  // The moved contours still name the other list in list_, which keeps the splice constant in
  // time. FixLinks must run before anything relies on list_ or parent_.
  last_ = other.last_;
  count_ += other.count_;
  other.first_ = other.last_ = nullptr;
  other.count_ = 0;
}

void CContourList::Remove(CContour* c) {
  if (c->prev_) c->prev_->next_ = c->next_;
  else first_ = c->next_;
  if (c->next_) c->next_->prev_ = c->prev_;
  else last_ = c->prev_;
  c->prev_ = c->next_ = nullptr;
  // A cleared list_ tells the destructor that there is nothing left to unlink.
  c->list_ = nullptr;
  --count_;
}

void CContourList::DeleteAll() {
  while (first_) {
    CContour* c = first_;
    // Unlinks through this list before deleting, because after a splice the contour's own list_
    // may still name another list, which the destructor would then alter.
    Remove(c);
    delete c;
  }
}

void CContourList::FixLinks(CContour* parent) {
  for (CContour* c = first_; c; c = c->next_) {
    c->list_ = this;
    c->parent_ = parent;
    c->children_.FixLinks(c);
  }
}

// ---- CContour

CContour::CContour(CImagePoint start, CContourImage* owner, i32 stepCount)
    : start_(start), owner_(owner), stepCount_(stepCount) {}

CContour* CContour::Create(CImagePoint start, CContourImage* owner, const u8* steps, i32 stepCount) {
  // Object and step bytes share one block, with the steps directly behind the object. The class's
  // operator delete returns the whole block through doFree.
  void* block = Corv::doAlloc(sizeof(CContour) + static_cast<std::size_t>(stepCount));
  CContour* c = new (block) CContour(start, owner, stepCount);
  std::copy(steps, steps + stepCount, c->MutableSteps());
  try {
    // Throws on a step code above 3. The object is fully constructed by then, so delete can both
    // destroy it and free the block.
    c->CalculateBox();
  } catch (...) {
    delete c;
    throw;
  }
  return c;
}

CContour::~CContour() {
  if (list_) list_->Remove(this);
  children_.DeleteAll();
}

void CContour::CalculateBox() {
  // Tracks corners, not pixels, so right and bottom come out exclusive: a single pixel at (2, 3)
  // has the box 2, 3, 3, 4.
  i32 x = start_.x, y = start_.y;
  i32 minX = x, maxX = x, minY = y, maxY = y;
  const u8* steps = Steps();
  for (i32 i = 0; i < stepCount_; ++i) {
    u8 c = steps[i];
    if (c > 3) CORV_INTERNAL_ERROR(kUnit, 389);
    x += DX[c];
    y += DY[c];
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  box_ = {minX, minY, maxX, maxY};
}

CImageRect CContour::GetPixelRect() const {
  // Relies on CalculateAreas having run, since an area still at 0 takes the hole branch. The box
  // 2, 3, 3, 4 gives the pixels 2, 3, 2, 3 for an outer contour and 1, 2, 3, 4 for a hole.
  if (area_ >= 1) return {box_.left, box_.top, box_.right - 1, box_.bottom - 1};
  return {box_.left - 1, box_.top - 1, box_.right, box_.bottom};
}

i32 CContour::CalculateTotalArea() const {
  // Hole areas are negative, so a 3 x 3 ring around one white pixel totals 9 - 1 = 8.
  i32 total = area_;
  for (CContour* c = children_.First(); c; c = c->GetNext()) total += c->CalculateTotalArea();
  return total;
}

// Sums heights along horizontal steps, subtracting for +x and adding for -x. A pixel whose top is
// at height 3 gives -3 + 4 = 1. The final y goes back to the caller, so a run can continue across
// the end of the step array.
i32 CContour::StepAreaRun(i32 first, i32 last, i32& y) const {
  i32 area = 0;
  const u8* steps = Steps();
  for (i32 i = first; i < last; ++i) {
    switch (steps[i]) {
    case 0: area -= y; break;
    case 1: ++y; break;
    case 2: area += y; break;
    case 3: --y; break;
    default: CORV_INTERNAL_ERROR(kUnit, 417);
    }
  }
  return area;
}

i32 CContour::CalculateStepArea(i32 first, i32 last, i32 startY) const {
  return StepAreaRun(first, last, startY);
}

void CContour::CalculateAreas(i32& total) {
  area_ = CalculateStepArea(0, stepCount_, start_.y);
  total += area_;
  for (CContour* c = children_.First(); c; c = c->GetNext()) c->CalculateAreas(total);
}

void CContour::BuildPixelList() {
  pixels_.RemoveAll();
  pixels_.Reserve(stepCount_);
  const u8* steps = Steps();
  i32 x = start_.x, y = start_.y;
  for (i32 i = 0; i < stepCount_; ++i) {
    u8 c = steps[i];
    if (c > 3) CORV_INTERNAL_ERROR(kUnit, 389);
    pixels_.Add(CImagePoint(x + BLACK_DX[c], y + BLACK_DY[c]));
    x += DX[c];
    y += DY[c];
    // Right turns stay on the same black pixel, so they move the corner without adding a point.
    // The four steps around a lone pixel add it once.
    while (i + 1 < stepCount_ && IsRightTurn(steps[i], steps[i + 1])) {
      ++i;
      x += DX[steps[i] & 3];
      y += DY[steps[i] & 3];
    }
  }
  // A path may start partway round a pixel, which then appears both first and last; the closing
  // copy is dropped.
  if (pixels_.GetSize() > 1 && pixels_[0] == pixels_.Last()) pixels_.RemoveAt(pixels_.GetSize() - 1);
}

void CContour::BuildPixelLists() {
  if (pixels_.IsEmpty()) BuildPixelList();
  for (CContour* c = children_.First(); c; c = c->GetNext()) c->BuildPixelLists();
}

void CContour::Shift(i32 dx, i32 dy) {
  start_ = start_ + CImageVector(dx, dy);
  box_.Shift(dx, dy);
  // The listed points are absolute, so the list is dropped and must be built again before a method
  // that needs it.
  pixels_.RemoveAll();
  for (CContour* c = children_.First(); c; c = c->GetNext()) c->Shift(dx, dy);
}

i32 CContour::CalculatePolylineLength(i32 i, i32 j) const {
  if (i > j) CORV_INTERNAL_ERROR(kUnit, 295);
  i32 sum = 0;
  for (i32 k = i; k < j; ++k) sum += Length32(pixels_[k], pixels_[k + 1]);
  return sum;
}

i32 CContour::GetPerimeter() {
  // A negative value means not measured yet.
  if (perimeter_ < 0) {
    // The perimeter is measured on the pixel list; build it when missing.
    if (pixels_.IsEmpty()) BuildPixelList();
    i32 n = pixels_.GetSize();
    // The first term closes the ring from the last pixel to the first. A contour of two pixels
    // therefore counts their distance twice, out and back.
    i32 sum = Length32(pixels_[n - 1], pixels_[0]) + CalculatePolylineLength(0, n - 1);
    perimeter_ = Round32(sum);
  }
  return perimeter_;
}

i32 CContour::GetTotalPerimeter() {
  i32 total = GetPerimeter();
  for (CContour* c = children_.First(); c; c = c->GetNext()) total += c->GetTotalPerimeter();
  return total;
}

i32 CContour::CalculateLengthBetween(i32 i, i32 j) const {
  i32 n = pixels_.GetSize();
  if (i < 0 || j < 0 || i >= n || j >= n) CORV_INTERNAL_ERROR(kUnit, 277);
  i32 sum;
  if (i <= j) {
    sum = CalculatePolylineLength(i, j);
  } else {
    // Always measures forward along the contour. With 10 pixels, going from 8 to 1 adds the
    // segments 8-9, 9-0 and 0-1. Rounding happens once, after the sum, so the error does not grow
    // with the number of segments.
    sum = CalculatePolylineLength(i, n - 1) + Length32(pixels_[n - 1], pixels_[0]) +
          CalculatePolylineLength(0, j);
  }
  return Round32(sum);
}

void CContour::CalculateDiameter() {
  i32 n = pixels_.GetSize();
  // Needs a built pixel list and may run only once per contour, as a diameter already set is an
  // error.
  if (n == 0) CORV_INTERNAL_ERROR(kUnit, 224);
  if (diameter_.IsDefined()) CORV_INTERNAL_ERROR(kUnit, 225);
  if (n <= 2) {
    diameter_ = {pixels_[0], pixels_[n - 1]};
    return;
  }
  Corv::CArray<CImagePoint> candidates;
  candidates.Reserve(n);
  for (i32 k = 0; k < n; ++k) {
    CImagePoint prev = pixels_[k == 0 ? n - 1 : k - 1], next = pixels_[k == n - 1 ? 0 : k + 1];
    CImagePoint p = pixels_[k];
    // A pixel midway between its neighbours cannot end the longest chord, because one of the
    // neighbours lies at least as far from any other point. Dropping such pixels shortens the
    // quadratic search below.
    if (prev.x + next.x == 2 * p.x && prev.y + next.y == 2 * p.y) continue;
    candidates.Add(p);
  }
  i32 best = -1, bi = 0, bj = 0;
  for (i32 i = 0; i < candidates.GetSize(); ++i) {
    for (i32 j = 0; j < i; ++j) {
      i32 l = Length32(candidates[j], candidates[i]);
      // The strict comparison keeps the first pair found among equally long ones.
      if (l > best) best = l, bi = i, bj = j;
    }
  }
  if (best < 0) {
    // Every pixel was the midpoint of its neighbours: no candidate pair.
    diameter_ = {pixels_[0], pixels_[n - 1]};
    return;
  }
  diameter_ = {candidates[bi], candidates[bj]};
}

// Area between the contour stretch from pixel i forward to pixel j and the straight line joining
// its ends, in 1/1024 of a pixel. The order of i and j matters: swapping them measures the other
// way round the contour.
CFixedNumber CContour::CalculateHillArea(i32 i, i32 j) const {
  i32 n = pixels_.GetSize();
  if (i >= n || j >= n) CORV_INTERNAL_ERROR(kUnit, 425);
  if (i < 0 || j < 0) CORV_INTERNAL_ERROR(kUnit, 426);
  if (i == j) CORV_INTERNAL_ERROR(kUnit, 427);
  i32 a = std::min(i, j), b = std::max(i, j);
  // Walk the steps grouped into pixels; for pixels a and b note the last step
  // of the group and the corner where it starts.
  i32 sa = -1, sb = -1;
  CImagePoint pa{0, 0}, pb{0, 0};
  const u8* steps = Steps();
  i32 x = start_.x, y = start_.y, pixel = 0;
  for (i32 s = 0; s < stepCount_; ++pixel) {
    // Groups steps by the same right-turn rule as BuildPixelList, so that the counter here matches
    // the indexes of the pixel list.
    while (s + 1 < stepCount_ && IsRightTurn(steps[s], steps[s + 1])) {
      x += DX[steps[s] & 3];
      y += DY[steps[s] & 3];
      ++s;
    }
    if (pixel == a) sa = s, pa = {x, y};
    if (pixel == b) sb = s, pb = {x, y};
    x += DX[steps[s] & 3];
    y += DY[steps[s] & 3];
    ++s;
  }
  if (sa < 0 || sb < 0) CORV_INTERNAL_ERROR(kUnit, 465);
  i64 area;
  if (i < j) {
    area = CalculateStepArea(sa, sb, pa.y);
  } else {
    // Here the stretch passes the end of the step array. It runs from the larger index to the last
    // step and on from step 0, with the height carried over in run.
    i32 run = pb.y;
    area = StepAreaRun(sb, stepCount_, run);
    area += StepAreaRun(0, sa, run);
  }
  // Area under the closing line, whose sign depends on the direction of the walk. Steps 0, 0, 1, 1
  // from (0, 0) to (2, 2) have step area 0 and t = -2 * 1024, leaving 2048, a triangle of 2
  // pixels.
  i64 t = static_cast<i64>(std::trunc(static_cast<double>(pa.x - pb.x) * (pa.y + pb.y) * 0.5 * 1024.0));
  i64 r = i < j ? 1024 * area - t : 1024 * area + t;
  return static_cast<i32>(r < 0 ? -r : r);
}

bool CContour::IsPointInside(CImagePoint p) const {
  i32 x = start_.x, y = start_.y;
  // Counts the vertical edges to the right of the pixel that cross its row; an odd count means
  // inside. For pixel (2, 3) alone the edge at x = 3 counts and the one at x = 2 does not. Only
  // this contour's own path is tested, so a pixel in one of its holes is also inside.
  bool up = y <= p.y;
  i32 count = 0;
  const u8* steps = Steps();
  for (i32 i = 0; i < stepCount_; ++i) {
    switch (steps[i]) {
    case 0: ++x; break;
    case 2: --x; break;
    case 1:
      ++y;
      if (up && y > p.y) {
        up = false;
        if (x > p.x) ++count;
      }
      break;
    case 3:
      --y;
      if (!up && y <= p.y) {
        up = true;
        if (x > p.x) ++count;
      }
      break;
    default: CORV_INTERNAL_ERROR(kUnit, 522);
    }
  }
  return (count & 1) != 0;
}

bool CContour::IsAncestorOf(const CContour* other) const {
  if (other == this) return false;
  if (other->parent_ == this) return true;
  for (CContour* c = children_.First(); c; c = c->GetNext())
    if (c->IsAncestorOf(other)) return true;
  return false;
}

bool CContour::HasLargeInside(TDistance t) const {
  // Looks at direct children only. The limit is in 1/1024 pixel and must be exceeded: a child 3
  // pixels wide and high does not pass a limit of 3072.
  for (CContour* c = children_.First(); c; c = c->GetNext())
    if (static_cast<i64>(std::max(c->box_.Width(), c->box_.Height())) * 1024 > t) return true;
  return false;
}

i32 CContour::NumberOfLargeInside(TDistance t) const {
  i32 n = 0;
  for (CContour* c = children_.First(); c; c = c->GetNext())
    if (static_cast<i64>(std::max(c->box_.Width(), c->box_.Height())) * 1024 > t) ++n;
  return n;
}

i32 CContour::CountTurnsInRect(const CImageRect& rect) const {
  CImageRect pr = GetPixelRect();
  // Leaves out the children as well, which lie within the rectangle of their parent.
  if (pr.right < rect.left || pr.left > rect.right || pr.bottom < rect.top || pr.top > rect.bottom)
    return 0;
  auto inside = [&rect](i32 x, i32 y) {
    return rect.left <= x && x <= rect.right && rect.top <= y && y <= rect.bottom;
  };
  const u8* steps = Steps();
  i32 x = start_.x, y = start_.y, count = 0;
  bool w = inside(x, y);
  for (i32 k = 0; k + 1 < stepCount_; ++k) {
    x += DX[steps[k] & 3];
    y += DY[steps[k] & 3];
    bool n = inside(x, y);
    // Counts each crossing of the rectangle's border and each change of direction between two
    // corners inside it. The corner where the path closes is not compared, so a lone pixel well
    // inside gives 3.
    if (w != n || (steps[k] != steps[k + 1] && w && n)) ++count;
    w = n;
  }
  for (CContour* c = children_.First(); c; c = c->GetNext()) count += c->CountTurnsInRect(rect);
  return count;
}

bool CContour::IntersectsRect(const CCrackRect& rect) const {
  // The cheap box test comes first, so a missing pixel list is an error only when the boxes meet.
  if (!rect.Meets(box_)) return false;
  if (pixels_.IsEmpty()) CORV_INTERNAL_ERROR(kUnit, 605);
  for (const CImagePoint& p : pixels_)
    if (rect.Contains(p.x, p.y)) return true;
  return false;
}

bool CContour::IsNear(const CContour* other, i32 dx, i32 dy) const {
  const CContour* a = other->stepCount_ > stepCount_ ? other : this;
  const CContour* b = a == this ? other : this;
  // The extra 1 makes room for holes, whose black pixels lie just outside their box. With left = 5
  // and dx = 2, the ring pixel at 4 can match one at 2, which is 5 - 3.
  CCrackRect grown = b->box_.Inflated(dx + 1, dy + 1);
  if (!grown.Meets(a->box_)) return false;
  if (a->pixels_.IsEmpty() || b->pixels_.IsEmpty()) CORV_INTERNAL_ERROR(kUnit, 627);
  for (const CImagePoint& p : a->pixels_) {
    if (!grown.Contains(p.x, p.y)) continue;
    for (const CImagePoint& q : b->pixels_)
      if (std::abs(q.x - p.x) <= dx && std::abs(q.y - p.y) <= dy) return true;
  }
  return false;
}

// ---- CContourImage

CContourImage::CContourImage(const CRLEImage& image, bool buildPixelLists, i32 dx, i32 dy) {
  if (image.IsNull()) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 624);
  try {
    CContourizer contourizer(this, image.GetWidth());
    contourizer.Run(image);
    // Shifting comes before building, because Shift empties the pixel lists.
    if (dx != 0 || dy != 0) Shift(dx, dy);
    if (buildPixelLists) BuildPixelLists();
  } catch (...) {
    // The destructor does not run when a constructor throws, and the list does not delete its
    // contours by itself.
    outer_.DeleteAll();
    throw;
  }
}

CContourImage::~CContourImage() {
  delete map_;
  outer_.DeleteAll();
}

TDistance CContourImage::LineThickness() {
  // Treats the image as one bar of the same perimeter and area and returns its shorter side in
  // 1/1024 pixel. A 10 x 2 bar has P = 20 and A = 20, so d = 256 and the result is (24 - 16) / 4 =
  // 2 pixels, or 2048. The total area must be set before the first call, as the result is cached.
  if (lineThickness_ == -1024) {
    i64 p = GetTotalPerimeter(), a = totalArea_;
    // (P + 4)^2 - 16 A, in 64 bits so that long lines do not overflow.
    i64 d = p * p + 16 + (p - 2 * a) * 8;
    i64 t;
    // Compact shapes leave no positive root, so a quarter of P + 4 serves as the side: a 3 x 3
    // square has P = 8 and gives 3 pixels.
    if (d <= 0) t = ((p + 4) / 4) * 1024;
    else t = ((p + 4) * 1024 - static_cast<i64>(std::trunc(std::sqrt(static_cast<double>(d)) * 1024.0))) / 4;
    if (t < 0) CORV_INTERNAL_ERROR(kUnit, 807);
    lineThickness_ = static_cast<TDistance>(t);
  }
  return lineThickness_;
}

i32 CContourImage::GetTotalPerimeter() {
  if (totalPerimeter_ < 0) {
    i32 total = 0;
    for (CContour* c = outer_.First(); c; c = c->GetNext()) total += c->GetTotalPerimeter();
    totalPerimeter_ = total;
  }
  return totalPerimeter_;
}

const CRasterToContourMapElement* CContourImage::FindContourPixel(CImagePoint point, int direction) {
  if (!map_) CreateRasterToContourMap();
  return map_->FindContourPixel(point, direction);
}

void CContourImage::CreateRasterToContourMap() {
  // A second map would overwrite the pointer to the first, which this object owns.
  if (map_) CORV_INTERNAL_ERROR(kUnit, 825);
  // The map indexes the pixel lists: make sure they exist.
  BuildPixelLists();
  map_ = new CRasterToContourMap(*this);
}

void CContourImage::Shift(i32 dx, i32 dy) {
  // The map indexes the pixel lists, which shifting the contours would empty.
  if (map_) CORV_INTERNAL_ERROR(kUnit, 760);
  for (CContour* c = outer_.First(); c; c = c->GetNext()) c->Shift(dx, dy);
  // An image without contours keeps its empty box at zeros.
  if (!box_.IsEmpty()) box_.Shift(dx, dy);
}

void CContourImage::BuildPixelLists() {
  for (CContour* c = outer_.First(); c; c = c->GetNext()) c->BuildPixelLists();
}

void CContourImage::CalculateAreas() {
  // One running total passes through the whole tree; with holes counted negative it ends as the
  // number of black pixels.
  i32 total = 0;
  for (CContour* c = outer_.First(); c; c = c->GetNext()) c->CalculateAreas(total);
  totalArea_ = total;
}

void CContourImage::CalculateBox() {
  CCrackRect box;
  // Outer contours suffice, since everything nested lies within their boxes.
  for (CContour* c = outer_.First(); c; c = c->GetNext()) box.Union(c->GetBox());
  box_ = box;
}

i32 CContourImage::CountTurnsInRect(const CImageRect& rect) const {
  i32 n = 0;
  for (CContour* c = outer_.First(); c; c = c->GetNext()) n += c->CountTurnsInRect(rect);
  return n;
}
