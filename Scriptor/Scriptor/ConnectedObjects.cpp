/*
 * Finds the connected black areas of a run-length image row by row and hands them over in batches.
 * FindConnectedObjects feeds rows to the finder, which links their runs to those of the row above
 * and keeps the live areas in one output list. At each delivery the areas still touched by the
 * last row are set aside, the processor gets the rest, and the open ones go back. Area records
 * come from one global pool, so a CConnAreaPoolScope must be open before the first area is made.
 */
#include "Scriptor/Scriptor/ConnectedObjects.h"

#include "Image/Libraries/Rle/RLERowOperations.h"

#include <algorithm>
#include <new>

using Corv::i32;

namespace {

constexpr const char* kSource = "Scriptor/TextureExtractor";
constexpr i32 kRecordsPerBlock = 1024;

// Fixed-size records in blocks, freed as a whole.
class CAreaPool {
public:
  // An empty free list gets a new block whose 1024 slots are all chained in, so taking a record is
  // only a pointer step until the block is used up.
  void* Take() {
    if (!free_) {
      blocks_.push_back(std::make_unique<CSlot[]>(kRecordsPerBlock));
      CSlot* block = blocks_.back().get();
      for (i32 k = 0; k < kRecordsPerBlock; ++k) {
        block[k].next = free_;
        free_ = &block[k];
      }
    }
    CSlot* slot = free_;
    free_ = slot->next;
    return slot;
  }
  void Give(void* record) {
    auto* slot = static_cast<CSlot*>(record);
    slot->next = free_;
    free_ = slot;
  }

private:
  union CSlot {
    CSlot* next;
    alignas(CSimpleConnArea) unsigned char bytes[sizeof(CSimpleConnArea)];
  };
  std::vector<std::unique_ptr<CSlot[]>> blocks_;
  CSlot* free_ = nullptr;
};

CAreaPool* g_currentPool = nullptr;

const CRLERun kEmptyRow[1] = {RLE_END_OF_ROW};

} // namespace

// ---------------------------------------------------------------- records and lists

CSimpleConnArea::CSimpleConnArea() : Corv::CRect{0x7FFFFFFF, 0x7FFFFFFF, static_cast<i32>(0x80000000), static_cast<i32>(0x80000000)} {}

CSimpleConnArea::CSimpleConnArea(const CSimpleConnArea& other) : Corv::CRect(other), Pixels(other.Pixels) {}

CSimpleConnArea::~CSimpleConnArea() {
  if (owner_) owner_->Remove(this);
}

void* CSimpleConnArea::operator new(std::size_t size) {
  if (!g_currentPool || size > sizeof(CSimpleConnArea)) CORV_INTERNAL_ERROR(kSource, 30);
  return g_currentPool->Take();
}

void CSimpleConnArea::operator delete(void* record) noexcept {
  // Without a pool the record went with its pool.
  if (record && g_currentPool) g_currentPool->Give(record);
}

void CConnAreaList::Append(CSimpleConnArea* area) {
  if (area->owner_) area->owner_->Remove(area);
  area->owner_ = this;
  area->prev_ = last_;
  area->next_ = nullptr;
  (last_ ? last_->next_ : first_) = area;
  last_ = area;
  ++count_;
}

void CConnAreaList::Remove(CSimpleConnArea* area) {
  if (area->owner_ != this) return;
  (area->prev_ ? area->prev_->next_ : first_) = area->next_;
  (area->next_ ? area->next_->prev_ : last_) = area->prev_;
  area->owner_ = nullptr;
  area->prev_ = area->next_ = nullptr;
  --count_;
}

void CConnAreaList::AppendAll(CConnAreaList& other) {
  while (CSimpleConnArea* area = other.First()) Append(area);
}

// The destructor of each area removes it from this list, which moves first_ on and ends the loop.
void CConnAreaList::DeleteAll() {
  while (CSimpleConnArea* area = first_) delete area;
}

CConnAreaPoolScope::CConnAreaPoolScope() {
  if (g_currentPool) CORV_INTERNAL_ERROR(kSource, 50);
  g_currentPool = new CAreaPool();
}

CConnAreaPoolScope::~CConnAreaPoolScope() {
  delete g_currentPool;
  g_currentPool = nullptr;
}

// ---------------------------------------------------------------- finder

CSimpleConnAreaFinder::CSimpleConnAreaFinder(CConnAreaList* output, i32 width, const CConnectedChecker* checker,
                                             bool keepMerged)
    : output_(output), checker_(checker), keepMerged_(keepMerged) {
  // Runs in a row have a gap between them, so a row of width 5 holds at most 3, and the closing
  // entry makes 4 = (5 + 3) / 2.
  const std::size_t bound = static_cast<std::size_t>(std::max((width + 3) / 2, 1));
  previous_.reserve(bound);
  current_.reserve(bound);
  previous_.push_back({RLE_END_X, -1, nullptr});
}

CSimpleConnArea* CSimpleConnAreaFinder::Root(CSimpleConnArea* area) {
  while (area->MergedInto) area = area->MergedInto;
  return area;
}

// Both rows are sorted, so p only moves forward, while q starts again from p because one upper run
// can meet several lower ones. Runs [2,5) above and [5,8) below stay candidates, since 5 < 5
// fails; the 8-connected checker then joins them and the 4-connected one does not.
const CRLERun* CSimpleConnAreaFinder::AddRow(const CRLERun* row) {
  current_.clear();
  std::vector<CSimpleConnArea*> merged;
  std::size_t p = 0;
  for (; !IsEndOfRow(*row); ++row) {
    CRunLink link{row->Start, row->End, nullptr};
    while (previous_[p].Start != RLE_END_X && previous_[p].End < link.Start) ++p;
    for (std::size_t q = p; previous_[q].Start != RLE_END_X && previous_[q].Start <= link.End; ++q) {
      if (!checker_->IsConnected(previous_[q], link)) continue;
      if (!link.Area) {
        link.Area = previous_[q].Area;
        continue;
      }
      CSimpleConnArea* a = Root(previous_[q].Area);
      CSimpleConnArea* b = Root(link.Area);
      if (a != b) {
        // The area linked first survives: with [0,2) and [6,8) above in different areas, a run
        // [1,7) takes the left area and absorbs the right one.
        a->MergedInto = b;
        merged.push_back(a);
      }
    }
    if (!link.Area) {
      link.Area = new CSimpleConnArea();
      output_->Append(link.Area);
      ++areaCount_;
    }
    // This area may already have been absorbed earlier in the row; what is added to it here still
    // reaches its root in the merge loop below.
    CSimpleConnArea* area = link.Area;
    if (area->top == 0x7FFFFFFF) area->top = row_;
    area->bottom = row_ + 1;
    area->left = std::min<i32>(area->left, link.Start);
    area->right = std::max<i32>(area->right, link.End);
    area->Pixels += link.End - link.Start;
    current_.push_back(link);
  }
  current_.push_back({RLE_END_X, -1, nullptr});
  if (!merged.empty()) {
    // The links must point at roots before the absorbed records are deleted, because the next row
    // reads them.
    for (CRunLink& link : current_)
      if (link.Area) link.Area = Root(link.Area);
    // Each absorbed area gives its rectangle and pixels to its root.
    for (CSimpleConnArea* area : merged) {
      CSimpleConnArea* root = Root(area);
      root->left = std::min(root->left, area->left);
      root->top = std::min(root->top, area->top);
      root->right = std::max(root->right, area->right);
      root->bottom = std::max(root->bottom, area->bottom);
      root->Pixels += area->Pixels;
      // Append pulls the absorbed area out of the output list, so a processor sees roots only.
      // Deletion waits until the loop is over, as Root may still walk through these records.
      merged_.Append(area);
      --areaCount_;
    }
    if (!keepMerged_) merged_.DeleteAll();
  }
  previous_.swap(current_);
  ++row_;
  return row + 1;
}

void CSimpleConnAreaFinder::SetAsideOpenAreas(CConnAreaList& target) {
  if (!target.IsEmpty()) CORV_INTERNAL_ERROR(kSource, 120);
  for (const CRunLink& link : previous_)
    if (link.Area) target.Append(link.Area);
}

// ---------------------------------------------------------------- processors

void CSmallImageObjectCounter::ProcessObjects(CConnAreaList& areas) {
  for (const CSimpleConnArea* a = areas.First(); a; a = CConnAreaList::Next(a))
    if (IsSmall(*a)) SmallPixels += a->Pixels;
  areas.DeleteAll();
}

CImageObjectPropertiesCalculator::CImageObjectPropertiesCalculator(i32 maxPixels, i32 maxSize)
    : CSmallImageObjectCounter(maxPixels, maxSize), PixelHistogram(0, 4 * maxPixels), SizeHistogram(0, 4 * maxSize) {}

void CImageObjectPropertiesCalculator::ProcessObjects(CConnAreaList& areas) {
  for (const CSimpleConnArea* a = areas.First(); a; a = CConnAreaList::Next(a)) {
    PixelHistogram.Add(std::clamp(a->Pixels, 0, PixelHistogram.GetMax()));
    SizeHistogram.Add(std::clamp(a->Size(), 0, SizeHistogram.GetMax()));
  }
  CSmallImageObjectCounter::ProcessObjects(areas);
}

// ---------------------------------------------------------------- band driver

i32 FindConnectedObjects(const CRLEImage& image, const Corv::CRect& rect, CConnectedObjectsProcessor& processor,
                         const CConnectedChecker& checker, i32 cell) {
  if (image.IsNull() || cell < 1) CORV_INTERNAL_ERROR(kSource, 200);
  const i32 width = image.GetWidth(), height = image.GetHeight();
  const i32 left = std::max(rect.left, 0), right = std::min(rect.right, width);
  const i32 top = std::max(rect.top, 0), bottom = std::min(rect.bottom, height);
  CConnAreaList output;
  CSimpleConnAreaFinder finder(&output, width, &checker);
  const CRLERun* row = image.GetRows();
  // Feeding empty rows above the rectangle keeps the finder's row counter equal to y, so areas get
  // image coordinates.
  for (i32 y = 0; y < top; ++y) {
    finder.AddRow(kEmptyRow);
    row = SkipRLERows(row, 1);
  }
  const bool crop = left > 0 || right < width;
  std::vector<CRLERun> cropped(static_cast<std::size_t>(width / 2 + 2));
  for (i32 s = top; s < bottom;) {
    // A band ends on a multiple of cell or at bottom, and a partial first cell joins the next one:
    // with cell 10, s = 0 ends at 10 and s = 3 at 20.
    const i32 e = std::min(bottom, ((s + 2 * cell - 1) / cell) * cell);
    for (i32 y = s; y < e; ++y) {
      if (crop && left < right) {
        CropRLERows(row, left, right, cropped.data(), 0, 1);
        finder.AddRow(cropped.data());
      } else {
        finder.AddRow(left < right ? row : kEmptyRow);
      }
      row = SkipRLERows(row, 1);
      if (y % 32 != 0 && y != e - 1) continue;
      // Areas no run of row y belongs to are complete.
      CConnAreaList open;
      // After the last row nothing is set aside, so areas touching the bottom edge are delivered
      // too.
      if (y != bottom - 1) finder.SetAsideOpenAreas(open);
      processor.ProcessObjects(output);
      // Without this the destructor of open would delete areas the finder still links to. Areas
      // the processor left in output are offered again at the next delivery.
      output.AppendAll(open);
    }
    // The report stays behind the band end: e = 20 with cell 10 reports row 10.
    const i32 b = ((e - 1) / cell) * cell;
    if (b > 0) processor.OnRowsComplete(b);
    s = e;
  }
  processor.OnRowsComplete(bottom);
  return finder.AreaCount();
}

i32 FindConnected4Objects(const CRLEImage& image, const Corv::CRect& rect, CConnectedObjectsProcessor& processor,
                          i32 cell) {
  return FindConnectedObjects(image, rect, processor, CConnected4Checker(), cell);
}

i32 FindConnected8Objects(const CRLEImage& image, const Corv::CRect& rect, CConnectedObjectsProcessor& processor,
                          i32 cell) {
  return FindConnectedObjects(image, rect, processor, CConnected8Checker(), cell);
}
