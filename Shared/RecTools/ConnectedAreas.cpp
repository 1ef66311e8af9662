// Connected areas: one pass over the rows linking each run to the runs of the
// row above that it touches (8-connectivity), with merges folded per row.
#include "Shared/RecTools/ConnectedAreas.h"

#include <algorithm>
#include <climits>

using Corv::i32;

void CConnectedArea::Absorb(const CConnectedArea& other) {
  rect.left = std::min(rect.left, other.rect.left);
  rect.top = std::min(rect.top, other.rect.top);
  rect.right = std::max(rect.right, other.rect.right);
  rect.bottom = std::max(rect.bottom, other.rect.bottom);
  runCount += other.runCount;
  pixelCount += other.pixelCount;
  contactLength += other.contactLength;
}

CConnectedAreasExtractor::CConnectedAreasExtractor(Corv::CTree<CConnectedArea>& root, i32 width)
    : root_(root) {
  SizeLists(width);
}

CConnectedAreasExtractor::~CConnectedAreasExtractor() = default; // absorbed_ deletes its areas

CConnectedArea* CConnectedAreasExtractor::CreateArea() { return new CConnectedArea(); }

// A row of width w holds at most (w + 1) / 2 runs; with the end entry that is
// (w + 3) / 2 links.
void CConnectedAreasExtractor::SizeLists(i32 width) {
  const i32 links = (std::max(width, 0) + 3) / 2;
  if (links <= previous_.GetSize()) return;
  previous_.SetSize(links);
  current_.SetSize(links);
  above_ = previous_.Data();
  below_ = current_.Data();
}

void CConnectedAreasExtractor::Extract(const CRLEImage& image) {
  if (image.IsNull()) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 624);
  SizeLists(image.GetWidth());
  // The row above the first one is empty.
  above_[0] = {INT_MAX, INT_MAX, nullptr};
  y_ = 0;
  const i32 height = image.GetHeight();
  const CRLERun* row = image.GetRows();
  for (; y_ < height; ++y_) {
    LinkRow(row);
    row = SkipRLERows(row, 1);
  }
  for (CConnectedArea* area : absorbed_.Children()) area->mergedInto = area->LiveArea();
}

void CConnectedAreasExtractor::LinkRow(const CRLERun* row) {
  CRunLink* above = above_;
  CRunLink* links = below_;
  i32 n = 0;
  bool merged = false;
  const CRunLink* p = above;
  for (; !IsEndOfRow(*row); ++row) {
    const i32 start = row->Start;
    const i32 end = row->End;
    // Runs of the row above ending left of this run's start cannot touch it
    // nor any later run; the end entry stops the skip.
    while (p->End < start) ++p;
    CConnectedArea* area;
    if (p->Start <= end) {
      area = p->Area;
      i32 contact = std::min(end, p->End) - std::max(start, p->Start);
      for (const CRunLink* q = p + 1; q->Start <= end; ++q) {
        contact += std::min(end, q->End) - q->Start;
        CConnectedArea* survivor = area->LiveArea();
        CConnectedArea* other = q->Area->LiveArea();
        if (other != survivor) {
          other->mergedInto = survivor;
          merged = true;
        }
      }
      area->AddRun(start, end, y_, contact);
    } else {
      area = CreateArea();
      root_.AppendChild(area);
      ++count_;
      area->AddRun(start, end, y_);
    }
    links[n++] = {start, end, area};
  }
  links[n] = {INT_MAX, INT_MAX, nullptr};

  if (merged) {
    for (i32 i = 0; i < n; ++i) links[i].Area = links[i].Area->LiveArea();
    for (const CRunLink* q = above; q->Area; ++q) {
      CConnectedArea* area = q->Area;
      if (area->mergedInto == nullptr || area->GetParentNode() != &root_) continue;
      area->LiveArea()->Absorb(*area);
      absorbed_.AppendChild(area);
      --count_;
    }
  }
  RowLinked(y_, links, n);
  std::swap(above_, below_);
}
