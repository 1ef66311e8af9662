/*
 * Splits a run-length line image into connected components, pairs each word of the image with its
 * component, and writes the image back without the components marked as garbage. Extract fills the
 * tree and the run table; the marks are set between Extract and Rebuild, which only reads them.
 * The table points into the tree, so its entries hold only until the next Extract or a reset of
 * the allocator that all components share.
 */
#include "Scriptor/Scriptor/LineComponents.h"

#include "Shared/RecTools/InitializerList.h"

#include <algorithm>
#include <vector>

using Corv::i32;

namespace {

// The function-local static is built on first use, so allocation does not depend on the order in
// which the program's globals are constructed.
Corv::CBlockManager& ComponentAllocator() {
  static Corv::CBlockManager manager(sizeof(CConnectedAreaExt),
                                     LINE_COMPONENT_CHUNK_BYTES / sizeof(CConnectedAreaExt));
  return manager;
}

CInitializerListEntry g_lineComponentsEntry(PRIORITY_TEXT_COLUMNS, nullptr, ResetLineComponentAllocator);

} // namespace

void* CConnectedAreaExt::operator new(std::size_t size) {
  // Blocks have one fixed size, so a derived class with further members cannot use this operator
  // and ends in the internal error.
  if (size != sizeof(CConnectedAreaExt)) CORV_INTERNAL_ERROR("Scriptor/LineComponents", 20);
  return ComponentAllocator().Alloc();
}

void CConnectedAreaExt::operator delete(void* block) noexcept { ComponentAllocator().Free(block); }

std::size_t LineComponentsInUse() { return ComponentAllocator().BlocksInUse(); }

void ResetLineComponentAllocator() { ComponentAllocator().Reset(); }

void RegisterLineComponents() {
  if (g_lineComponentsEntry.Owner() == nullptr) SessionInitializers.Add(&g_lineComponentsEntry);
}

void UnregisterLineComponents() {
  if (g_lineComponentsEntry.Owner() != nullptr) SessionInitializers.Remove(&g_lineComponentsEntry);
}

// The shared extractor, making line components and writing the run table
// row by row as the rows are linked.
class CLineComponents::CExtractor : public CConnectedAreasExtractor {
public:
  CExtractor(Corv::CTree<CConnectedArea>& root, i32 width, CLineRunLink* table)
      : CConnectedAreasExtractor(root, width), out_(table) {}
  CLineRunLink* End() const { return out_; }

private:
  CConnectedArea* CreateArea() override { return new CConnectedAreaExt(); }
  void RowLinked(i32, const CRunLink* links, i32 count) override {
    // A row adds its runs and then one end word without a component, so the table follows the
    // image word for word.
    for (i32 i = 0; i < count; ++i)
      *out_++ = {RLEWord({static_cast<Corv::i16>(links[i].Start), static_cast<Corv::i16>(links[i].End)}),
                 static_cast<CConnectedAreaExt*>(links[i].Area)};
    *out_++ = {RLE_END_OF_ROW_WORD, nullptr};
  }
  CLineRunLink* out_;
};

void CLineComponents::Extract(const CRLEImage& image) {
  if (image.IsNull()) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 624);
  root_.DeleteChildren();
  width_ = image.GetWidth();
  height_ = image.GetHeight();
  // Rebuild only drops words, so the source's capacity is enough for its result.
  capacity_ = image.GetBody()->Capacity;
  const i32 words = image.GetDataLength();
  table_.SetSize(words);
  {
    CExtractor extractor(root_, width_, table_.GetData());
    extractor.Extract(image);
    if (extractor.End() != table_.GetData() + words) CORV_INTERNAL_ERROR("Scriptor/LineComponents", 63);
    count_ = extractor.GetCount();
    // Runs of merged components name the survivor; before the extractor
    // frees the merged ones.
    for (CLineRunLink& link : table_) {
      if (link.Area == nullptr) continue;
      link.Area = static_cast<CConnectedAreaExt*>(link.Area->LiveArea());
      const CRLERun run = RLERunFromWord(link.Word);
      // A run from 10 to 25 counts 15; the largest such value stays with the surviving component.
      link.Area->maxRunLength = std::max<i32>(link.Area->maxRunLength, run.End - run.Start);
    }
  }
  std::vector<CConnectedAreaExt*> components;
  components.reserve(static_cast<std::size_t>(count_));
  for (CConnectedArea* c : root_.Children()) components.push_back(static_cast<CConnectedAreaExt*>(c));
  // The garbage marker's neighbour search stops at the first centre out of reach, so it needs this
  // order. Equal centres keep their extraction order.
  std::stable_sort(components.begin(), components.end(), [](const CConnectedAreaExt* a, const CConnectedAreaExt* b) {
    return (a->rect.left + a->rect.right) / 2 < (b->rect.left + b->rect.right) / 2;
  });
  for (CConnectedAreaExt* c : components) root_.AppendChild(c);
}

CRLEImage CLineComponents::Rebuild() const {
  CRLEImage result(CRLEImageData::Allocate(capacity_));
  CRLEImageData* body = result.GetBody();
  body->Width = width_;
  body->Height = height_;
  CRLERun* dst = body->Rows();
  // End words have no component and are always copied, so a row that loses all its runs still
  // counts as a row.
  for (const CLineRunLink& link : table_)
    if (link.Area == nullptr || !link.Area->garbage) *dst++ = RLERunFromWord(link.Word);
  return result;
}
