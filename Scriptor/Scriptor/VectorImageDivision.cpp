/*
 * Keeps three arrays in step: chains, parts that index ranges of them, and cuts, of which there is
 * one more than there are parts. Methods that add or share a chain also grow the part's box and
 * pass its edges to RaiseLeftLimits and LowerRightLimits, which rely on both limits never
 * decreasing from left to right. Sort and PurgeDeletedChains rearrange the entries and then
 * rebuild the limits from the part boxes. GetCutEndPoints and MeasureGapWidth raise an internal
 * error when ranges and limits disagree.
 */
#include "Scriptor/Scriptor/VectorImageDivision.h"

#include "Shared/RecTools/VectorImage.h"

#include <algorithm>

using Corv::i32;

namespace {

constexpr const char* kSource = "Scriptor/VectorImageDivision";
constexpr i32 kNoLeft = -32768;
constexpr i32 kNoRight = 32767;

// The copy comes first because value may refer to an element of the same array, as InsertPart's
// cuts_[i] does, and growing or shifting the array could change it.
template <class T, int N> void InsertAt(Corv::CFastArray<T, N>& a, i32 at, const T& value) {
  const T copy = value;
  a.SetSize(a.GetSize() + 1);
  for (i32 k = a.GetSize() - 1; k > at; --k) a[k] = a[k - 1];
  a[at] = copy;
}

template <class T, int N> void RemoveAt(Corv::CFastArray<T, N>& a, i32 at, i32 n = 1) {
  for (i32 k = at; k + n < a.GetSize(); ++k) a[k] = a[k + n];
  a.SetSize(a.GetSize() - n);
}

CVectorImagePart NewPart(i32 first) { return {EMPTY_RECT, first, 0, 0, -1}; }

} // namespace

CVectorImageDivision::CVectorImageDivision() { cuts_.Add({kNoLeft, kNoRight, CUT_OTHER_COMPONENT}); }

void CVectorImageDivision::CheckPartIndex(i32 i) const {
  if (i < 0 || i > parts_.GetSize()) CORV_INTERNAL_ERROR(kSource, 64);
}

i32 CVectorImageDivision::GetFirstChain(i32 i) const {
  CheckPartIndex(i);
  return i == parts_.GetSize() ? chains_.GetSize() : parts_[i].FirstChain;
}

void CVectorImageDivision::AppendPart() {
  parts_.Add(NewPart(chains_.GetSize()));
  cuts_.Add({cuts_[cuts_.GetSize() - 1].LeftLimit, kNoRight, CUT_OTHER_COMPONENT});
}

// The new part is an empty range at the end of its left neighbour. Cut i is duplicated, so both
// sides of the empty part start with the same limits and class.
void CVectorImageDivision::InsertPart(i32 i) {
  CheckPartIndex(i);
  InsertAt(parts_, i, NewPart(i == 0 ? 0 : PartEnd(i - 1)));
  InsertAt(cuts_, i, cuts_[i]);
}

void CVectorImageDivision::RemovePart(i32 i) {
  const i32 count = parts_.GetSize();
  if (i < 0 || i >= count) CORV_INTERNAL_ERROR(kSource, 111);
  // A chain shared with a neighbour stays with it.
  i32 first = parts_[i].FirstChain, end = PartEnd(i);
  // If part i holds chains 3 to 5 and shares both end chains, only chain 4 is deleted. The first <
  // end tests keep a single chain shared with both sides from being trimmed twice, which would
  // make removed negative.
  if (cuts_[i].Class == CUT_SHARED_CHAIN && i > 0 && first < end) ++first;
  if (cuts_[i + 1].Class == CUT_SHARED_CHAIN && i + 1 < count && first < end) --end;
  CVectorCutPoint& cut = cuts_[i];
  // Cut i survives and cut i + 1 goes, so the survivor keeps its own left limit and takes over the
  // right one.
  cut.RightLimit = cuts_[i + 1].RightLimit;
  if (i == count - 1)
    cut.Class = CUT_OTHER_COMPONENT;
  else if (i >= 1)
    cut.Class = parts_[i - 1].Component == parts_[i + 1].Component ? CUT_SAME_COMPONENT : CUT_OTHER_COMPONENT;
  const i32 removed = end - first;
  if (removed > 0) RemoveAt(chains_, first, removed);
  for (i32 p = i + 1; p < count; ++p) parts_[p].FirstChain -= removed;
  RemoveAt(cuts_, i + 1);
  RemoveAt(parts_, i);
}

// Left limits never decrease with k, so the walk can end at the first cut already at or beyond
// right.
void CVectorImageDivision::RaiseLeftLimits(i32 fromCut, i32 right) {
  for (i32 k = fromCut; k < cuts_.GetSize() && cuts_[k].LeftLimit < right; ++k) cuts_[k].LeftLimit = right;
}

void CVectorImageDivision::LowerRightLimits(i32 fromCut, i32 left) {
  for (i32 k = fromCut; k >= 0 && cuts_[k].RightLimit > left; --k) cuts_[k].RightLimit = left;
}

void CVectorImageDivision::AddChainToLast(CChain* chain) {
  const i32 last = parts_.GetSize() - 1;
  if (last < 0) CORV_INTERNAL_ERROR(kSource, 64);
  chains_.Add(chain);
  parts_[last].ChainCount += 1;
  parts_[last].Rect.Union(chain->Box);
  RaiseLeftLimits(last + 1, chain->Box.right);
  LowerRightLimits(last, chain->Box.left);
}

void CVectorImageDivision::InsertChainIntoPart(i32 i, CChain* chain) {
  if (i < 0 || i >= parts_.GetSize()) CORV_INTERNAL_ERROR(kSource, 64);
  InsertAt(chains_, PartEnd(i), chain);
  parts_[i].ChainCount += 1;
  parts_[i].Rect.Union(chain->Box);
  for (i32 p = i + 1; p < parts_.GetSize(); ++p) parts_[p].FirstChain += 1;
  RaiseLeftLimits(i + 1, chain->Box.right);
  LowerRightLimits(i, chain->Box.left);
}

void CVectorImageDivision::AddSharedChain(i32 i, CChain* chain) {
  if (i < 0 || i >= parts_.GetSize() - 1) CORV_INTERNAL_ERROR(kSource, 149);
  InsertChainIntoPart(i, chain);
  CVectorImagePart& next = parts_[i + 1];
  // Undoes the shift made by InsertChainIntoPart so that both ranges overlap on the new chain. If
  // part i is chains 2 to 3 and the next part starts at 4, the new chain goes to 4 and belongs to
  // both.
  next.FirstChain -= 1;
  next.ChainCount += 1;
  next.Rect.Union(chain->Box);
  cuts_[i + 1].Class = CUT_SHARED_CHAIN;
  RaiseLeftLimits(i + 2, chain->Box.right);
  LowerRightLimits(i + 1, chain->Box.left);
}

// No chain moves: the range grows one step to the left, so part i - 1 must have a chain to share.
void CVectorImageDivision::ShareWithLeft(i32 i) {
  if (i < 1 || i >= parts_.GetSize()) CORV_INTERNAL_ERROR(kSource, 64);
  CVectorImagePart& part = parts_[i];
  part.FirstChain -= 1;
  part.ChainCount += 1;
  const CImageRect& box = chains_[part.FirstChain]->Box;
  part.Rect.Union(box);
  cuts_[i].Class = CUT_SHARED_CHAIN;
  RaiseLeftLimits(i + 1, box.right);
  LowerRightLimits(i, box.left);
}

void CVectorImageDivision::ShareWithRight(i32 i) {
  if (i < 0 || i + 1 >= parts_.GetSize()) CORV_INTERNAL_ERROR(kSource, 64);
  CVectorImagePart& part = parts_[i];
  const CImageRect& box = chains_[PartEnd(i)]->Box;
  part.ChainCount += 1;
  part.Rect.Union(box);
  cuts_[i + 1].Class = CUT_SHARED_CHAIN;
  RaiseLeftLimits(i + 1, box.right);
  LowerRightLimits(i, box.left);
}

void CVectorImageDivision::MergeParts(i32 i, i32 n) {
  if (n < 1 || i < 0 || i + n >= parts_.GetSize()) CORV_INTERNAL_ERROR(kSource, 191);
  CVectorImagePart& first = parts_[i];
  for (i32 p = i + 1; p <= i + n; ++p) {
    first.Rect.Union(parts_[p].Rect);
    first.Size = first.Size == -1 || parts_[p].Size == -1 ? -1 : std::max(first.Size, parts_[p].Size);
  }
  // Range ends count a shared chain once: chains 0 to 2 and 2 to 4 give 5, not 6. PartEnd needs
  // the last merged part, so this precedes the removal.
  first.ChainCount = PartEnd(i + n) - first.FirstChain;
  RemoveAt(cuts_, i + 1, n);
  RemoveAt(parts_, i + 1, n);
}

i32 CVectorImageDivision::CompareByCenter(const CVectorImagePart& a, const CVectorImagePart& b) {
  return (a.Rect.left + a.Rect.right) - (b.Rect.left + b.Rect.right);
}

i32 CVectorImageDivision::CompareByComponentAndCenter(const CVectorImagePart& a, const CVectorImagePart& b) {
  if (a.Component != b.Component) return a.Component - b.Component;
  return CompareByCenter(a, b);
}

void CVectorImageDivision::Sort(TCompare compare) {
  Corv::QuickSort(parts_.Data(), parts_.GetSize(),
                  [compare](const CVectorImagePart& a, const CVectorImagePart& b) { return compare(a, b) < 0; });
  // The old list must stay intact while the new one is built from the old ranges. A chain shared
  // by two parts is written once for each, so the list can grow.
  Corv::CFastArray<CChain*, 1> ordered;
  ordered.SetSize(0);
  for (CVectorImagePart& part : parts_) {
    const i32 first = ordered.GetSize();
    for (i32 k = 0; k < part.ChainCount; ++k) ordered.Add(chains_[part.FirstChain + k]);
    part.FirstChain = first;
  }
  chains_ = ordered;
  for (CVectorCutPoint& cut : cuts_) cut.Class = CUT_OTHER_COMPONENT;
  RecalculateLimits();
}

// Left limits are a running maximum, right limits a running minimum from the other end. Boxes 0 to
// 10, 8 to 20 and 25 to 30 give cut 1 an overlap of 10 - 8 = 2 and cut 2 a gap of 25 - 20 = 5.
void CVectorImageDivision::RecalculateLimits() {
  const i32 count = parts_.GetSize();
  cuts_[0].LeftLimit = kNoLeft;
  for (i32 k = 1; k <= count; ++k) cuts_[k].LeftLimit = std::max<i32>(cuts_[k - 1].LeftLimit, parts_[k - 1].Rect.right);
  cuts_[count].RightLimit = kNoRight;
  for (i32 k = count - 1; k >= 0; --k) cuts_[k].RightLimit = std::min<i32>(cuts_[k + 1].RightLimit, parts_[k].Rect.left);
}

i32 CVectorImageDivision::IndexOfChainInPart(i32 i, const CChain* chain) const {
  CheckPartIndex(i);
  if (i == parts_.GetSize()) return -1;
  for (i32 k = parts_[i].FirstChain; k < PartEnd(i); ++k)
    if (chains_[k] == chain) return k;
  return -1;
}

// Each side takes the first chain whose box edge equals the limit, then its first point in that
// column. A chain reaching past the limit, or an edge no point touches, is an internal error.
void CVectorImageDivision::GetCutEndPoints(i32 k, i32& yLeft, i32& yRight) const {
  CheckPartIndex(k);
  yLeft = -1;
  yRight = -1;
  const CVectorCutPoint& cut = cuts_[k];
  if (k >= 1) {
    for (i32 c = 0; c < PartEnd(k - 1); ++c) {
      const CChain* chain = chains_[c];
      if (chain->Box.right < cut.LeftLimit) continue;
      if (chain->Box.right != cut.LeftLimit) CORV_INTERNAL_ERROR(kSource, 255);
      for (i32 p = 0; p < chain->Count && yLeft < 0; ++p)
        if (chain->Points[p].x == cut.LeftLimit) yLeft = chain->Points[p].y;
      if (yLeft < 0) CORV_INTERNAL_ERROR(kSource, 264);
      break;
    }
  }
  if (k < parts_.GetSize()) {
    for (i32 c = parts_[k].FirstChain; c < chains_.GetSize(); ++c) {
      const CChain* chain = chains_[c];
      if (chain->Box.left > cut.RightLimit) continue;
      if (chain->Box.left != cut.RightLimit) CORV_INTERNAL_ERROR(kSource, 271);
      for (i32 p = 0; p < chain->Count && yRight < 0; ++p)
        if (chain->Points[p].x == cut.RightLimit) yRight = chain->Points[p].y;
      if (yRight < 0) CORV_INTERNAL_ERROR(kSource, 280);
      break;
    }
  }
}

// The two numbers go to the internal error, so each caller reports its own. An index equal to the
// part count is valid but has no chains, hence null.
CChainVertex* CVectorImageDivision::FindCommonVertexChecked(i32 i, i32 j, i32 rangeLine, i32 emptyLine) const {
  const i32 count = parts_.GetSize();
  if (i < 0 || i > count || j < 0 || j > count) CORV_INTERNAL_ERROR(kSource, rangeLine);
  if (chains_.IsEmpty()) CORV_INTERNAL_ERROR(kSource, emptyLine);
  if (i == count || j == count) return nullptr;
  Corv::CFastArray<const CChainVertex*, 16> own;
  for (i32 c = parts_[i].FirstChain; c < PartEnd(i); ++c) {
    own.Add(chains_[c]->StartVertex);
    own.Add(chains_[c]->EndVertex);
  }
  for (i32 c = parts_[j].FirstChain; c < PartEnd(j); ++c) {
    for (i32 end = 0; end < 2; ++end) {
      CChainVertex* v = chains_[c]->GetVertex(end);
      if (v && std::find(own.begin(), own.end(), v) != own.end()) return v;
    }
  }
  return nullptr;
}

CChainVertex* CVectorImageDivision::FindCommonVertex(i32 i, i32 j) const {
  return FindCommonVertexChecked(i, j, 287, 288);
}

bool CVectorImageDivision::HaveCommonVertex(i32 i, i32 j) const {
  return FindCommonVertexChecked(i, j, 311, 312) != nullptr;
}

i32 CVectorImageDivision::CountConnectedParts(i32 i) const {
  const i32 count = parts_.GetSize();
  if (i < 0 || i >= count) CORV_INTERNAL_ERROR(kSource, 335);
  if (chains_.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 336);
  i32 n = 0;
  for (i32 j = 0; j < count; ++j)
    if (j != i && parts_[j].Component == parts_[i].Component && FindCommonVertexChecked(i, j, 335, 336)) ++n;
  return n;
}

i32 CVectorImageDivision::MeasureGapWidth(i32 k) const {
  const i32 count = parts_.GetSize();
  if (k < 0 || k > count) CORV_INTERNAL_ERROR(kSource, 403);
  const CVectorCutPoint& cut = cuts_[k];
  const i32 gap = cut.RightLimit - cut.LeftLimit;
  if (k == 0 || k == count) return gap;
  const i32 rightFirst = parts_[k].FirstChain;
  if (rightFirst < PartEnd(k - 1)) return 0;
  if (rightFirst != PartEnd(k - 1)) CORV_INTERNAL_ERROR(kSource, 412);
  const CImageRect& box = chains_[rightFirst]->Owner->Rect();
  i32 d = VectorLength(gap, box.bottom - box.top);
  Corv::CFastArray<const CChain*, 16> inPlay;
  for (i32 c = rightFirst; c < chains_.GetSize(); ++c) inPlay.Add(chains_[c]);
  for (i32 l = 0; l < rightFirst; ++l) {
    const CChain* left = chains_[l];
    // No right chain begins before RightLimit, so a left chain ending d or more short of it cannot
    // lower d. With RightLimit 50 and d 10, chains ending at 40 or earlier are skipped.
    if (cut.RightLimit - left->Box.right >= d) continue;
    i32 kept = 0;
    for (const CChain* right : inPlay) {
      // d never grows, so a right chain skipped once would be skipped for every later left chain
      // too and can leave inPlay.
      if (right->Box.left - cut.RightLimit >= d) continue;
      d = std::min(d, left->CalculateMinDistance(*right));
      inPlay[kept++] = right;
    }
    inPlay.SetSize(kept);
  }
  return std::max(d, gap);
}

void CVectorImageDivision::PurgeDeletedChains() {
  // newIndex[c] = number of kept chains before old index c.
  Corv::CFastArray<i32, 16> newIndex;
  // The extra entry translates a range end equal to the chain count. With chain 1 of 0 to 2
  // deleted, newIndex is 0, 1, 1, 2, so a part covering chains 1 to 2 keeps 2 - 1 = 1 chain.
  newIndex.SetSize(chains_.GetSize() + 1);
  i32 kept = 0;
  for (i32 c = 0; c < chains_.GetSize(); ++c) {
    newIndex[c] = kept;
    if (!chains_[c]->Deleted) chains_[kept++] = chains_[c];
  }
  newIndex[chains_.GetSize()] = kept;
  chains_.SetSize(kept);
  i32 p = 0;
  for (i32 q = 0; q < parts_.GetSize(); ++q) {
    // Copied because kept parts move to the front of the same array. p counts them, so p + 1 is
    // the following cut in the already shortened cuts_.
    CVectorImagePart part = parts_[q];
    const i32 first = newIndex[part.FirstChain];
    part.ChainCount = newIndex[part.FirstChain + part.ChainCount] - first;
    part.FirstChain = first;
    if (part.ChainCount == 0) {
      // The part goes with the cut after it.
      RemoveAt(cuts_, p + 1);
      continue;
    }
    part.Rect = EMPTY_RECT;
    for (i32 c = first; c < first + part.ChainCount; ++c) part.Rect.Union(chains_[c]->Box);
    parts_[p++] = part;
  }
  parts_.SetSize(p);
  RecalculateLimits();
}
