/*
 * Drives one request from the host's blocks to recognised lines. RecognizePageBlocks builds the
 * frame on the stack, RecognizeBlocks goes through the blocks column by column, and ProcessLine
 * makes a line object of an extracted line and passes it to the text recogniser. Block index, page
 * line index and line-in-block counter are shared by these steps and must advance together. A stop
 * asked for by the host travels as a thrown CTerminateSignal from ReportProgress up to
 * RecognizeBlocks. Changes to the host's result objects are made under the caller's memory
 * manager.
 */
#include "Scriptor/Scriptor/PageRecognizer.h"

#include "Scriptor/Context/Context.h"
#include "Scriptor/Scriptor/HandPrintedRecognizerSession.h"
#include "Scriptor/Scriptor/LineFactory.h"
#include "Scriptor/Scriptor/PageParams.h"
#include "Scriptor/Scriptor/TerminateSignal.h"
#include "Scriptor/Scriptor/TextColumn.h"
#include "Scriptor/Scriptor/VectorLine.h"

#include "Shared/RecTools/Vectorizer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSource = "Scriptor/PAGEREC";

CPageRecognizer* g_currentPageRecognizer = nullptr;

} // namespace

CPageRecognizer::CPageRecognizer(Corv::IMemoryManager* callerManager, const Corv::CArray<IRecognizerBlock*>& blocks,
                                 IRecognizerCallback* callback, CRecognizerParamsPool* paramsPool)
    : callerManager_(callerManager), callback_(callback), paramsPool_(paramsPool),
      layout_(blocks, callerManager, paramsPool), textRecognizer_(layout_, nullptr, callerManager) {
  g_currentPageRecognizer = this;
}

CPageRecognizer::~CPageRecognizer() {
  // Clears the pointer only while it still names this frame, so a frame built later stays current.
  // An earlier frame is not put back.
  if (g_currentPageRecognizer == this) g_currentPageRecognizer = nullptr;
}

CPageRecognizer& CPageRecognizer::Current() {
  if (g_currentPageRecognizer == nullptr) CORV_INTERNAL_ERROR("Scriptor/Scriptor/pagerec", 96);
  return *g_currentPageRecognizer;
}

// NextBlock also advances blockIndex_ while a column runs, so the status set in this loop closes
// just the column's last block. With a column of blocks 0 to 2, NextBlock marks 0 and 1 done, the
// loop marks 2 and goes on at 3.
bool CPageRecognizer::RecognizeBlocks() {
  columnCounter_ = blockIndex_ = pageLineIndex_ = carriedLineNumber_ = blockLineCounter_ = 0;
  lineFlags_ = 0;
  const Corv::i32 count = layout_.GetBlockCount();
  try {
    while (blockIndex_ < count) {
      RecognizeColumn();
      Corv::CMemoryManagerSwitcher switcher(callerManager_);
      CurrentBlock()->GetResult()->SetStatus(BLOCK_STATUS_DONE);
      ++blockIndex_;
    }
  } catch (CTerminateSignal* signal) {
    // The signal is thrown as a pointer, so the catcher has to delete it.
    signal->Delete();
  }
  // Runs after a stop as well as after a normal end, so lines still queued are flushed before the
  // remaining statuses are set.
  textRecognizer_.Flush();
  if (blockIndex_ >= count) return true;
  Corv::CMemoryManagerSwitcher switcher(callerManager_);
  // A stop leaves blockIndex_ on the interrupted block. With three blocks and a stop in block 1,
  // block 0 stays done, 1 is started and 2 not begun. A stop on the very last line still gives
  // false, because the index had not moved on.
  layout_.Blocks[blockIndex_]->GetResult()->SetStatus(BLOCK_STATUS_STARTED);
  for (Corv::i32 i = blockIndex_ + 1; i < count; ++i)
    layout_.Blocks[i]->GetResult()->SetStatus(BLOCK_STATUS_NOT_BEGUN);
  return false;
}

// pageLineIndex_ already points past the last counted line, so the item before it tells whether
// that line closed its group. The upper bound is inclusive to allow the question after the last
// line: with 5 lines and index 5, item 4 is read. Before the first line the answer is false.
bool CPageRecognizer::EndsGroupBeforeCurrentLine() const {
  return pageLineIndex_ > 0 && pageLineIndex_ <= layout_.GetLineCount() &&
         layout_.ScaleItems[pageLineIndex_ - 1].JoinsNext == 0;
}

void CPageRecognizer::RecognizeColumn() {
  CTextColumn column(columnCounter_, blockIndex_, pageLineIndex_, paramsPool_, callerManager_);
  // A column takes consecutive blocks from the current one up to the first that it refuses.
  for (Corv::i32 i = blockIndex_; i < layout_.GetBlockCount(); ++i)
    if (!column.AddBlock(layout_.Blocks[i])) break;
  // Leaves before StartBlock, so the block's old result lines are not cleared; RecognizeBlocks
  // still marks the block done and moves on.
  if (!column.HasRegion()) return;
  blockLineCounter_ = 0;
  lineFlags_ = TextStyleToLineFlags(column.TextStyle);
  // Has to precede Process: it selects the parameters and resets the result for the column's first
  // block. Later blocks of the column are started by NextBlock.
  StartBlock();
  column.Process();
  // A group that goes on in the next column is left queued; it is flushed when its last line has
  // been counted, or at the end of the page.
  if (blockIndex_ == layout_.GetBlockCount() - 1 || EndsGroupBeforeCurrentLine()) textRecognizer_.Flush();
  ++columnCounter_;
}

void CPageRecognizer::StartBlock() {
  IRecognizerBlock* block = CurrentBlock();
  const Corv::i32 paramsId = block->GetParamsId();
  PageSelectParams(paramsId);
  const Corv::i32 textType = PageParams(paramsPool_, paramsId)->GetTextType();
  // Session and pool values are read before the switch of managers; what follows touches the
  // host's result objects.
  const CRecognizerGuid sessionId = PageSessionId();
  Corv::CMemoryManagerSwitcher switcher(callerManager_);
  IRecognizerBlockResult* result = block->GetResult();
  CORV_ASSERT(result != nullptr, "CorvelKit/inc/Object", 624);
  IRecognizerCollection* lines = result->GetTextLines();
  CORV_ASSERT(lines != nullptr, "CorvelKit/inc/Object", 624);
  // Lines left from an earlier recognition of the block must not mix with the new ones.
  lines->RemoveAll();
  result->SetSessionId(sessionId);
  result->SetStatus(BLOCK_STATUS_STARTED);
  result->SetTextType(textType);
  blockLineCounter_ = 0;
}

// Moves on to the next block inside a running column. The flush comes first, while the parameters
// of the old block are still selected, since StartBlock selects others. Moving past the last block
// is an internal error.
void CPageRecognizer::NextBlock() {
  if (blockIndex_ == layout_.GetBlockCount() - 1 || EndsGroupBeforeCurrentLine()) textRecognizer_.Flush();
  {
    Corv::CMemoryManagerSwitcher switcher(callerManager_);
    CurrentBlock()->GetResult()->SetStatus(BLOCK_STATUS_DONE);
  }
  ++blockIndex_;
  if (blockIndex_ >= layout_.GetBlockCount()) CORV_INTERNAL_ERROR(kSource, 161);
  StartBlock();
}

void CPageRecognizer::ProcessLine(const CRLEImage& image, const CTextLineDescriptionExt& record,
                                  const CImagePoint& origin, Corv::i32 zoneTop, Corv::i32 zoneBottom,
                                  Corv::u32 unused, bool denseBlot) {
  // The block's lines are used up when the counter reaches its line count: in a block of 2 lines
  // the third line arrives with counter 2 and opens the next block, which sets the counter to 0.
  // Just one block is advanced, so a following block without lines ends in the internal error.
  if (blockLineCounter_ >= BlockLineCount(CurrentBlock())) {
    NextBlock();
    if (blockLineCounter_ >= BlockLineCount(CurrentBlock())) CORV_INTERNAL_ERROR(kSource, 137);
  }
  // A line without rows or without x-height is an empty line: nothing to
  // recognise, but it is counted and reported like every other line.
  Corv::CPtr<CLine> line;
  try {
    if (!image.IsNull() && record.XHeight() > 0) {
      line = CreateLineObject(image, record, origin, zoneTop, zoneBottom, unused, denseBlot);
      if (line) {
        const bool endsGroup = layout_.ScaleItems[pageLineIndex_].JoinsNext == 0;
        if (!textRecognizer_.RecognizeLine(line, endsGroup, true, true)) CORV_INTERNAL_ERROR(kSource, 143);
      }
    }
    // A null image gives height 0, so the reported region of such a line is a flat rectangle.
    const Corv::i32 height = image.IsNull() ? 0 : image.GetHeight();
    Corv::CPtr<Image::IRegion> region;
    {
      Corv::CMemoryManagerSwitcher switcher(callerManager_);
      region = Corv::QueryInterface<Image::IRegion>(Corv::DoCreateObject("Image.Region").get());
      if (!region) CORV_INTERNAL_ERROR("CorvelKit/inc/Errors", 140);
      region->SetRect(
          {origin.GetX() + record.Left, origin.GetY(), origin.GetX() + record.Right, origin.GetY() + height});
    }
    ReportProgress(region.get());
    // The region was created under the caller's manager and is released under it here. Left to the
    // end of the scope, it would be released only after the switcher had gone.
    Corv::CMemoryManagerSwitcher switcher(callerManager_);
    region = nullptr;
  } catch (CNotEnoughMemoryWhileVectorizingException*) {
    // The line extractor hands the same record on again, empty; the line is
    // counted then, and what was queued of it now goes.
    if (line) textRecognizer_.DropLine(line);
    // Leaves both counters untouched, so the repeated record is processed under the same page line
    // and block.
    throw;
  }
  // Advanced only after the report, which still needs the index of this line's block.
  ++pageLineIndex_;
  ++blockLineCounter_;
}

// The percentage is finished lines over all lines, rounded: 3 of 8 gives 37.5 and is reported as
// 38. The minimum keeps it at 100 or below, the maximum avoids a division by zero on a page
// without lines.
void CPageRecognizer::ReportProgress(Image::IRegion* region) {
  if (callback_ == nullptr) return;
  bool goOn;
  {
    Corv::CMemoryManagerSwitcher switcher(callerManager_);
    const Corv::i32 done = textRecognizer_.FinishedLines();
    const Corv::i32 total = layout_.GetLineCount();
    const Corv::i32 percent =
        static_cast<Corv::i32>(std::lround(std::min(done, total) * 100.0 / std::max(total, 1)));
    goOn = callback_->OnProgress(0, percent, layout_.BlockOrigins[blockIndex_], region);
  }
  // Thrown outside the inner scope, so the signal is not created under the caller's manager.
  if (!goOn) throw new CTerminateSignal;
}

// Fills the description in the pixels of the unscaled image, then scales and cuts image and
// description in step, so that both keep describing the same pixels. A null result stands for an
// empty line, which ProcessLine still reports and counts.
Corv::CPtr<CLine> CPageRecognizer::CreateLineObject(const CRLEImage& image, const CTextLineDescriptionExt& record,
                                                    const CImagePoint& origin, Corv::i32 zoneTop,
                                                    Corv::i32 zoneBottom, Corv::u32, bool denseBlot) {
  if (image.IsNull()) CORV_INTERNAL_ERROR("CorvelKit/inc/Object", 624);
  IRecognizerBlock* block = CurrentBlock();
  const Corv::i32 paramsId = block->GetParamsId();
  const IRecognizerParams* params = PageParams(paramsPool_, paramsId);
  const CContext& context = PageContext(paramsPool_, paramsId);

  CLineDescription d;
  d.LineNumber = pageLineIndex_ + 1;
  d.CarriedLineNumber = carriedLineNumber_;
  d.BlockIndex = blockIndex_;
  d.OriginX = origin.GetX();
  d.OriginY = origin.GetY();
  // Rows are counted from the top of the line image: with TopLine 100, MeanLine 110 and Baseline
  // 130 the baseline row is 30 and the x-height 20.
  d.BaselineRow = record.Baseline - record.TopLine;
  d.XHeight = record.Baseline - record.MeanLine;
  d.ZoneTop = zoneTop;
  d.ZoneBottom = zoneBottom;
  d.Resolution = Corv::rational(block->GetImageSource()->GetResolution());
  d.Scale = 1;
  d.Flags = static_cast<Corv::u8>((d.Flags & 0x80) | LINE_DESCRIPTION_MADE);
  if (PageParamsFlags(params) & 0x2) d.Flags |= LINE_DESCRIPTION_PARAMS_FLAG;
  if (denseBlot) d.Flags |= LINE_DESCRIPTION_DENSE_BLOT;
  if (record.GridValue1 != -1 && record.GridValue2 != 12 && record.GridValue2 != 13) d.Flags |= LINE_DESCRIPTION_GRID;
  d.GridValue = record.GridValue1;
  d.Height = image.GetHeight();
  d.Width = image.GetWidth();
  d.ScaleShift = 0;
  d.SpaceMode = context.SpaceMode();
  // Each rectangle is copied before it is shifted to image rows, so the record stays intact for a
  // possible second pass.
  for (Corv::CRect r : record.CellRects) {
    r.top -= record.TopLine;
    r.bottom -= record.TopLine;
    d.CellRects.Add(r);
  }
  const Corv::u32 extraFlags = params->GetTextType() == 4 && params->GetKindCode() >= 10 ? 0x1000 : 0;

  const Corv::i32 shift = layout_.ScaleItems[pageLineIndex_].Shift;
  CRLEImage scaled = image.ScaleByPowerOfTwo(shift);
  // Must use the same shift as the image, or baseline, x-height and cells would no longer fit it.
  d.ScaleByPowerOfTwo(shift);
  // A line reduced to nothing has no line object.
  if (scaled.IsNull()) return nullptr;

  CRLEImage cut = scaled;
  Corv::i32 top = 0, left = 0;
  cut.CutWhiteMargins(top, left);
  // A cut that leaves nothing or fewer than 5 rows is given up, and the uncut scaled image is
  // used.
  CRLEImage lineImage = cut;
  if (cut.IsNull() || cut.GetHeight() < 5) {
    // The uncut image keeps the description of the uncut image.
    lineImage = scaled;
    // Margins were measured but not removed, so the top must not count as cut in the flag tests
    // below.
    top = 0;
  } else {
    d.CutMargins(top, left);
  }
  const Corv::i32 imageHeight = lineImage.GetHeight();
  // With d.Height 60, top 8 and 45 rows left, 53 is below 60, so rows were removed at the bottom.
  if (imageHeight + top < d.Height) d.Flags |= LINE_DESCRIPTION_CUT_BOTTOM;
  if (top > 0) d.Flags |= LINE_DESCRIPTION_CUT_TOP;
  // A baseline outside the image falls back to the last row, and the x-height may not exceed it:
  // 20 rows, baseline 25 and x-height 22 become 19 and 19.
  if (d.BaselineRow <= 0 || d.BaselineRow >= imageHeight) {
    d.BaselineRow = imageHeight - 1;
    d.XHeight = std::min(d.XHeight, imageHeight - 1);
  }
  // Scaling can leave a host line without x-height or baseline: an empty line.
  if (d.XHeight < 1 || d.BaselineRow < 1) return nullptr;
  const ITextLanguage* language = context.TextLanguage();
  const bool mirrored = language != nullptr && (language->GetFlags() & 0x8) != 0;
  // Done after cutting; CreateLine learns of it through the 1 among its arguments.
  if (mirrored) lineImage.Mirror();
  // The line's punctuation rules come from the block's field context.
  CLineFieldContextScope contextScope(&context);
  return CreateLine(lineImage, d, lineFlags_ | extraFlags, mirrored ? 1 : 0, 0);
}

bool RecognizePageBlocks(const Corv::CArray<IRecognizerBlock*>& blocks, IRecognizerCallback* callback,
                         Corv::IMemoryManager* callerManager) {
  CHandPrintedRecognizerSession* session = CHandPrintedRecognizerSession::Get();
  CORV_ASSERT(session != nullptr, "CorvelKit/inc/Object", 624);
  // Comb lines remember their pitch for the later lines of the request.
  CPageStatisticsScope statistics(&session->PageStatistics());
  // Built after the statistics scope and therefore destroyed before it, so the session's
  // statistics stay current for the frame's whole life.
  CPageRecognizer frame(callerManager, blocks, callback, &session->Pool());
  return frame.RecognizeBlocks();
}

void RegisterPageRecognizer() { SetRecognizeBlocksFunction(RecognizePageBlocks); }

void UnregisterPageRecognizer() { SetRecognizeBlocksFunction(nullptr); }
