/*
 * Walks the contour tree from each outer contour through its holes to the contours nested in them,
 * removing noise and collecting cut pixels. Small holes of a component are gathered into groups,
 * linked by index through smallHoles_ and groups_. A group close to the outline or to a large hole
 * is deleted; the others are joined by channels to a large hole within reach and to each other.
 * These work arrays are refilled for each component, while cuts_ grows over the whole image until
 * PaintCuts draws it. Channels are only recorded: the contours themselves are not altered by them.
 */
#include "Shared/RecTools/WhiteBubbleFilter.h"

#include <algorithm>
#include <cstdlib>

using Corv::i32;
using Corv::i64;

namespace {

constexpr const char* kUnit = "Shared/RecTools/WhiteBubbleFilter";

// A value in 1/1024 pixel rounded to whole pixels, halves up.
Corv::i16 RoundPixels(i64 q) { return static_cast<Corv::i16>((q + 512) >> 10); }

i32 BoxSize(const CContour* c) { return std::max(c->GetBox().Width(), c->GetBox().Height()); }

CImagePoint BoxCentre(const CContour* c) {
  const CCrackRect& b = c->GetBox();
  return {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
}

i32 Distance(CImagePoint a, CImagePoint b) { return VectorLength(b.x - a.x, b.y - a.y); }

// A linear scan, run by Cut for each channel pixel, so its cost is channel length times outline
// length.
bool IsBoundaryPixel(const CContour* c, CImagePoint p) {
  for (const CImagePoint& q : c->Pixels())
    if (q == p) return true;
  return false;
}

} // namespace

int FindNextElementAfter(const Corv::CBitSet<32>& set, int index) {
  // The set holds elements 0..31, so after 31 there is no valid position to search from.
  return index >= 31 ? -1 : set.FindNextElement(index + 1);
}

CWhiteBubbleFilter::CWhiteBubbleFilter(CContourImage& image, i32 lineHeight)
    : lineHeight_(lineHeight), image_(image) {
  // Cut raises an internal error on a contour without pixels, so the lists must exist before any
  // processing.
  image.BuildPixelLists();
  // Widths are in 1/1024 pixel, held between one pixel and a third of the line height. At line
  // height 30 the cap is 10240, ten pixels, which gives p1_ = 4, p2_ = 2, p3_ = 3 and p4_ = 1. For
  // thin strokes all but p2_ can round to 0.
  i64 w = std::min<i64>(image.LineThickness(), static_cast<i64>(lineHeight) * 1024 / 3);
  if (w < 1024) w = 1024;
  w_ = static_cast<TDistance>(w);
  p1_ = RoundPixels(10 * w / 23);
  p2_ = std::max<Corv::i16>(RoundPixels(2 * w / 13), 1);
  p3_ = RoundPixels(w / 3);
  p4_ = RoundPixels(w / 7);
}

void CWhiteBubbleFilter::ProcessImage() {
  cuts_.RemoveAll();
  for (CContour* c = image_.GetFirstContour(); c;) {
    // Taken first because ProcessComponent may delete c.
    CContour* next = c->GetNext();
    ProcessComponent(c);
    c = next;
  }
}

void CWhiteBubbleFilter::ProcessComponent(CContour* x) {
  // Applies to nested contours as well as outer ones. The caller must not use x after this call.
  if (BoxSize(x) <= p3_) {
    delete x;
    return;
  }
  RemoveRowsOfTinyHoles(x);
  CollectHoles(x);
  // Beyond 32 holes, grouping and cutting are skipped for this component, but its nested contours
  // are still processed below.
  if (x->GetChildCount() <= 32) {
    GroupSmallHoles();
    for (GroupEntry& g : groups_)
      if (g.index >= 0) g.nearFlag = IsGroupNear(g, x) ? 1u : 0u;
    for (i32 gi = groups_.GetSize() - 1; gi >= 0; --gi) {
      GroupEntry& g = groups_[gi];
      if (g.index < 0) continue;
      if (g.nearFlag) {
        DeleteHoleGroup(g);
        continue;
      }
      // One link to a large hole is enough. A pair that is too far apart, or whose channel meets
      // the outline, is passed over and the next pair tried.
      bool cut = false;
      for (i32 m = g.first; m >= 0 && !cut; m = smallHoles_[m].next)
        for (i32 k = 0; k < largeHoles_.GetSize() && !cut; ++k)
          cut = Cut(smallHoles_[m].contour, largeHoles_[k], p4_);
    }
    for (i32 gi = groups_.GetSize() - 1; gi >= 0; --gi) {
      GroupEntry& g = groups_[gi];
      if (g.index < 0) continue;
      if (g.first >= 0 && smallHoles_[g.first].next >= 0) ChainMembers(g);
    }
  }
  // The recursion overwrites smallHoles_, groups_ and largeHoles_, so it has to come after their
  // last use for x. This walk depends on the tree alone.
  for (CContour* hole = x->GetFirstChild(); hole; hole = hole->GetNext()) {
    for (CContour* inner = hole->GetFirstChild(); inner;) {
      CContour* next = inner->GetNext();
      ProcessComponent(inner);
      inner = next;
    }
  }
}

// Thins out dense rows of tiny holes. While seven or more holes start within one line height of
// each other, the smallest are deleted throughout the component, not just in that row. Each round
// removes at least the minimum, so the loop ends.
void CWhiteBubbleFilter::RemoveRowsOfTinyHoles(CContour* x) {
  const i64 limit = std::max<i64>(2 * static_cast<i64>(w_), static_cast<i64>(lineHeight_) * 1024 / 20);
  while (x->GetChildCount() >= 7) {
    Corv::CFastArray<CCrackRect, 32> boxes;
    for (CContour* h = x->GetFirstChild(); h; h = h->GetNext()) boxes.Add(h->GetBox());
    Corv::QuickSort(boxes.Data(), boxes.GetSize(), [](const CCrackRect& a, const CCrackRect& b) {
      if (a.left != b.left) return a.left < b.left;
      if (a.right != b.right) return a.right < b.right;
      if (a.top != b.top) return a.top < b.top;
      return a.bottom < b.bottom;
    });
    bool row = false;
    for (i32 start = 0; start < boxes.GetSize() && !row;) {
      i32 end = start;
      // With line height 30, holes starting at 0, 5, 10, 15, 20, 25 and 30 share one window and
      // make a row. The next window starts at the first hole left over.
      const i64 last = static_cast<i64>(boxes[start].left) + lineHeight_;
      while (end < boxes.GetSize() && boxes[end].left <= last) ++end;
      if (end - start > 6) row = true;
      start = end;
    }
    if (!row) return;
    i32 m = -1;
    for (CContour* h = x->GetFirstChild(); h; h = h->GetNext()) {
      i32 s = h->GetBox().Width() + h->GetBox().Height();
      if (m < 0 || s < m) m = s;
    }
    if (static_cast<i64>(m) * 1024 > limit) return;
    bool removed = false;
    for (CContour* h = x->GetFirstChild(); h;) {
      CContour* next = h->GetNext();
      if (h->GetBox().Width() + h->GetBox().Height() <= m + 1) {
        delete h;
        removed = true;
      }
      h = next;
    }
    if (!removed) return;
  }
}

void CWhiteBubbleFilter::CollectHoles(CContour* x) {
  smallHoles_.RemoveAll();
  largeHoles_.RemoveAll();
  groups_.RemoveAll();
  for (CContour* h = x->GetFirstChild(); h; h = h->GetNext()) {
    // A hole exactly as large as the stroke width still counts as small: 10 pixels against w_ =
    // 10240 is not greater.
    if (static_cast<i64>(BoxSize(h)) * 1024 > w_) largeHoles_.Add(h);
    else smallHoles_.Add(HoleEntry{-1, h, -1});
  }
}

// Nearness carries over: if A reaches B and B reaches C, all three share a group. A hole with no
// neighbour gets a group of its own, so every small hole belongs to exactly one.
void CWhiteBubbleFilter::GroupSmallHoles() {
  for (i32 i = 0; i < smallHoles_.GetSize(); ++i) {
    const CCrackRect reach = smallHoles_[i].contour->GetBox().Inflated(p2_, p2_);
    for (i32 j = 0; j < smallHoles_.GetSize(); ++j)
      if (j != i && smallHoles_[j].contour->IntersectsRect(reach)) LinkHoles(i, j);
    if (smallHoles_[i].group < 0) {
      i32 g = groups_.Add(GroupEntry{});
      groups_[g].index = g;
      JoinGroup(i, g);
    }
  }
}

void CWhiteBubbleFilter::JoinGroup(i32 entry, i32 group) {
  HoleEntry& e = smallHoles_[entry];
  GroupEntry& g = groups_[group];
  e.group = group;
  e.next = g.first;
  g.first = entry;
  g.area += e.contour->GetArea();
}

void CWhiteBubbleFilter::LinkHoles(i32 i, i32 j) {
  const i32 gi = smallHoles_[i].group, gj = smallHoles_[j].group;
  if (gi >= 0 && gi == gj) return;
  if (gi >= 0 && gj >= 0) {
    // Merge j's group into i's: j's members go in front.
    GroupEntry& a = groups_[gi];
    // Lists 1, 0 and 3, 2 become 3, 2, 1, 0. The emptied group keeps its slot with index -1,
    // because members refer to groups by position and removal would shift the later ones.
    GroupEntry& b = groups_[gj];
    i32 last = -1;
    for (i32 m = b.first; m >= 0; m = smallHoles_[m].next) {
      smallHoles_[m].group = gi;
      last = m;
    }
    if (last >= 0) {
      smallHoles_[last].next = a.first;
      a.first = b.first;
    }
    a.area += b.area;
    b.index = -1;
    b.first = -1;
    b.area = 0;
    return;
  }
  if (gi >= 0) {
    JoinGroup(j, gi);
  } else if (gj >= 0) {
    JoinGroup(i, gj);
  } else {
    i32 g = groups_.Add(GroupEntry{});
    groups_[g].index = g;
    JoinGroup(i, g);
    JoinGroup(j, g);
  }
}

bool CWhiteBubbleFilter::IsGroupNear(GroupEntry& g, const CContour* x) {
  if (g.first < 0) CORV_INTERNAL_ERROR(kUnit, 250);
  if (g.box.IsEmpty()) {
    CCrackRect box;
    for (i32 m = g.first; m >= 0; m = smallHoles_[m].next) box.Union(smallHoles_[m].contour->GetBox());
    g.box = box;
  }
  // The larger the group, the closer it must lie to be filled. With p1_ = 4, a 2 by 2 box leaves 4
  // - 3 = 1 each way, a side of 3 leaves 0, and a side of 4 gives -2, which rules the group out.
  const i32 tx = p1_ - (3 * g.box.Height()) / 2;
  const i32 ty = p1_ - (3 * g.box.Width()) / 2;
  if (tx < 0 || ty < 0) return false;
  for (i32 m = g.first; m >= 0; m = smallHoles_[m].next) {
    const CContour* member = smallHoles_[m].contour;
    if (member->IsNear(x, tx, ty)) return true;
    for (const CContour* large : largeHoles_)
      if (member->IsNear(large, tx, ty)) return true;
  }
  return false;
}

void CWhiteBubbleFilter::DeleteHoleGroup(GroupEntry& g) {
  for (i32 m = g.first; m >= 0;) {
    HoleEntry& e = smallHoles_[m];
    i32 next = e.next;
    delete e.contour;
    // The entry stays in smallHoles_ with a null contour; the group's index of -1 is what keeps
    // later passes from following it.
    e.contour = nullptr;
    e.group = -1;
    m = next;
  }
  g.index = -1;
  g.first = -1;
}

// Finds the ends in two linear passes: the pixel q of b nearest to a's box centre, then the pixel
// p of a nearest to q. This avoids comparing all pairs, though p and q need not be the closest
// pair. The limit applies to the distance p-q.
bool CWhiteBubbleFilter::Cut(const CContour* a, const CContour* b, i32 limit) {
  if (a->GetPixelCount() == 0 || b->GetPixelCount() == 0) CORV_INTERNAL_ERROR(kUnit, 114);
  const CCrackRect& box = a->GetBox();
  const CImagePoint c{(box.left + box.right - 1) / 2, (box.top + box.bottom - 1) / 2};
  i32 qi = -1, best = 0;
  for (i32 k = 0; k < b->GetPixelCount(); ++k) {
    i32 d = Distance(c, b->GetPixel(k));
    if (qi < 0 || d < best) qi = k, best = d;
  }
  i32 pi = -1;
  if (qi >= 0) {
    const CImagePoint q = b->GetPixel(qi);
    for (i32 k = 0; k < a->GetPixelCount(); ++k) {
      i32 d = Distance(a->GetPixel(k), q);
      if (pi < 0 || d < best) pi = k, best = d;
    }
  }
  if (qi < 0 || pi < 0) CORV_INTERNAL_ERROR(kUnit, 145);
  const CImagePoint p = a->GetPixel(pi), q = b->GetPixel(qi);
  if (limit >= 0 && best > limit) return false;

  Corv::CFastArray<CImagePoint, 32> path;
  BuildChannel(p, q, path);
  const CContour* outer = a->GetParent();
  // A channel touching the outline of the surrounding contour is refused whole, before any of its
  // pixels reaches cuts_.
  if (outer)
    for (const CImagePoint& pt : path)
      if (IsBoundaryPixel(outer, pt)) return false;
  for (const CImagePoint& pt : path) cuts_.Add(pt);
  return true;
}

void CWhiteBubbleFilter::BuildChannel(CImagePoint p, CImagePoint q, Corv::CFastArray<CImagePoint, 32>& path) {
  path.RemoveAll();
  path.Add(p);
  const i32 sx = Sign(q.x - p.x), sy = Sign(q.y - p.y);
  bool alongX = std::abs(q.x - p.x) > std::abs(q.y - p.y);
  i32 x = p.x, y = p.y, previous = 0;
  while (x != q.x || y != q.y) {
    // Never step past q on an axis that is already done.
    if (alongX && x == q.x) alongX = false;
    else if (!alongX && y == q.y) alongX = true;
    if (alongX) x += sx;
    else y += sy;
    path.Add(CImagePoint(x, y));
    // The sign tells on which side of the line p-q the point lies. From (0,0) to (3,1) the path is
    // (1,0), then (1,1) after a switch, then (2,1) and (3,1).
    int s = Sign(static_cast<i64>(q.y - y) * (x - p.x) - static_cast<i64>(q.x - x) * (y - p.y));
    if (s != previous) alongX = !alongX;
    previous = s;
  }
}

void CWhiteBubbleFilter::ChainMembers(GroupEntry& g) {
  if (g.first < 0) CORV_INTERNAL_ERROR(kUnit, 194);
  Corv::CFastArray<CContour*, 32> members;
  for (i32 m = g.first; m >= 0; m = smallHoles_[m].next) members.Add(smallHoles_[m].contour);
  const i32 n = members.GetSize();
  // The bit set below has room for 32 members, so longer lists are linked in list order.
  if (n >= 33) {
    for (i32 k = 0; k + 1 < n; ++k) Cut(members[k], members[k + 1], -1);
    return;
  }
  // Starts at the leftmost member, the topmost on a tie, and keeps moving to the nearest one not
  // yet visited. A refused cut does not stop the walk.
  i32 current = 0;
  for (i32 k = 1; k < n; ++k) {
    const CCrackRect &b = members[k]->GetBox(), &c = members[current]->GetBox();
    if (b.left < c.left || (b.left == c.left && b.top < c.top)) current = k;
  }
  // Members not yet chained.
  Corv::CBitSet<32> open;
  for (i32 k = 0; k < n; ++k)
    if (k != current) open.Add(k);
  while (!open.IsEmpty()) {
    const CImagePoint centre = BoxCentre(members[current]);
    i32 nearest = -1, best = 0;
    for (int k = open.FindNextElement(0); k >= 0; k = FindNextElementAfter(open, k)) {
      i32 d = Distance(centre, BoxCentre(members[k]));
      if (nearest < 0 || d < best) nearest = k, best = d;
    }
    if (nearest < 0) CORV_INTERNAL_ERROR(kUnit, 242);
    Cut(members[current], members[nearest], -1);
    open.Remove(nearest);
    current = nearest;
  }
}

CRLEImage CWhiteBubbleFilter::PaintCuts(i32 width, i32 height) const {
  // The image of a cleared raster with every cut pixel set: rows of runs of
  // the sorted, distinct cut columns.
  Corv::CFastArray<CImagePoint, 32> points;
  for (const CImagePoint& p : cuts_)
    if (p.x >= 0 && p.x < width && p.y >= 0 && p.y < height) points.Add(p);
  Corv::QuickSort(points.Data(), points.GetSize(), [](const CImagePoint& a, const CImagePoint& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  // Room for the worst case: one run per point plus an end mark for each row.
  CRLEImageData* body = CRLEImageData::Allocate(height + points.GetSize());
  body->Width = width;
  body->Height = height;
  CRLEImage image(body);
  CRLERun* out = body->Rows();
  i32 k = 0;
  for (i32 y = 0; y < height; ++y) {
    while (k < points.GetSize() && points[k].y == y) {
      i32 start = points[k].x, end = start + 1;
      ++k;
      // Repeated and adjacent columns merge into one run: 4, 5, 5, 8 gives 4..6 and 8..9, ends
      // exclusive.
      while (k < points.GetSize() && points[k].y == y && points[k].x <= end) {
        end = std::max<i32>(end, points[k].x + 1);
        ++k;
      }
      *out++ = {static_cast<Corv::i16>(start), static_cast<Corv::i16>(end)};
    }
    *out++ = RLE_END_OF_ROW;
  }
  return image;
}
