// Cuts one column into line images: asks the column's image source to stream
// the column region as run lengths and hands every line, as soon as its rows
// have arrived, to the current page recogniser.
//
// This build hands on each line's own rows as they are; separator filtering
// and garbage marking are not done here yet.
#pragma once

#include "Scriptor/Scriptor/TextLineDescriptionExt.h"

#include "Image/Libraries/Rle/RLEImage.h"
#include "inc/RecognizerImage.h"

#include "corvel/Containers.h"
#include "corvel/Memory.h"

class CLineExtractor : private IRecognizerImageCallback {
public:
  // A stripe with more row data than this is handed on as an empty line.
  static constexpr Corv::i32 MAX_STRIPE_BYTES = 102400;

  CLineExtractor(Corv::CArray<CTextLineDescriptionExt>& records, Corv::u32 styleFlags,
                 Corv::IMemoryManager* memoryManager);
  CLineExtractor(const CLineExtractor&) = delete;
  CLineExtractor& operator=(const CLineExtractor&) = delete;
  virtual ~CLineExtractor() = default;

  // Reads the whole column; every record is handed on exactly once.
  void ExtractLines(IRecognizerImageSource* source, Corv::CPtr<IRecognizerBlockImage> region,
                    Corv::i32 blockValue);

private:
  Corv::u32 GetFlags() override { return 0; }
  void OnImageData(const void* data, Corv::i32 byteCount) override;

  Corv::i32 CompleteRows() const { return droppedRows_ + rowStarts_.GetSize() - 1; }
  void DeliverReadyLines();
  void DropRows();
  void EmitLine(const CTextLineDescriptionExt& record);
  void EmitEmptyLine(CTextLineDescriptionExt& record);

  Corv::CArray<CTextLineDescriptionExt>& records_;
  Corv::u32 styleFlags_;
  Corv::IMemoryManager* memoryManager_ = nullptr;
  Corv::i32 blockLeft_ = 0;
  Corv::i32 blockTop_ = 0;
  Corv::i32 blockWidth_ = 0;
  Corv::i32 lineIndex_ = 0;
  bool streaming_ = false;
  // Buffered rows: their words in arrival order, and the index of each
  // row's first word (one entry more than there are complete rows).
  Corv::CArray<Corv::u32> runWords_;
  Corv::CArray<Corv::i32> rowStarts_;
  Corv::i32 droppedRows_ = 0;
};
