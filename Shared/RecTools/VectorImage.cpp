/*
 * Keeps the points, chains and vertices of a stroke image and moves the points between two kinds
 * of storage. While an image is editable, AllocatePoints hands out slots from one static block by
 * raising a count; EndEdit packs the used points into a private array and frees the block for the
 * next image, and BeginEdit copies them back. Chains hold raw pointers into that storage, so both
 * moves rebase them. LengthInRect and FindVertex rely on the order made by Sort, while Compare and
 * the copy constructor require frozen images.
 */
#include "Shared/RecTools/VectorImage.h"

#include "Shared/RecTools/VecTools.h"

#include <cstring>
#include <unordered_map>

using Corv::i16;
using Corv::i32;

namespace {

constexpr const char* kSource = "Shared/RecTools/VectorImage";

// The module-wide block of point slots of the editable image: reserved once
// at its full size, so slots already given out never move; its used size
// tells whether an image holds it.
class CSharedPointBlock {
public:
  char* Base() {
    if (!allocator_.Block()) allocator_.SetSize(CVectorImage::SHARED_BLOCK_SIZE);
    return static_cast<char*>(allocator_.Block());
  }
  std::size_t Used() const { return used_; }
  void SetUsed(std::size_t size) {
    if (size > static_cast<std::size_t>(CVectorImage::SHARED_BLOCK_SIZE))
      Corv::Throw<Corv::CMemoryException>(size);
    used_ = size;
  }
  bool Contains(const void* p) const {
    const char* base = static_cast<const char*>(allocator_.Block());
    const char* c = static_cast<const char*>(p);
    return base && c >= base && c < base + CVectorImage::SHARED_BLOCK_SIZE;
  }

private:
  Corv::COneBlockAllocator allocator_;
  std::size_t used_ = 0;
};

CSharedPointBlock& SharedBlock() {
  static CSharedPointBlock block;
  return block;
}

void MovePoints(CImagePoint* dst, const CImagePoint* src, i32 count) {
  if (count > 0) std::memcpy(dst, src, sizeof(CImagePoint) * static_cast<std::size_t>(count));
}

} // namespace

i32 CVectorImage::SharedBlockUsedSize() { return static_cast<i32>(SharedBlock().Used()); }

CVectorImage::CVectorImage() {
  // Only checks that the block is free; slots are taken by the first AllocatePoints, which checks
  // again because another empty editable image may have claimed the block meanwhile.
  if (SharedBlock().Used() != 0) CORV_INTERNAL_ERROR(kSource, 33);
}

CVectorImage::CVectorImage(const CVectorImage& source) : Corv::IObject() {
  if (source.editable_) CORV_INTERNAL_ERROR(kSource, 42);
  if (SharedBlock().Used() != 0) CORV_INTERNAL_ERROR(kSource, 45);
  box_ = source.box_;
  // Maps each source chain to its copy so that the vertex links below can point at the new chains;
  // at() throws if a vertex links to a chain outside the source.
  std::unordered_map<const CChain*, CChain*> copies;
  for (CChain* from : source.chains_) {
    // A frozen chain has capacity = count; an empty one still needs a slot.
    CChain* to = AddChain(std::max(from->Capacity, 1));
    to->Count = from->Count;
    MovePoints(to->Points, from->Points, from->Count);
    to->CalculateBoundingBox();
    copies[from] = to;
  }
  for (CChainVertex* from : source.vertices_) {
    CChainVertex* to = AddVertex();
    to->Point = from->Point;
    for (const CChainEndLink& link : from->Links) {
      CChain* chain = copies.at(link.chain);
      (link.end == 0 ? chain->StartVertex : chain->EndVertex) = to;
      to->Links.Add(CChainEndLink{chain, link.end});
    }
  }
}

CVectorImage::~CVectorImage() {
  for (CChain* c : chains_) delete c;
  for (CChainVertex* v : vertices_) delete v;
  if (editable_) {
    ReleaseSharedBlock();
  } else if (points_) {
    Corv::doFree(points_);
  }
}

bool CVectorImage::HoldsSharedBlock() const { return editable_ && points_ && SharedBlock().Contains(points_); }

void CVectorImage::ReleaseSharedBlock() {
  // An editable image that never took slots leaves the block to its holder.
  if (HoldsSharedBlock()) SharedBlock().SetUsed(0);
}

CChain* CVectorImage::AddChain(i32 n) {
  if (n < 1) CORV_INTERNAL_ERROR(kSource, 95);
  CImagePoint* slots = AllocatePoints(n);
  CChain* chain = new CChain;
  chain->Points = slots;
  chain->Capacity = n;
  chain->Owner = this;
  chains_.Add(chain);
  return chain;
}

CChainVertex* CVectorImage::AddVertex() {
  CChainVertex* vertex = new CChainVertex;
  vertex->Index = vertices_.GetSize();
  vertices_.Add(vertex);
  return vertex;
}

CImagePoint* CVectorImage::AllocatePoints(i32 n) {
  if (!editable_) CORV_INTERNAL_ERROR(kSource, 108);
  CSharedPointBlock& block = SharedBlock();
  if (!points_) {
    // Storage begins at the block's end; the block must be free, or two
    // editable images would share slots.
    if (storedPointCount_ != 0 || block.Used() != 0) CORV_INTERNAL_ERROR(kSource, 113);
    points_ = reinterpret_cast<CImagePoint*>(block.Base());
  }
  const std::size_t offset = static_cast<std::size_t>(reinterpret_cast<char*>(points_) - block.Base());
  // Counts four bytes per point: with 10 points stored and n = 5, the used size becomes 60.
  // SetUsed throws before storedPointCount_ changes, so a full block leaves the image's count
  // intact.
  block.SetUsed(offset + 4 * (static_cast<std::size_t>(storedPointCount_) + static_cast<std::size_t>(n)));
  CImagePoint* slots = points_ + storedPointCount_;
  storedPointCount_ += n;
  return slots;
}

void CVectorImage::CalculateBoundingBox() {
  box_ = EMPTY_RECT;
  for (CChain* c : chains_)
    if (!c->Deleted) box_.Union(c->Box);
}

// Compacts both arrays in place; kept never passes i, so no unread entry is overwritten. Point
// slots of deleted chains stay counted in storedPointCount_ until EndEdit packs the storage.
void CVectorImage::PurgeDeleted() {
  i32 kept = 0;
  for (i32 i = 0; i < chains_.GetSize(); ++i) {
    CChain* c = chains_[i];
    if (c->Deleted) {
      delete c;
    } else {
      chains_[kept++] = c;
    }
  }
  chains_.SetSize(kept);
  kept = 0;
  for (i32 i = 0; i < vertices_.GetSize(); ++i) {
    CChainVertex* v = vertices_[i];
    if (v->Degree() == 0) {
      delete v;
    } else {
      v->Index = kept;
      vertices_[kept++] = v;
    }
  }
  vertices_.SetSize(kept);
}

// Orders the pointers only; points stay where they are, so chain order and storage order may
// differ afterwards. LengthInRect needs chains by left edge, FindVertex needs vertices by x.
void CVectorImage::Sort() {
  Corv::QuickSort(chains_.Data(), chains_.GetSize(),
                  [](const CChain* a, const CChain* b) { return a->Box.left < b->Box.left; });
  Corv::QuickSort(vertices_.Data(), vertices_.GetSize(),
                  [](const CChainVertex* a, const CChainVertex* b) { return a->Point.x < b->Point.x; });
  for (i32 i = 0; i < vertices_.GetSize(); ++i) vertices_[i]->Index = i;
}

void CVectorImage::BeginEdit() {
  if (SharedBlock().Used() != 0) CORV_INTERNAL_ERROR(kSource, 635);
  if (editable_) CORV_INTERNAL_ERROR(kSource, 636);
  CImagePoint* old = points_;
  const i32 count = storedPointCount_;
  // Set before AllocatePoints, which refuses a frozen image; the null pointer and zero count make
  // it start at the block's base.
  editable_ = true;
  points_ = nullptr;
  storedPointCount_ = 0;
  if (count > 0) {
    CImagePoint* fresh = AllocatePoints(count);
    MovePoints(fresh, old, count);
    // Keeps each chain's distance from the start of storage: a chain at old + 7 goes to fresh + 7.
    // The old array must live until this is done.
    for (CChain* c : chains_) c->Points = fresh + (c->Points - old);
  }
  if (old) Corv::doFree(old);
}

void CVectorImage::EndEdit() {
  if (!editable_) CORV_INTERNAL_ERROR(kSource, 659);
  // Read before editable_ and points_ change, since HoldsSharedBlock looks at both.
  const bool held = HoldsSharedBlock();
  editable_ = false;
  i32 total = 0;
  for (CChain* c : chains_) total += c->Count;
  CImagePoint* frozen = nullptr;
  if (total > 0) {
    // Chains in the order their point arrays were allocated in the block.
    Corv::CFastArray<CChain*, 10> order;
    order.SetSize(chains_.GetSize());
    std::memcpy(order.Data(), chains_.Data(), sizeof(CChain*) * static_cast<std::size_t>(chains_.GetSize()));
    Corv::QuickSort(order.Data(), order.GetSize(),
                    [](const CChain* a, const CChain* b) { return a->Points < b->Points; });
    frozen = static_cast<CImagePoint*>(Corv::doAlloc(sizeof(CImagePoint) * static_cast<std::size_t>(total)));
    i32 at = 0;
    // With counts 3 and 2 the chains land at frozen + 0 and frozen + 3. Spare capacity is dropped,
    // so adding a point after BeginEdit needs more room first.
    for (CChain* c : order) {
      MovePoints(frozen + at, c->Points, c->Count);
      c->Points = frozen + at;
      c->Capacity = c->Count;
      at += c->Count;
    }
  }
  points_ = frozen;
  storedPointCount_ = total;
  if (held) SharedBlock().SetUsed(0);
}

i32 CVectorImage::TotalLength() const {
  i32 total = 0;
  for (const CChain* c : chains_) total += c->CalculateLength(0, c->Count - 1);
  return total;
}

i32 CVectorImage::LengthInRect(const CImageRect& r) const {
  i32 total = 0;
  for (const CChain* c : chains_) {
    // Chains are sorted by left edge, so all later ones also start right of r. Boxes must be
    // current and Sort must have run, or lengths are lost.
    if (c->Box.left > r.right) break;
    if (c->Box.right < r.left || c->Box.bottom < r.top || c->Box.top > r.bottom) continue;
    for (i32 k = 1; k < c->Count; ++k) total += VecTools::SegmentLengthInRect(r, c->Points[k - 1], c->Points[k]);
  }
  return total;
}

void CVectorImage::Offset(i16 dx, i16 dy) {
  if (chains_.IsEmpty()) return;
  const CImageVector d(dx, dy);
  // Walks the storage, not the chains, so each stored point moves once. The equal shift keeps the
  // orders made by Sort.
  for (i32 i = 0; i < storedPointCount_; ++i) points_[i] += d;
  for (CChainVertex* v : vertices_) v->Point += d;
  for (CChain* c : chains_) c->Box += d;
  if (!box_.IsEmpty()) box_ += d;
}

CChainVertex* CVectorImage::FindVertex(CImagePoint point) const {
  // Relies on vertices sorted by x: with x values 3, 5, 5, 8 and point.x = 5, it skips one, tests
  // up to two and stops at 8.
  i32 i = 0;
  const i32 n = vertices_.GetSize();
  while (i < n && vertices_[i]->Point.x < point.x) ++i;
  for (; i < n && vertices_[i]->Point.x == point.x; ++i)
    if (vertices_[i]->Point.y == point.y) return vertices_[i];
  return nullptr;
}

i32 CVectorImage::Compare(const CVectorImage& other) const {
  if (editable_ || other.editable_) CORV_INTERNAL_ERROR(kSource, 840);
  if (this == &other) return 0;
  // The first difference found is returned, so its sign gives an order. Chains are compared by
  // position, and vertices only by their number.
  if (i32 d = chains_.GetSize() - other.chains_.GetSize()) return d;
  if (i32 d = vertices_.GetSize() - other.vertices_.GetSize()) return d;
  if (i32 d = box_.left - other.box_.left) return d;
  if (i32 d = box_.right - other.box_.right) return d;
  if (i32 d = box_.top - other.box_.top) return d;
  if (i32 d = box_.bottom - other.box_.bottom) return d;
  for (i32 i = 0; i < chains_.GetSize(); ++i) {
    const CChain* a = chains_[i];
    const CChain* b = other.chains_[i];
    if (i32 d = a->Count - b->Count) return d;
    for (i32 k = 0; k < a->Count; ++k) {
      if (i32 d = a->Points[k].x - b->Points[k].x) return d;
      if (i32 d = a->Points[k].y - b->Points[k].y) return d;
    }
  }
  // A frozen image stores exactly the sum of its chain counts, so equal chains with unequal totals
  // mean a broken invariant.
  if (storedPointCount_ != other.storedPointCount_) CORV_INTERNAL_ERROR(kSource, 876);
  return 0;
}

// The image's own box and both sort orders are not updated; CalculateBoundingBox and Sort must run
// before Rect, LengthInRect or FindVertex is used again.
void TransposeVectorImage(CVectorImage& image) {
  for (i32 i = 0; i < image.GetChainCount(); ++i) {
    CChain* c = image.GetChain(i);
    for (i32 k = 0; k < c->Count; ++k) std::swap(c->Points[k].x, c->Points[k].y);
    std::swap(c->Box.left, c->Box.top);
    std::swap(c->Box.right, c->Box.bottom);
  }
  for (i32 i = 0; i < image.GetVertexCount(); ++i) {
    CChainVertex* v = image.GetVertex(i);
    std::swap(v->Point.x, v->Point.y);
  }
}
