/*
 * Implements page regions as plain lists of rectangles, with set operations that work one
 * rectangle at a time. Every rectangle enters through Add, which drops empty ones, so a region is
 * empty exactly when its list is. Rectangles may overlap and are not merged. GetParts sorts them
 * into connected groups and makes a new region of each.
 */
#include "host/HostRegion.h"

#include <algorithm>

namespace ScriptorHost {

namespace {

// Rectangles that lie apart give an inverted result: columns 0 to 10 and 20 to 30 give left 20 and
// right 10. Callers therefore put the result through IsEmpty, directly or by way of Add.
Corv::CRect Intersection(const Corv::CRect& a, const Corv::CRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

// Overlapping or edge-adjacent rectangles belong to one part.
bool Touch(const Corv::CRect& a, const Corv::CRect& b) {
  // The last condition excludes rectangles that meet at a corner only. With (0,0,10,10), the
  // rectangle (10,0,20,10) shares an edge and touches, while (10,10,20,20) does not.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom &&
         !((a.left == b.right || b.left == a.right) && (a.top == b.bottom || b.top == a.bottom));
}

const CHostRegion& AsHostRegion(const IRecognizerBlockImage* region) {
  const CHostRegion* host = dynamic_cast<const CHostRegion*>(region);
  // A null pointer ends here too, since the cast of null is null.
  if (host == nullptr) Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"region of another host");
  return *host;
}

} // namespace

CHostRegion::CHostRegion(std::vector<Corv::CRect> rects) {
  for (const Corv::CRect& r : rects) Add(r);
}

void CHostRegion::Add(const Corv::CRect& rect) {
  if (!rect.IsEmpty()) rects_.push_back(rect);
}

Corv::CPtr<IRecognizerBlockImage> CHostRegion::Copy() const { return Corv::CPtr<IRecognizerBlockImage>(new CHostRegion(rects_)); }

void CHostRegion::IntersectRect(const Corv::CRect& rect) {
  std::vector<Corv::CRect> old;
  // The swap leaves rects_ empty, so that Add can rebuild it from the surviving pieces.
  old.swap(rects_);
  for (const Corv::CRect& r : old) Add(Intersection(r, rect));
}

void CHostRegion::IntersectRegion(const IRecognizerBlockImage* region) {
  const CHostRegion& other = AsHostRegion(region);
  std::vector<Corv::CRect> old;
  old.swap(rects_);
  for (const Corv::CRect& a : old)
    for (const Corv::CRect& b : other.rects_) Add(Intersection(a, b));
}

void CHostRegion::Unite(const IRecognizerBlockImage* region) {
  const CHostRegion& other = AsHostRegion(region);
  std::vector<Corv::CRect> added = other.rects_; // the region may be this one
  for (const Corv::CRect& r : added) Add(r);
}

Corv::CRect CHostRegion::GetBoundingRect() const {
  // An empty region has no first rectangle to start from and answers a zero rectangle.
  if (rects_.empty()) return {};
  Corv::CRect box = rects_[0];
  for (const Corv::CRect& r : rects_) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

bool CHostRegion::Meets(const Corv::CRect& rect) const {
  for (const Corv::CRect& r : rects_)
    if (!Intersection(r, rect).IsEmpty()) return true;
  return false;
}

bool CHostRegion::Contains(Corv::i32 x, Corv::i32 y) const {
  for (const Corv::CRect& r : rects_)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

void CHostRegion::GetParts(Corv::CArray<Corv::CPtr<IRecognizerBlockImage>>& parts) const {
  const std::size_t n = rects_.size();
  std::vector<std::size_t> group(n);
  for (std::size_t i = 0; i < n; ++i) group[i] = i;
  // Follows the links to the group's representative, the index that points to itself, and shortens
  // the path on the way so that later searches are quicker.
  auto find = [&](std::size_t i) {
    while (group[i] != i) i = group[i] = group[group[i]];
    return i;
  };
  // Comparing every pair joins chains as well: if A touches B and B touches C, all three form one
  // part even when A and C lie apart.
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (Touch(rects_[i], rects_[j])) group[find(i)] = find(j);
  // Each representative yields one part, whose rectangles keep their order in the list; parts is
  // appended to, not cleared.
  for (std::size_t i = 0; i < n; ++i) {
    if (find(i) != i) continue;
    std::vector<Corv::CRect> rects;
    for (std::size_t j = 0; j < n; ++j)
      if (find(j) == i) rects.push_back(rects_[j]);
    parts.Add(Corv::CPtr<IRecognizerBlockImage>(new CHostRegion(std::move(rects))));
  }
}

} // namespace ScriptorHost
