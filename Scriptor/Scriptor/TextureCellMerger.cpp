/*
 * Merges touching rectangles by repeated single joins until no side passes the ratio test. A join
 * replaces its cells with one new cell in the same list, which shifts the indices, so each scan
 * starts afresh after a success. Between joins the callers drop cells that the larger rectangle
 * has swallowed. Run fixes the order: both lists are sorted, the strong list is merged to the end,
 * and then weak cells are absorbed one join at a time, with another round of strong merging after
 * each.
 */
#include "Scriptor/Scriptor/TextureCellMerger.h"

#include <algorithm>

using Corv::i32;
using Corv::i64;

namespace {

bool Before(const CTextureCell& a, const CTextureCell& b) {
  return a.Rect.top != b.Rect.top ? a.Rect.top < b.Rect.top : a.Rect.left < b.Rect.left;
}

bool Inside(const Corv::CRect& inner, const Corv::CRect& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// Inserts after the cells with the same top and left.
void InsertSorted(CTextureCellList& list, std::unique_ptr<CTextureCell> cell) {
  auto at = std::upper_bound(list.begin(), list.end(), cell,
                             [](const auto& a, const auto& b) { return Before(*a, *b); });
  list.insert(at, std::move(cell));
}

// The bounding rectangle may take in ground that neither cell covered. The counts are plain sums,
// so a merged cell carries the totals of its parts, while Stored is not combined.
void Absorb(CTextureCell& into, const CTextureCell& cell) {
  into.Rect = {std::min(into.Rect.left, cell.Rect.left), std::min(into.Rect.top, cell.Rect.top),
               std::max(into.Rect.right, cell.Rect.right), std::max(into.Rect.bottom, cell.Rect.bottom)};
  into.Small += cell.Small;
  into.ShortRuns += cell.ShortRuns;
  into.ShortRunsDilated += cell.ShortRunsDilated;
  into.Gain2 += cell.Gain2;
  into.Gain4 += cell.Gain4;
}

} // namespace

void CTextureCellMerger::Sort(CTextureCellList& list) {
  std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return Before(*a, *b); });
}

// Looks only at later cells, which is why the list must be sorted by top, then left: a containing
// cell with a smaller top or left comes first. Of two equal rectangles the earlier stays. The
// counts of a deleted cell are not added to the one around it.
void CTextureCellMerger::RemoveContained(CTextureCellList& list) {
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size();) {
      if (list[j]->Rect.top <= list[i]->Rect.bottom && Inside(list[j]->Rect, list[i]->Rect))
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
      else
        ++j;
    }
}

void CTextureCellMerger::RemoveContainedIn(CTextureCellList& weak, const CTextureCellList& list) {
  for (const auto& cell : list)
    std::erase_if(weak, [&](const auto& w) { return w->Rect.top <= cell->Rect.bottom && Inside(w->Rect, cell->Rect); });
}

// A failed try changes nothing. With the ratio 3/5 and a side of 10, neighbours must cover at
// least 6 of it (6 * 5 >= 3 * 10), and their own sides may total at most 16, since 10 * 5 >= 3 *
// 16 holds but 3 * 17 = 51 is too much.
bool CTextureCellMerger::TryJoin(CTextureCellList& list, std::size_t index, CTextureCellList& from, CSide side,
                                 i32 num, i32 den) const {
  const Corv::CRect r = list[index]->Rect;
  const bool across = side == CSide::Left || side == CSide::Right;
  const i64 length = across ? r.bottom - r.top : r.right - r.left;
  i64 overlap = 0, total = 0;
  std::vector<std::size_t> taken;
  for (std::size_t k = 0; k < from.size(); ++k) {
    if (&from == &list && k == index) continue;
    const Corv::CRect& n = from[k]->Rect;
    // Contact must be exact: a gap or an overlap of one pixel rules the neighbour out.
    const bool onSide = side == CSide::Left    ? n.right == r.left
                        : side == CSide::Right ? n.left == r.right
                        : side == CSide::Top   ? n.bottom == r.top
                                               : n.top == r.bottom;
    if (!onSide) continue;
    const i64 shared = across ? std::min(n.bottom, r.bottom) - std::max(n.top, r.top)
                              : std::min(n.right, r.right) - std::max(n.left, r.left);
    if (shared <= 0) continue;
    overlap += shared;
    total += across ? n.bottom - n.top : n.right - n.left;
    taken.push_back(k);
  }
  // O >= p L and L >= p T, exactly.
  if (taken.empty() || overlap * den < num * length || length * den < num * total) return false;
  // The joined cell is built as a copy first, because the erasing below destroys the cells it is
  // made from.
  auto joined = std::make_unique<CTextureCell>(*list[index]);
  for (std::size_t k : taken) Absorb(*joined, *from[k]);
  // Erase from the highest index down so that the indices stay right.
  std::vector<std::pair<CTextureCellList*, std::size_t>> erase;
  for (std::size_t k : taken) erase.push_back({&from, k});
  erase.push_back({&list, index});
  std::sort(erase.begin(), erase.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [owner, k] : erase) owner->erase(owner->begin() + static_cast<std::ptrdiff_t>(k));
  InsertSorted(list, std::move(joined));
  return true;
}

bool CTextureCellMerger::TryJoinAny(CTextureCellList& list, std::size_t index, CTextureCellList& from, i32 num,
                                    i32 den) const {
  const Corv::CRect& r = list[index]->Rect;
  const bool narrow = r.right - r.left < r.bottom - r.top;
  // Narrow cells try the top and bottom first, the others the left and right.
  static constexpr CSide kWideFirst[] = {CSide::Left, CSide::Right, CSide::Top, CSide::Bottom};
  // The order decides the result, since the first side that passes is taken and the others are not
  // compared.
  static constexpr CSide kNarrowFirst[] = {CSide::Top, CSide::Bottom, CSide::Left, CSide::Right};
  for (CSide side : narrow ? kNarrowFirst : kWideFirst)
    if (TryJoin(list, index, from, side, num, den)) return true;
  return false;
}

bool CTextureCellMerger::TryMergeAny(CTextureCellList& list) const {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (TryJoinAny(list, i, list, 3, 5)) return true;
  return false;
}

// Each growth uses up at least one weak cell and each merge shortens the list, so the loops end.
// The ratio here is 1/3, looser than the 3/5 used within a list: a side of 9 needs a shared length
// of 3.
void CTextureCellMerger::GrowWithWeak(CTextureCellList& list, CTextureCellList& weak) const {
  for (;;) {
    bool grew = false;
    for (std::size_t i = 0; i < list.size() && !grew; ++i) grew = TryJoinAny(list, i, weak, 1, 3);
    if (!grew) return;
    RemoveContained(list);
    while (TryMergeAny(list)) RemoveContained(list);
    RemoveContainedIn(weak, list);
  }
}

void CTextureCellMerger::Run(CTextureCellList& strong, CTextureCellList& weak) const {
  Sort(strong);
  Sort(weak);
  while (TryMergeAny(strong)) RemoveContained(strong);
  RemoveContainedIn(weak, strong);
  GrowWithWeak(strong, weak);
}
