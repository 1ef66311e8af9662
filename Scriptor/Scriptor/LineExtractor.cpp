#include "Scriptor/Scriptor/LineExtractor.h"

#include "Scriptor/Scriptor/PageRecognizer.h"

#include <algorithm>
#include <cstring>

CLineExtractor::CLineExtractor(Corv::CArray<CTextLineDescriptionExt>& records, Corv::u32 styleFlags,
                               Corv::IMemoryManager*)
    : records_(records), styleFlags_(styleFlags) {}

void CLineExtractor::ExtractLines(IRecognizerImageSource* source, Corv::CPtr<IRecognizerBlockImage> region,
                                  Corv::i32 blockValue) {
  CORV_ASSERT(source != nullptr, "CorvelKit/inc/Object", 624);
  CORV_ASSERT(region, "CorvelKit/inc/Object", 344);
  const Corv::CRect rect = region->GetBoundingRect();
  blockLeft_ = rect.left;
  blockTop_ = rect.top;
  blockWidth_ = std::max(rect.right - rect.left, 0);
  lineIndex_ = 0;
  droppedRows_ = 0;
  runWords_.RemoveAll();
  rowStarts_.RemoveAll();
  rowStarts_.Add(0);
  memoryManager_ = Corv::CurrentManager();

  streaming_ = true;
  DeliverReadyLines(); // lines that need no rows
  if (lineIndex_ < records_.GetSize())
    source->ReadImage(region.get(), this, IMAGE_FORMAT_RUN_LENGTHS, std::max(blockValue, 1), 0xFFFFFF);
  streaming_ = false;
  // A source that ended early leaves its remaining lines empty.
  while (lineIndex_ < records_.GetSize()) EmitEmptyLine(records_[lineIndex_++]);
}

void CLineExtractor::OnImageData(const void* data, Corv::i32 byteCount) {
  if (!streaming_ || lineIndex_ >= records_.GetSize() || data == nullptr || byteCount < 4) return;
  Corv::CMemoryManagerSwitcher switcher(memoryManager_);
  const Corv::u8* bytes = static_cast<const Corv::u8*>(data);
  const Corv::i32 words = byteCount / 4; // trailing bytes of a partial word are dropped
  for (Corv::i32 i = 0; i < words; ++i) {
    Corv::u32 w;
    std::memcpy(&w, bytes + 4 * i, sizeof w);
    runWords_.Add(w);
    if (w == RLE_END_OF_ROW_WORD) rowStarts_.Add(runWords_.GetSize());
  }
  DeliverReadyLines();
  DropRows();
}

void CLineExtractor::DeliverReadyLines() {
  while (lineIndex_ < records_.GetSize()) {
    CTextLineDescriptionExt& record = records_[lineIndex_];
    if (record.TopLine < 0 || record.BottomLine <= record.TopLine || record.TopLine < droppedRows_) {
      // No rows of its own inside the region (a zero x-height line).
      ++lineIndex_;
      EmitEmptyLine(record);
      continue;
    }
    if (CompleteRows() < record.BottomLine) return;
    ++lineIndex_;
    EmitLine(record);
  }
}

void CLineExtractor::DropRows() {
  if (lineIndex_ >= records_.GetSize()) return;
  Corv::i32 keepFrom = 0x7FFFFFFF;
  for (Corv::i32 i = lineIndex_; i < records_.GetSize(); ++i) keepFrom = std::min(keepFrom, records_[i].TopLine);
  const Corv::i32 n = std::min(rowStarts_.GetSize() - 1, keepFrom - droppedRows_);
  if (n <= 0) return;
  const Corv::i32 removed = rowStarts_[n];
  runWords_.RemoveAt(0, removed);
  rowStarts_.RemoveAt(0, n);
  for (Corv::i32& start : rowStarts_) start -= removed;
  droppedRows_ += n;
}

void CLineExtractor::EmitLine(const CTextLineDescriptionExt& record) {
  const Corv::i32 first = rowStarts_[record.TopLine - droppedRows_];
  const Corv::i32 end = rowStarts_[record.BottomLine - droppedRows_];
  if (record.IsSkipped || (end - first) * 4 > MAX_STRIPE_BYTES) {
    CTextLineDescriptionExt& mutableRecord = const_cast<CTextLineDescriptionExt&>(record);
    EmitEmptyLine(mutableRecord);
    return;
  }
  CRLEImage image(CRLEImageData::Allocate(end - first));
  CRLEImageData* body = image.GetBody();
  body->Height = record.BottomLine - record.TopLine;
  body->Width = blockWidth_;
  std::memcpy(body->Rows(), runWords_.GetData() + first, sizeof(Corv::u32) * static_cast<std::size_t>(end - first));
  // The rows come from the host: a stream that breaks the row format is refused.
  if (blockWidth_ >= RLE_MAX_SIZE || !image.IsValid())
    Corv::GenerateCheck(Corv::ERR_BAD_ARGUMENT, u"run-length rows of the image source");
  CTextLineDescriptionExt copy(record);
  CPageRecognizer::Current().ProcessLine(image, copy, {blockLeft_, blockTop_ + record.TopLine}, 0,
                                         body->Height, 0, false);
}

void CLineExtractor::EmitEmptyLine(CTextLineDescriptionExt& record) {
  const Corv::i32 height = record.BottomLine - record.TopLine;
  CRLEImage image;
  if (height > 0 && height < RLE_MAX_SIZE) {
    image = CRLEImage(CRLEImageData::Allocate(height));
    CRLEImageData* body = image.GetBody();
    body->Height = height;
    body->Width = 1;
    for (Corv::i32 y = 0; y < height; ++y) body->Rows()[y] = RLE_END_OF_ROW;
  }
  CPageRecognizer::Current().ProcessLine(image, record, {blockLeft_, blockTop_ + record.TopLine}, 0,
                                         std::max(height, 0), 0, false);
}
