/*
 * Builds the description of a text block: the Add methods wrap their arguments in new host objects
 * and append them to collections, whose references keep them alive. Items are read back in the
 * order in which they were added.
 */
#include "host/HostTextBlock.h"

namespace ScriptorHost {

CHostLineCellGrid::CHostLineCellGrid(Corv::i32 value1, Corv::i32 value2)
    : cells_(new CHostCollection), value1_(value1), value2_(value2) {}

void CHostLineCellGrid::GetCellRects(Corv::CArray<Corv::CRect>& rects) const {
  // Appends to whatever the caller's array already holds.
  for (const Corv::CRect& r : rects_) rects.Add(r);
}

void CHostLineCellGrid::AddCell(const Corv::CRect& rect, Corv::i32 value, Corv::i32 kind) {
  rects_.push_back(rect);
  // The cell keeps only the horizontal span, while rects_ keeps the whole box; both lists grow
  // together, so index i means the same cell in each.
  cells_->Insert(cells_->GetCount(), new CHostLineCell(rect.left, rect.right, value, kind));
}

CHostTextBlock::CHostTextBlock(IRecognizerImageSource* source, const Corv::CRect& region, Corv::i32 paramsId)
    : source_(source), region_(new CHostRegion(region)), paramsId_(paramsId), lines_(new CHostCollection),
      objects_(new CHostCollection), zones_(new CHostCollection), result_(new CHostBlockResult) {}

void CHostTextBlock::AddLine(const CLineGeometry& geometry, Corv::CPtr<CHostLineCellGrid> grid) {
  lines_->Insert(lines_->GetCount(), new CHostLineDescription(geometry, std::move(grid)));
}

void CHostTextBlock::AddZone(Corv::i32 kind, const Corv::CRect& rect, Corv::i32 value) {
  zones_->Insert(zones_->GetCount(), new CHostBlockZone(kind, rect, value));
}

void CHostTextBlock::AddObject(const Corv::CRect& rect, Corv::i32 value) {
  objects_->Insert(objects_->GetCount(), new CHostBlockObject(rect, value));
}

} // namespace ScriptorHost
